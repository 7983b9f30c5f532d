// One cell of a video panel: knows its index and grid rectangle in the
// panel's layout, carries the state bits below, paints its border and client
// area, starts the drag that exchanges two cells, and can be enlarged over
// the panel or shown full screen. The layout editor uses this plain cell; the
// live-video cell derives from it. The panel creates, binds and deletes its
// cells (CreateGrid, Init, Delete).
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/dodazid/PanelGridRect.h"
#include "video/GridToolBar.h"
#include "video/VideoPanel.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <atomic>

class QPainter;

namespace DURID {


// State bits of a cell; combine with or.
enum GridState : int {
    GridSelected = 8,
    GridEnlarged = 64,     // covers the panel, less a 2-pixel margin
    GridNoExchange = 128,  // no exchange drag until the button is released
    GridFullScreen = 256,
    GridHidden = 512,      // not on the page shown
    GridBound = 1024,      // a player is attached, or loading was announced
    GridChanged = 4096,    // the cell's record changed since it was last played
};

class BRENNIX_EXPORT VideoPanelGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor PanelBackground READ PanelBackground WRITE SetPanelBackGround)
    Q_PROPERTY(QColor SplitterColor READ SplitterColor WRITE SetSplitterColor)
    Q_PROPERTY(QColor FocusColor READ FocusColor WRITE SetFocusColor)
public:
    // The colours come from the installation's "UX_CanvasBackground",
    // "UX_ContrastForeground" and "UX_VideoBorder" (black when absent); the
    // properties let a style sheet override them.
    explicit VideoPanelGrid(VideoPanel* panel);
    // Releases a tool bar still bound to the cell: the bar belongs to the client.
    ~VideoPanelGrid() override;

    // A live-video cell for GridLive, a plain cell otherwise.
    static VideoPanelGrid* CreateGrid(GridType type, VideoPanel* panel);

    void Init(VideoPanel* panel);
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    const PanelGridRect& GetCoord() const { return m_coord; }
    void SetCoord(const PanelGridRect& coord) { m_coord = coord; }
    int GetState() const { return m_state; }
    // Replaces every bit, then shows or hides the cell by GridHidden.
    void SetStates(int states);
    VideoPanel* GetPanel() const { return m_panel; }
    bool IsEnlarged() const { return (m_state & GridEnlarged) != 0; }
    bool IsFullScreen() const { return (m_state & GridFullScreen) != 0; }
    // Shown while GridHidden is clear, hidden while it is set.
    void UxUpdate();
    // Edge bits computed by the panel (VideoPanel::AjustGridPosition).
    int PositionHint() const { return m_positionHint; }
    void SetDirectionPosition(int hint) { m_positionHint = hint; }
    GridToolBar* GetToolBar() const { return m_toolBar; }
    void StopMoving() { m_detecting = false; }

    QColor PanelBackground() const { return m_panelBackground; }
    void SetPanelBackGround(const QColor& colour);
    QColor SplitterColor() const { return m_splitterColor; }
    void SetSplitterColor(const QColor& colour);
    QColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(const QColor& colour);

    // On also sets GridBound; off leaves it (the live cell clears the flag
    // itself when its first picture arrives).
    void SetLoading(bool on);
    // Raises the cell over the panel, less a 2-pixel margin, and marks it
    // enlarged.
    void Enlarge();

    // Overridden by the live cell; the plain cell does what each line says.
    virtual void OnRefresh(bool visible);           // nothing
    virtual int SwitchStream(int stream);           // 0
    virtual void OnClose();                         // detaches the bound tool bar
    virtual bool IsLoading();                       // the loading flag
    virtual void CheckAutoStream(int mode);         // nothing
    // Exchanges grid rectangle, position hint and index with other.
    virtual void Swap(VideoPanelGrid* other);
    virtual void RefreshGrid();                     // nothing
    virtual bool GetBinded();                       // false
    virtual void OnResized();                       // nothing
    // The cell becomes a full-screen window of its own.
    virtual void FullScreen();
    // Hides the cell, forgets the panel and deletes the cell later.
    virtual void Delete();
    // Back into the panel at its place.
    virtual void ExitFullScreen();
    virtual QRect GetBorderRect();                  // the cell's own rectangle
    // Sets or clears bit, then shows or hides the cell by GridHidden.
    virtual void SetState(GridState bit, bool on);
    virtual void BindToolBar(GridToolBar* bar);     // stores the pointer
    // Paints the client area inside the border; the plain cell paints nothing.
    virtual void OnPaintClient(QPainter* painter, const QRect& rect);

protected:
    // Clears the loading flag and returns what it was; any thread (a live
    // cell clears it from the player's thread when a picture arrives).
    bool TakeLoading() { return m_loading.exchange(false); }

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    void emitSizeChanged();

    int m_index = -1;
    PanelGridRect m_coord;
    int m_state = 0;
    QPointer<VideoPanel> m_panel;
    QColor m_panelBackground;
    QColor m_splitterColor;
    QColor m_focusColor;
    QPoint m_dragStart;
    bool m_detecting = false;
    int m_positionHint = 0;
    QPointer<GridToolBar> m_toolBar;
    std::atomic<bool> m_loading{false};
};

} // namespace DURID
