// A poly-line over the video, for example a crossing line: two to ten points
// dragged by their handles, open (a line) or closed (an area).
#pragma once

#include "video/DrawGeometry.h"

class BRENNIX_EXPORT DrawLine : public DrawGeometry
{
public:
    static constexpr int MaxPoints = 10;

    // Two points, both at the origin.
    explicit DrawLine(int type = TypeLine);

    using DrawGeometry::onDraw;

    // Takes count points of a surface of size: 2 to MaxPoints (more are cut
    // to the first MaxPoints; fewer than 2, or null, change nothing).
    void setInitPos(QPoint* points, int count, const QSize& size);

    int pointCount() const { return m_count; }
    // Point index in pixels of the surface, or (0, 0) outside the points.
    QPoint point(int index) const;
    // The point being dragged, -1 for none.
    int selectedPoint() const { return m_selected; }
    bool isClosed() const { return m_closed != 0; }

    // Selects the first point whose handle (16 x 16, centred) holds position.
    void leftBtnDown(QPoint& position) override;
    void leftBtnUp() override;
    // Moves the selected point there, kept on the surface.
    void setMousePos(QPoint& position) override;
    void resize(const QSize& size) override;
    // The first two points in logical space: four ints x1, y1, x2, y2.
    void getPos(void* out) override;
    // Yellow segments 2 pixels wide (and the yellow area they close) with a
    // red 8 x 8 handle on every point.
    int onDraw(DrawContext& context) override;

protected:
    // The first count points in logical space as pairs of ints.
    void writeLogical(void* out, int count) const;

    // Logical space; while the surface size is unknown, the pixels as given
    // (m_pending), taken as logical once the first size arrives.
    QPointF m_points[MaxPoints];
    int m_count = 2;
    int m_selected = -1;
    int m_closed = 0;
    bool m_pending = false;
};
