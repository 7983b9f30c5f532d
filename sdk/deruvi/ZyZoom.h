// The digital-zoom area: the part of the picture a player shows, and
// ZyZoomCalcuZoom, which computes it from a surface and a rectangle on it.
#pragma once

#include <QPoint>

#include "sdk/deruvi/DeruviExport.h"

// Layout: fractions of the whole picture, 0 <= left < right <= 1 and
// 0 <= top < bottom <= 1; (0, 0, 1, 1) is the whole picture. A player shows
// the source rectangle (left * width, top * height) to (right * width,
// bottom * height) scaled to its window.
struct ZyZoomArea
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

// area: filled in. left, top, right, bottom: the surface's geometry with
// QRect's inclusive right and bottom. topLeft, bottomRight: the shown
// rectangle, inclusive, in the same coordinates (clamped to the surface).
// 0 on success, -1 for a null area or an empty surface or rectangle.
DERUVI_EXPORT int ZyZoomCalcuZoom(ZyZoomArea* area, int left, int top, int right, int bottom,
                                  const QPoint& topLeft, const QPoint& bottomRight);
