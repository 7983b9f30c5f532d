// Where an overlay shape paints, in place of a window's device context: a
// painter and the rectangle of the painter's coordinates that shows the whole
// video surface.
//
// Two painters reach a shape:
//  - the video surface paints with a painter on itself, area = its rect();
//  - the player's draw callback hands a painter on the frame being drawn
//    (ZyDrawContext, picture coordinates), area = the frame's rectangle, so
//    the shape lands in the picture itself.
// Shapes keep their points in the surface-independent space of LogicalSize x
// LogicalSize and map them into area, so one shape paints at the same place
// on either painter whatever the sizes of surface and picture.
//
// A context lends its painter for one paint; it owns nothing. Threads: the
// draw callback's context lives on the player's thread for that call only.
#pragma once

#include "foundation/BrennixExport.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

class QImage;
class QPainter;
struct ZyDrawContext;

class BRENNIX_EXPORT DrawContext
{
public:
    // The side of the logical space of the shapes.
    static constexpr int LogicalSize = 8192;

    DrawContext(QPainter* painter, const QRect& area, quintptr window = 0);
    // From the player's draw callback: its context (second argument) and the
    // frame (first argument, may be null: the painter's whole device).
    DrawContext(const ZyDrawContext* player, const QImage* frame);

    QPainter* painter() const { return m_painter; }
    const QRect& area() const { return m_area; }
    // The native window the player draws for; 0 when painting a widget.
    quintptr window() const { return m_window; }
    // A painter that paints, on a non-empty area.
    bool isValid() const;

    // A logical point (0 to LogicalSize on each axis) in painter coordinates.
    QPoint toArea(const QPointF& logical) const;

private:
    QPainter* m_painter = nullptr;
    QRect m_area;
    quintptr m_window = 0;
};
