/*
 * Turns the player's untyped callback pointers into a DrawContext for the shape's own onDraw, and
 * converts points between surface pixels and logical space. The mouse, resize and position
 * handlers do nothing here and are there for shapes to override. The conversions read m_width and
 * m_height, which the derived shapes set.
 */
#include "video/DrawGeometry.h"

#include "sdk/durodo/DuRodo.h"
#include "video/DrawLine.h"

#include <QImage>

#include <algorithm>

DrawGeometry::DrawGeometry(QWidget*, int type)
    : m_type(type)
{
}

DrawGeometry::~DrawGeometry() = default;

DrawGeometry* DrawGeometry::createDrawObject(int type)
{
    return type == TypeLine ? new DrawLine(TypeLine) : nullptr;
}

int DrawGeometry::update()
{
    return 0;
}

int DrawGeometry::onDraw(CZyObject*, unsigned int, void* first, void* second)
{
    if (m_type == -1)
        return 0;
    if (!second)
        return -1;
    DrawContext context(static_cast<const ZyDrawContext*>(second), static_cast<const QImage*>(first));
    return onDraw(context);
}

void DrawGeometry::leftBtnDown(QPoint&)
{
}

void DrawGeometry::leftBtnUp()
{
}

void DrawGeometry::setMousePos(QPoint&)
{
}

void DrawGeometry::resize(const QSize&)
{
}

void DrawGeometry::getPos(void*)
{
}

QPoint DrawGeometry::getLogicalPoint(QPoint& point, QSize& size)
{
    const auto axis = [](int value, int side) {
        if (side <= 0)
            return 0;
        // The product is formed in 64 bits so that a large coordinate cannot overflow. Pixel 480
        // on a side of 1920 gives 480 * 8192 / 1920 = 2048.
        return int(qBound<qint64>(0, qint64(value) * DrawContext::LogicalSize / side, DrawContext::LogicalSize));
    };
    return QPoint(axis(point.x(), size.width()), axis(point.y(), size.height()));
}

void DrawGeometry::updatePoint(QPoint& point, int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    if (oldWidth == 0 || oldHeight == 0)
        return;
    point = QPoint(int(qint64(point.x()) * newWidth / oldWidth), int(qint64(point.y()) * newHeight / oldHeight));
}

QPointF DrawGeometry::toLogical(const QPoint& pixel) const
{
    if (!hasSurface())
        return QPointF();
    // The upper bound is the side itself, not side - 1, so a point dragged to the far edge maps to
    // exactly 8192.
    const int x = qBound(0, pixel.x(), m_width);
    const int y = qBound(0, pixel.y(), m_height);
    return QPointF(double(x) * DrawContext::LogicalSize / m_width, double(y) * DrawContext::LogicalSize / m_height);
}

QPoint DrawGeometry::toSurface(const QPointF& logical) const
{
    // The mapping needs no painter, and sharing toArea makes surface positions round the way
    // painted ones do.
    return DrawContext(nullptr, QRect(0, 0, m_width, m_height)).toArea(logical);
}
