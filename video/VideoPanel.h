// The widget a page puts where video is shown: a layout model laid over its
// client area, one cell widget per cell, shown page by page (at most 128
// cells in all), one cell selected, a cell enlarged on double click, the
// panel or one cell full screen, two cells exchanged by dragging one onto the
// other, and text dropped on a cell handed to the client. The live-view panel
// and the layout editor derive from it.
//
// The panel owns its cells (its children); it follows the size of the parent
// it was created with. GUI thread only.
#pragma once

#include "framework/VMSPermWidget.h"
#include "video/GridToolBar.h"
#include "video/VideoPanelLayout.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class QMenu;
class QPainter;
class QTimer;
struct VMSScreen;

namespace DURID {

class VideoPanelGrid;

// The kind of cell a panel creates.
enum GridType : int {
    GridPlain = 0, // VideoPanelGrid, as the layout editor uses it
    GridLive = 2,  // the live-video cell
};

class BRENNIX_EXPORT VideoPanel : public VMSPermWidget
{
    Q_OBJECT
public:
    // Shows itself inside parent, follows its size, and creates no cell until
    // the first SetGridLayout.
    VideoPanel(GridType type, QWidget* parent);
    ~VideoPanel() override;

    bool IsEditMode() const { return m_editMode; }
    // Also switches mouse tracking off.
    void SetEditMode(bool edit);
    QMenu* GetMenu() const { return m_menu; }
    // With the menu in use, a right click on a bound cell pops the menu up.
    void SetUsingMenu(bool use) { m_usingMenu = use; }
    // With preview on, paging tells every cell whether it is on the page shown.
    void SetPreview(bool preview) { m_preview = preview; }
    GridType GetGridType() const { return m_gridType; }
    void SetGridType(GridType type) { m_gridType = type; }
    // The client's overlay tool bar, shared by the cells; not owned.
    GridToolBar* GetToolBar() const { return m_toolBar; }
    void SetToolBar(GridToolBar* bar) { m_toolBar = bar; }
    bool GetSwitchStreamEnable() const { return m_switchStream; }
    // Off: the cells ignore stream switches.
    void SetSwitchStreamEnable(bool enable) { m_switchStream = enable; }

    // The layout of a full page, and of the page shown (a short last page
    // may show a smaller predefined layout).
    const VideoPanelLayout& GetGridLayout() const { return m_gridLayout; }
    const VideoPanelLayout& GetGridPageLayout() const { return m_pageLayout; }

    // Shows page (1-based; outside the pages: page 1) and returns the page
    // shown. Without force, asking for the page shown does nothing.
    int NavigatePage(int page, bool force);
    int NavigateNext();
    int NavigatePrior();
    int GetPageCount() const { return m_pageCount; }
    int GetCurrentPage() const { return m_currentPage; }
    // Number of cells created.
    int GridCount() const { return m_allViews.size(); }

    // The cell at index (0 to 127); with create, cells up to it are made
    // first. Null, and a log line, for a bad index.
    VideoPanelGrid* GetIndexGrid(int index, bool create);
    // Every cell created, by index.
    const QList<VideoPanelGrid*>& GetAllViews() const { return m_allViews; }
    // The cells of the page shown, in page-layout order.
    const QList<VideoPanelGrid*>& GetCurrentView() const { return m_pageViews; }
    VideoPanelGrid* GetCurrentGrid() const { return m_currentGrid; }
    void SetCurrentGrid(int index);
    // Places one cell of the page at its rectangle.
    void RelocateGrid(VideoPanelGrid* grid);
    // -1 for an index outside the cells, else the cell's SwitchStream result.
    int SwitchStream(int index, int stream);
    // The stream (1 main, 2 sub) a cell at index plays when its record asks
    // for automatic choice: the main stream for a layout of at most four
    // base positions, a merged cell or an enlarged one.
    int GetViewStream(unsigned int index);

    // Lays out count cells (at least one page) as width x height 1x1 cells.
    virtual bool SetGridLayout(int width, int height, int page, int count);
    // Takes layout as the layout of a full page, asks for count cells (raised
    // to the layout's cell count, cut to 128) and shows page (below 1: the
    // page shown). A layout that is not a sound cover of its base, or has no
    // cells, is refused: false, and the panel stays as it was.
    virtual bool SetGridLayout(const VideoPanelLayout& layout, int page, int count);
    // Ends grid's full screen (and the panel's, when its page has one cell);
    // false when grid was not full screen.
    virtual bool GridExitFullScreen(VideoPanelGrid* grid);
    virtual void ExitFullScreen();
    // The panel as a full-screen window on screen (null: the primary screen).
    virtual void FullScreen(VMSScreen* screen);
    // Called by a cell's video surface to paint over the video; flags -1
    // selects every part. Nothing here.
    virtual void OnDrawInstantMessage(QPainter* painter, const QRect& rect, VideoPanelGrid* grid, int flags);
    virtual void CloseGrid(VideoPanelGrid* grid, bool flag);
    virtual void CloseGrid(int index, bool flag);
    virtual void ClosePanel();
    // Every event of a cell; the result is the event filter's.
    virtual bool OnGridEvent(VideoPanelGrid* grid, QEvent* event);
    // Exchanges the places of two cells of this panel.
    virtual void OnExchangeGrid(VideoPanelGrid* from, VideoPanelGrid* to);
    // Emits SignalDataDroped.
    virtual void OnDropGridData(int index, const QString& data);
    // Calls the cell's OnResized and emits SignalGridSizeChanged.
    virtual void OnResizeGrid(VideoPanelGrid* grid);
    // Selects the cell at index (outside the cells: the first).
    virtual void OnSelectGrid(int index);
    // The client's cell for the next index; null (here) makes a cell of the
    // panel's grid type.
    virtual VideoPanelGrid* CreateGrid();

signals:
    void SignalGridSelected(int index);
    void SignalGridSizeChanged(int index, QSize size);
    void SignalPanelFullScreen();
    void SignalPanelExitFullScreen();
    // Re-emitted from a live cell that is about to show its tool bar.
    void SignalGridHover(VideoPanelGrid* vpg);
    // Text dropped on a cell from outside the panel, unparsed.
    void SignalDataDroped(int gindex, QString data);
    void SignalMenuPopup(void* grid);
    void SignalGridExchanged(int from, int to);
    // Emitted by a live cell that restarted on the automatically chosen stream.
    void SignalAutoStreamChanged(int nIndex);

protected slots:
    void OnTimer();

protected:
    void CreateViews(int count);
    // Binds grid to the panel and filters its events.
    void InitGridWidget(VideoPanelGrid* grid);
    bool IsGridWidget(QObject* object) const;
    // Computes and stores the cell's edge bits (VideoPanelGrid::PositionHint).
    void AjustGridPosition(VideoPanelGrid* grid);
    // Places every cell: the page's at their rectangles, the others hidden.
    void RelocateGrid();
    void SortWidgetByIndex();
    // Fills the parent it follows.
    void OnShow();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Kept for the panels that derive: the layout editor rebuilds the grid
    // layout and the page's cells when it merges.
    bool m_editMode = false;
    QMenu* m_menu = nullptr;
    bool m_usingMenu = false;
    int m_pageCount = 1;
    int m_currentPage = 1;
    int m_wanted = 0;
    bool m_preview = true;
    VideoPanelLayout m_pageLayout;
    VideoPanelLayout m_gridLayout;
    QPointer<VideoPanelGrid> m_currentGrid;
    QList<VideoPanelGrid*> m_allViews;
    QList<VideoPanelGrid*> m_pageViews;

private:
    void UpdateSelectedGrid(VideoPanelGrid* grid);
    int RefreshPages();
    void placeGrid(VideoPanelGrid* grid, bool full);
    void enlargeOnDoubleClick(VideoPanelGrid* grid);
    bool dropOnGrid(VideoPanelGrid* grid, QDropEvent* event);
    void forgetGrid(QObject* grid);

    GridType m_gridType;
    QPointer<GridToolBar> m_toolBar;
    QTimer* m_timer = nullptr;
    QPointer<QWidget> m_watched;
    bool m_switchStream = true;
};

} // namespace DURID
