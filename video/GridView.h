// The video surface of a live cell: shows the pictures of the cell's player,
// zooms digitally (the wheel zooms toward the pointer, a drag pans, both kept
// inside the picture), carries at most one overlay shape the user draws or
// edits, and lets the cell's panel paint over the video (logo, error overlay,
// loading picture). The live cell (VideoGrid) creates it as its child.
//
// Pictures: players are created for WindowId(); the player layer hands every
// frame to the surface's frame sink on a player thread, and the surface
// paints the latest one on the GUI thread, cropped to the zoom it asked for
// (a frame made before the player applied a new zoom is cropped here).
//
// Threads: everything runs on the GUI thread except two entry points. The
// frame sink (player thread) stores the latest frame under m_frameMutex and
// posts one repaint at a time. onDraw, to which a client may route the
// player's draw callback, paints the shape into the frame on the player
// thread: m_shapeMutex guards the shape (the GUI thread edits, replaces and
// paints it under the same lock), m_sharedMutex the copies of the size and
// zoom that onDraw maps the shape with. Neither lock is held across a call
// into the player.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/deruvi/ZyZoom.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>

class CZyObject;
class DrawGeometry;
struct ZyFrameInfo;

namespace DURID {

class VideoPanelGrid;
class SurfaceSink;

class BRENNIX_EXPORT GridView : public QWidget
{
public:
    // cell: the owner and Qt parent. Registers the surface's frame sink.
    explicit GridView(VideoPanelGrid* cell);
    // Unregisters the sink (waiting for a delivery in flight) and deletes
    // the shape. A client that routed a draw callback to onDraw detaches it
    // first.
    ~GridView() override;

    // The handle the zoom calls go to; null forgets it and the last picture.
    void SetPlayer(void* player);
    void* GetPlayer() const { return m_player; }
    // The next paint draws the overlay even while the player's pictures show.
    void ForceUpdate(bool on) { m_force = on; }
    // Force on, then repaint.
    void Update();

    // On shows the zoom cursor; off resets the zoom and shows the arrow.
    void SetZoomState(bool on);
    bool GetZoomState() const { return m_zoomOn; }
    // The part of the surface shown (surface coordinates); rect() while not
    // zoomed.
    QRect GetZoomRect() const { return m_zoomRect; }

    // A new shape filling the surface, replacing the one there: type 0 a
    // line corner to corner, 1 a four-corner area on the edges, 2 a grid of
    // 18 x 22 cells, all off, or all on for option 1. 0, or -1 for another
    // type (the shape stays as it was).
    int startDrawGeometry(int type, int option);
    // Deletes the shape; 0.
    int stopDrawGeometry();
    // Writes the shape's position into out, a buffer of size bytes: 16 for
    // a line (four ints), 8 per corner for an area, 1024 for a grid. 0, or -1
    // without a shape, for a null buffer or one too small (nothing written).
    int getGeometryPos(int size, void* out);
    // The player's draw callback routed to the shape (any thread): paints
    // the shape into the frame where the surface shows it, at any zoom. b is
    // the callback's ZyDrawContext, a its frame. 0 without a shape, -1
    // without a context, else the shape's result.
    int onDraw(CZyObject* object, unsigned int code, void* a, void* b);

    // The id players are created for and frames are delivered to (a
    // registry id, not a native window: the player never paints the
    // surface itself here).
    quintptr WindowId() const { return m_window; }
    // The surface's own painting (background, the panel's overlay). The cell
    // switches it off while the player's pictures show, so that nothing is
    // painted over them (anti-blinking); pictures are painted either way.
    void SetOwnPainting(bool on);
    bool IsOwnPainting() const { return m_ownPainting.load(); }
    // Whether a picture is there to paint.
    bool HasPicture() const;

    // The zoom maths, pure. geometry: the surface; zoom: the part shown.
    // The rectangle shown after a wheel turn of delta at position (surface
    // coordinates): zoom itself when nothing changes, geometry when the
    // zoom is all the way out.
    static QRect ZoomStep(const QRect& geometry, const QRect& zoom, int delta, const QPoint& position);
    // The rectangle shown after the pointer moved the picture by (dx, dy)
    // (last position less the new one), kept inside geometry; zoom itself
    // while not zoomed.
    static QRect PanStep(const QRect& geometry, const QRect& zoom, int dx, int dy);

protected:
    void ResetZoom();
    void CalcZoomRect(int delta, QPoint position);
    void CalcMovePostion(int dx, int dy);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class SurfaceSink;
    void takeFrame(const QImage& frame, const ZyFrameInfo& info);
    void applyZoom(const QRect& zoom);
    void publishGeometry();
    void paintPicture(QPainter& painter);
    // Runs edit on the shape under its lock and repaints; nothing without one.
    template <class Edit>
    void editShape(Edit edit);

    VideoPanelGrid* const m_owner;
    DrawGeometry* m_shape = nullptr; // under m_shapeMutex
    void* m_player = nullptr;
    QRect m_zoomRect;
    bool m_zoomOn = false;
    QPoint m_lastPoint;
    bool m_force = false;
    QCursor m_zoomCursor;

    const quintptr m_window;
    std::unique_ptr<SurfaceSink> m_sink;
    std::atomic<bool> m_ownPainting{true};
    std::atomic<bool> m_repaintPending{false};

    mutable std::mutex m_frameMutex;
    QImage m_frame;                           // under m_frameMutex
    std::unique_ptr<ZyFrameInfo> m_frameInfo; // under m_frameMutex

    mutable std::mutex m_shapeMutex;

    mutable std::mutex m_sharedMutex;
    QSize m_sharedSize;       // under m_sharedMutex
    ZyZoomArea m_sharedZoom;  // under m_sharedMutex: the part of the picture shown
};

} // namespace DURID
