/*
 * Pairs a borrowed painter with the rectangle that shows the video, and scales logical points into
 * that rectangle.
 */
#include "video/DrawContext.h"

#include "sdk/durodo/DuRodo.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

DrawContext::DrawContext(QPainter* painter, const QRect& area, quintptr window)
    : m_painter(painter)
    , m_area(area)
    , m_window(window)
{
}

DrawContext::DrawContext(const ZyDrawContext* player, const QImage* frame)
{
    // The members keep their defaults, so a null player gives a context that isValid() refuses.
    if (!player)
        return;
    m_painter = player->painter;
    m_window = player->window;
    if (frame)
        m_area = frame->rect();
    else if (m_painter && m_painter->device())
        m_area = QRect(0, 0, m_painter->device()->width(), m_painter->device()->height());
}

bool DrawContext::isValid() const
{
    return m_painter && m_painter->isActive() && !m_area.isEmpty();
}

QPoint DrawContext::toArea(const QPointF& logical) const
{
    // The small bias keeps a point that maps onto a whole pixel from
    // truncating to the one before it.
    const double x = logical.x() * m_area.width() / LogicalSize + 1e-6;
    const double y = logical.y() * m_area.height() / LogicalSize + 1e-6;
    // On an area 1920 wide starting at x = 10, logical x 4096 scales to 960 and lands on pixel
    // 970.
    return QPoint(m_area.x() + int(x), m_area.y() + int(y));
}
