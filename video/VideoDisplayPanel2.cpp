/*
 * Draws a turning picture over loading cells and otherwise hands painting to VideoDisplayPanel.
 * The timer only advances m_angle and asks the surfaces of loading cells in the current view for a
 * repaint; OnDrawInstantMessage then draws at that angle, and without a picture the usual overlay
 * appears.
 */
#include "video/VideoDisplayPanel2.h"

#include "video/GridView.h"
#include "video/VideoGrid.h"

#include <QPainter>
#include <QTimerEvent>

namespace DURID {

VideoDisplayPanel2::VideoDisplayPanel2(QWidget* parent)
    : VideoDisplayPanel(parent)
{
    m_timer = startTimer(100, Qt::CoarseTimer);
}

void VideoDisplayPanel2::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer)
        VideoDisplayPanel::timerEvent(event);
    // 375 modulo 360 is a step of 15 degrees; from 345 the angle returns to 0.
    m_angle = (m_angle + 375) % 360;
    // The turning picture repaints from here, never from inside a paint.
    if (m_loadingPicture.isNull())
        return;
    for (VideoPanelGrid* grid : GetCurrentView()) {
        auto* cell = qobject_cast<VideoGrid*>(grid);
        if (cell && cell->IsLoading())
            cell->GetPlayView()->update();
    }
}

void VideoDisplayPanel2::OnDrawInstantMessage(QPainter* painter, const QRect& rect, VideoPanelGrid* grid, int flags)
{
    // The base class gets all four parts below.
    Q_UNUSED(flags);
    if (!painter || !grid)
        return;
    if (!m_loadingPicture.isNull() && grid->IsLoading()) {
        painter->save();
        // The origin moves to the centre first, so the rotation turns the picture about its own
        // middle.
        painter->translate(rect.width() / 2, rect.height() / 2);
        painter->rotate(m_angle);
        painter->drawPixmap(-m_loadingPicture.width() / 2, -m_loadingPicture.height() / 2, m_loadingPicture);
        painter->restore();
        return;
    }
    VideoDisplayPanel::OnDrawInstantMessage(painter, rect, grid, OverlayDevice | OverlayStream | OverlayAddress
                                                                     | OverlayError);
}

void VideoDisplayPanel2::OnExchangeGrid(VideoPanelGrid* from, VideoPanelGrid* to)
{
    auto* a = qobject_cast<VideoGrid*>(from);
    auto* b = qobject_cast<VideoGrid*>(to);
    if (!a || !b || a->IsLoading() || b->IsLoading())
        return;
    VideoDisplayPanel::OnExchangeGrid(from, to);
}

} // namespace DURID
