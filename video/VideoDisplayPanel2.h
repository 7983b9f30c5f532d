// The live-view panel with a loading picture: over a cell that is loading
// (VideoPanelGrid::SetLoading) it turns the picture by 15 degrees every
// 100 ms; cells that are loading cannot be exchanged.
#pragma once

#include "video/VideoDisplayPanel.h"

#include <QPixmap>

namespace DURID {

class BRENNIX_EXPORT VideoDisplayPanel2 : public VideoDisplayPanel
{
public:
    explicit VideoDisplayPanel2(QWidget* parent);

    void SetGridAnimationPix(const QPixmap& picture) { m_loadingPicture = picture; }
    int Angle() const { return m_angle; }

    // The turning picture over a loading cell, else the whole overlay.
    void OnDrawInstantMessage(QPainter* painter, const QRect& rect, VideoPanelGrid* grid, int flags) override;
    // Only live cells, and neither loading.
    void OnExchangeGrid(VideoPanelGrid* from, VideoPanelGrid* to) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int m_timer = 0;
    int m_angle = 0;
    QPixmap m_loadingPicture;
};

} // namespace DURID
