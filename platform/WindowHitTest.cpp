/*
 * Carries a border drag from pointer position to new geometry without keeping state. The position
 * becomes a zone code, the code becomes a cursor and a set of edges, and the edges go either to
 * the window system or into the rectangle computed for resizing by hand.
 */
#include "platform/WindowHitTest.h"

#include <QWindow>

#include <algorithm>

namespace Platform {

int borderHitTest(const QPoint& pos, const QSize& size, int border)
{
    const int x = pos.x();
    const int y = pos.y();
    const int w = size.width();
    const int h = size.height();
    // With width 100 and border 5, x from 0 to 4 is left and 95 to 99 is right. There is no outer
    // limit, so a position outside the window counts as border too.
    const bool left = x < border;
    const bool right = x >= w - border;
    const bool top = y < border;
    const bool bottom = y >= h - border;
    // Corners must come first, as the single-edge tests below would also match them.
    if (left && top)
        return HitTopLeft;
    if (right && top)
        return HitTopRight;
    if (left && bottom)
        return HitBottomLeft;
    if (right && bottom)
        return HitBottomRight;
    if (left)
        return HitLeft;
    if (right)
        return HitRight;
    if (top)
        return HitTop;
    if (bottom)
        return HitBottom;
    return HitNone;
}

Qt::Edges hitTestEdges(int code)
{
    switch (code) {
    case HitLeft: return Qt::LeftEdge;
    case HitRight: return Qt::RightEdge;
    case HitTop: return Qt::TopEdge;
    case HitBottom: return Qt::BottomEdge;
    case HitTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HitTopRight: return Qt::TopEdge | Qt::RightEdge;
    case HitBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HitBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return Qt::Edges();
    }
}

Qt::CursorShape hitTestCursor(int code)
{
    switch (code) {
    case HitLeft:
    case HitRight: return Qt::SizeHorCursor;
    case HitTop:
    case HitBottom: return Qt::SizeVerCursor;
    case HitTopLeft:
    case HitBottomRight: return Qt::SizeFDiagCursor;
    case HitTopRight:
    case HitBottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

bool startSystemMove(QWindow* window)
{
    return window && window->startSystemMove();
}

bool startSystemResize(QWindow* window, Qt::Edges edges)
{
    // Empty edges, as HitNone yields, are refused before the window system is asked.
    return window && edges && window->startSystemResize(edges);
}

QRect resizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta,
                      const QSize& minimum, const QSize& maximum)
{
    // std::clamp needs its lower bound not above the upper one. Raising the minimum to 1 and the
    // maximum to at least the minimum ensures that.
    const int minW = std::max(minimum.width(), 1);
    const int minH = std::max(minimum.height(), 1);
    const int maxW = std::max(maximum.width(), minW);
    const int maxH = std::max(maximum.height(), minH);
    int left = start.left();
    int top = start.top();
    // One past the last column, unlike QRect::right(), so that right - left is the width.
    int right = start.left() + start.width();
    int bottom = start.top() + start.height();
    // The limits are measured from the opposite edge, which stays put. With left 100, right 400,
    // minimum width 200 and a delta of 250, left stops at 200 instead of 350. An axis without a
    // dragged edge keeps its size, even one outside the limits.
    if (edges & Qt::LeftEdge)
        left = std::clamp(left + delta.x(), right - maxW, right - minW);
    if (edges & Qt::RightEdge)
        right = std::clamp(right + delta.x(), left + minW, left + maxW);
    if (edges & Qt::TopEdge)
        top = std::clamp(top + delta.y(), bottom - maxH, bottom - minH);
    if (edges & Qt::BottomEdge)
        bottom = std::clamp(bottom + delta.y(), top + minH, top + maxH);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace Platform
