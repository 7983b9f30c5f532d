/*
 * Keeps a poly-line whose points are dragged by their handles. Points are stored in logical space
 * and turned into pixels on demand, so resizing the surface does not shift them in the picture.
 * Points given before the surface has a size are held as pixels, marked by m_pending, until resize
 * can convert them; until then the line is not painted.
 */
#include "video/DrawLine.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kLineColour(255, 255, 0);
const QColor kHandleColour(255, 0, 0);
const int kHitHalf = 8;
const int kHandleHalf = 4;

} // namespace

DrawLine::DrawLine(int type)
    : DrawGeometry(nullptr, type)
{
}

void DrawLine::setInitPos(QPoint* points, int count, const QSize& size)
{
    if (!points || count < 2)
        return;
    m_count = qMin(count, int(MaxPoints));
    m_width = size.width();
    m_height = size.height();
    // The size has to be stored first, since hasSurface() and toLogical() read it.
    m_pending = !hasSurface();
    for (int i = 0; i < m_count; ++i)
        m_points[i] = m_pending ? QPointF(points[i]) : toLogical(points[i]);
    m_selected = -1;
}

QPoint DrawLine::point(int index) const
{
    if (index < 0 || index >= m_count)
        return QPoint();
    return m_pending ? m_points[index].toPoint() : toSurface(m_points[index]);
}

void DrawLine::leftBtnDown(QPoint& position)
{
    for (int i = 0; i < m_count; ++i) {
        const QPoint at = point(i);
        // The box covers 8 pixels before the point and 7 after it: a point at x = 100 is hit from
        // 92 to 107. Where handles overlap, as when several points share the origin, the lowest
        // index wins.
        if (QRect(at.x() - kHitHalf, at.y() - kHitHalf, 2 * kHitHalf, 2 * kHitHalf).contains(position)) {
            m_selected = i;
            return;
        }
    }
}

void DrawLine::leftBtnUp()
{
    m_selected = -1;
}

void DrawLine::setMousePos(QPoint& position)
{
    if (m_selected < 0 || m_selected >= m_count)
        return;
    m_points[m_selected] = m_pending ? QPointF(position) : toLogical(position);
}

void DrawLine::resize(const QSize& size)
{
    // The first size must be in place before the conversion below, which divides by it.
    if (m_width == 0 && m_height == 0) {
        m_width = size.width();
        m_height = size.height();
    }
    // Logical points keep their place on any size; pixels given before the
    // first size belong to that size.
    if (m_pending && hasSurface()) {
        // A pending pixel (100, 50) with a first size of 400 x 200 becomes logical (2048, 2048); a
        // later 800 x 400 then shows it at (200, 100).
        for (int i = 0; i < m_count; ++i)
            m_points[i] = toLogical(m_points[i].toPoint());
        m_pending = false;
    }
    m_width = size.width();
    m_height = size.height();
}

void DrawLine::getPos(void* out)
{
    writeLogical(out, 2);
}

void DrawLine::writeLogical(void* out, int count) const
{
    if (!out)
        return;
    // The caller's buffer must hold 2 * count ints.
    int* values = static_cast<int*>(out);
    // A named copy, because getLogicalPoint takes its arguments by non-const reference.
    QSize surface = surfaceSize();
    for (int i = 0; i < count; ++i) {
        QPoint at = point(i);
        // Logical points are exact: truncating them gives what the pixels
        // give on the size they were set on.
        const QPoint logical = m_pending ? getLogicalPoint(at, surface)
                                         : QPoint(int(m_points[i].x()), int(m_points[i].y()));
        values[2 * i] = logical.x();
        values[2 * i + 1] = logical.y();
    }
}

int DrawLine::onDraw(DrawContext& context)
{
    // Pending points are still pixels, and toArea would read them as logical values.
    if (!context.isValid() || m_pending)
        return -1;
    // Large enough because setInitPos cuts m_count to MaxPoints.
    QPoint at[MaxPoints];
    for (int i = 0; i < m_count; ++i) {
        // The comparison below is with the neighbour as already nudged: four corners that all map
        // to (0, 0) are painted at (0, 0), (2, 2), (0, 0) and (2, 2).
        at[i] = context.toArea(m_points[i]);
        // A zero-length segment would draw nothing: nudge the painted copy
        // only, so the reported position stays.
        if (i > 0 && at[i] == at[i - 1])
            at[i] += QPoint(2, 2);
    }
    QPainterPath path;
    path.moveTo(at[0]);
    for (int i = 1; i < m_count; ++i)
        path.lineTo(at[i]);
    if (m_closed)
        path.closeSubpath();
    QPainter* painter = context.painter();
    painter->save();
    painter->setPen(QPen(kLineColour, 2, Qt::SolidLine));
    painter->setBrush(kLineColour);
    painter->drawPath(path);
    // Handles are filled after the path so that they lie on top of it.
    for (int i = 0; i < m_count; ++i)
        painter->fillRect(at[i].x() - kHandleHalf, at[i].y() - kHandleHalf, 2 * kHandleHalf, 2 * kHandleHalf,
                          kHandleColour);
    painter->restore();
    return 0;
}
