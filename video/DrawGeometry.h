// The base of the overlay shapes a user draws over live video to set up a
// device function: a poly-line, a closed four-corner area and a grid of
// cells switched on and off. Shapes are edited with the mouse in the video
// surface's pixels, paint through a DrawContext, and report their position in
// the device-independent logical space of 8192 x 8192 (lines, areas) or as a
// 32 x 32 byte mask (grid). Plain copyable classes; the video surface owns
// the one it shows. One thread at a time.
#pragma once

#include "foundation/BrennixExport.h"
#include "video/DrawContext.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

class CZyObject;
class QWidget;

class BRENNIX_EXPORT DrawGeometry
{
public:
    // Shape types.
    enum { TypeLine = 0, TypeRectangle = 1, TypeGrid = 2 };

    // The widget is not kept.
    DrawGeometry(QWidget* widget, int type);
    virtual ~DrawGeometry();
    DrawGeometry(const DrawGeometry&) = default;
    DrawGeometry& operator=(const DrawGeometry&) = default;

    // A new line for TypeLine, null for any other type.
    static DrawGeometry* createDrawObject(int type);

    int type() const { return m_type; }
    // The surface size the shape is edited on; 0 x 0 until first set.
    QSize surfaceSize() const { return QSize(m_width, m_height); }
    // 0; there is nothing to bring up to date.
    int update();

    // The player's draw callback, routed to the shape: second is the
    // callback's ZyDrawContext, first its frame. 0 for a shape of type -1,
    // -1 without a context, else the result of onDraw(context).
    int onDraw(CZyObject* sender, unsigned int code, void* first, void* second);

    virtual void leftBtnDown(QPoint& position);
    virtual void leftBtnUp();
    virtual void setMousePos(QPoint& position);
    // The surface now has size; the shape keeps its place on it.
    virtual void resize(const QSize& size);
    // Writes the position into out (nothing for null); see each shape.
    virtual void getPos(void* out);
    // Paints the shape into context's area; 0, or -1 for a context that
    // cannot paint.
    virtual int onDraw(DrawContext& context) = 0;

protected:
    // The point of a surface of size in logical space, each axis cut to 0 to
    // 8192 (0 on an axis of size 0).
    static QPoint getLogicalPoint(QPoint& point, QSize& size);
    // Scales point from the old surface size to the new one; nothing when an
    // old side is 0.
    static void updatePoint(QPoint& point, int oldWidth, int oldHeight, int newWidth, int newHeight);

    bool hasSurface() const { return m_width > 0 && m_height > 0; }
    // Between surface pixels and logical space, exactly (no truncation is
    // stored, so resizes never make a shape creep). The pixel is first kept
    // on the surface.
    QPointF toLogical(const QPoint& pixel) const;
    QPoint toSurface(const QPointF& logical) const;

    int m_type;
    int m_width = 0;
    int m_height = 0;
};
