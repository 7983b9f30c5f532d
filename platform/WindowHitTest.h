// Border hit test and window-system moves and resizes for frameless windows.
// The codes are those of the Windows non-client hit test, which the frameless
// form and the main window answer; on X11 the window manager does the work
// through startSystemMove/startSystemResize, and the callers fall back to
// moving and resizing by hand where the window system refuses.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

class QWindow;

namespace Platform {

enum HitTestCode : int {
    HitNone = 0,
    HitLeft = 10,
    HitRight = 11,
    HitTop = 12,
    HitTopLeft = 13,
    HitTopRight = 14,
    HitBottom = 15,
    HitBottomLeft = 16,
    HitBottomRight = 17,
};

// The border zone under pos (window coordinates) of a window of that size;
// corners before edges, HitNone inside.
int borderHitTest(const QPoint& pos, const QSize& size, int border);

// The window edges a hit-test code stands for; none for HitNone.
Qt::Edges hitTestEdges(int code);
// The resize cursor for a code; Qt::ArrowCursor for HitNone.
Qt::CursorShape hitTestCursor(int code);

// Hand a move or resize that the mouse is driving over to the window system.
// False when it refuses (no window, or a platform without the request, such
// as offscreen); the caller then moves or resizes by hand.
bool startSystemMove(QWindow* window);
bool startSystemResize(QWindow* window, Qt::Edges edges);

// Geometry after dragging the given edges of start by delta, kept within
// minimum and maximum; the opposite edges stay where they are.
QRect resizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& delta,
                      const QSize& minimum, const QSize& maximum);

} // namespace Platform
