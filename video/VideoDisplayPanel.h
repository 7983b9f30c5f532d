// The video panel of live view: its cells are live-video cells (VideoGrid).
// It closes cells, moves audio listening with the selection, reports the
// selected channel and the cells' play status, and paints over each cell's
// video surface the logo (idle cell) or an overlay with the device,
// channel, stream, error and address. The client creates the panel.
//
// GUI thread only. The last selected cell of every panel with listen
// support is shared by the whole process.
#pragma once

#include "video/VideoPanel.h"

#include <QColor>
#include <QPointer>

namespace DURID {

class VideoGrid;

class BRENNIX_EXPORT VideoDisplayPanel : public VideoPanel
{
    Q_OBJECT
public:
    // Parts of the overlay (OnDrawInstantMessage flags; -1 is all).
    enum OverlayPart {
        OverlayDevice = 1,  // device and channel line
        OverlayStream = 2,  // the stream's name on it (with OverlayDevice)
        OverlayAddress = 4, // the stream address, credentials masked
        OverlayError = 8,   // the error, or "video lost"
    };

    explicit VideoDisplayPanel(QWidget* parent);
    // Closes every cell.
    ~VideoDisplayPanel() override;

    using VideoPanel::GetIndexGrid;
    // The live cell at index, creating cells up to it; null for a bad index.
    VideoGrid* AllocIndexVideoGrid(int index);
    // The live cell at index without creating one, or null.
    VideoGrid* GetIndexGrid(int index);
    // Looks the cell up; nothing more.
    void AntiBlinking(int index, bool on);
    VideoGrid* GetCurrentVideoGrid();
    // The id the players of that cell are created for, 0 without the cell.
    quintptr GetPlayerWnd(int index);
    // On: audio follows the selection (the cell whose record asks for it).
    void SetSupportListen(bool on) { m_supportListen = on; }
    QColor FontColor() const { return m_fontColour; }

    bool GridExitFullScreen(VideoPanelGrid* grid) override;
    // The logo over an idle cell, else the overlay (flags: OverlayPart bits).
    void OnDrawInstantMessage(QPainter* painter, const QRect& rect, VideoPanelGrid* grid, int flags) override;
    void CloseGrid(VideoPanelGrid* grid, bool flag) override;
    void CloseGrid(int index, bool flag) override;
    // Closes the cells of the first page's positions.
    void ClosePanel() override;
    void OnDropGridData(int index, const QString& data) override;
    void OnSelectGrid(int index) override;
    // Closes every cell created, on every page.
    virtual void CloseAllPanel();

signals:
    void signalPlayStatusChanged(uint groupId, uint chnId, int status);
    void signalSelectView(uint groupId, uint chnId);

protected:
    bool event(QEvent* event) override;

private:
    virtual void CloseGrid();
    virtual void CloseAllGrid();
    void DrawErrInformation(QPainter* painter, const QRect& rect, VideoGrid* grid, int flags);

    bool m_supportListen = false;
    QColor m_fontColour;

    static QPointer<VideoGrid> s_pLastGrid;
};

} // namespace DURID
