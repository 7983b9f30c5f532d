#include "video/GridView.h"

#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyFrameSink.h"
#include "video/DrawGeometry.h"
#include "video/DrawGrid.h"
#include "video/DrawLine.h"
#include "video/DrawRectangle.h"
#include "video/VideoGrid.h"
#include "video/VideoPanel.h"
#include "video/VideoPanelGrid.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

namespace DURID {

// The surface's frame sink: the player layer calls it on a player thread.
class SurfaceSink : public IZyFrameSink
{
public:
    explicit SurfaceSink(GridView* view) : m_view(view) {}
    void OnFrame(const QImage& frame, const ZyFrameInfo& info) override { m_view->takeFrame(frame, info); }

private:
    GridView* const m_view;
};

namespace {

// Surface ids live in a range of their own, apart from the small numbers
// and window-system ids that other sinks of the process register under.
quintptr nextWindowId()
{
    static std::atomic<quintptr> next{quintptr(0x5ce) << 32};
    return ++next;
}

// Where a frame goes on the surface: source, the part of the frame that
// fills target (surface pixels), neither cut to the frame yet. wanted is the
// part of the whole picture the surface shows; the frame itself shows
// info.shown, so only what lies between the two is cropped here.
struct Placement
{
    QRectF source;
    QRectF target;
    bool valid = false;
};

Placement placeFrame(const QSize& surface, const QSize& frame, const ZyFrameInfo& info, const ZyZoomArea& wanted)
{
    Placement placement;
    const ZyZoomArea& shown = info.shown;
    const double shownWidth = double(shown.right) - shown.left;
    const double shownHeight = double(shown.bottom) - shown.top;
    if (surface.isEmpty() || frame.isEmpty() || !(shownWidth > 0) || !(shownHeight > 0))
        return placement;
    const double x = (double(wanted.left) - shown.left) / shownWidth * frame.width();
    const double y = (double(wanted.top) - shown.top) / shownHeight * frame.height();
    const double width = (double(wanted.right) - wanted.left) / shownWidth * frame.width();
    const double height = (double(wanted.bottom) - wanted.top) / shownHeight * frame.height();
    if (!(width > 0) || !(height > 0))
        return placement;
    placement.source = QRectF(x, y, width, height);
    const QSize picture(qMax(1, qRound(width)), qMax(1, qRound(height)));
    placement.target = ZyFrameDisplayRect(info, picture, QRect(QPoint(0, 0), surface));
    placement.valid = !placement.target.isEmpty();
    return placement;
}

ZyZoomArea zoomArea(const QRect& surface, const QRect& zoom)
{
    ZyZoomArea area;
    if (zoom != surface && !surface.isEmpty())
        ZyZoomCalcuZoom(&area, surface.left(), surface.top(), surface.right(), surface.bottom(), zoom.topLeft(),
                        zoom.bottomRight());
    return area;
}

// r moved (not cut) so that it lies inside g; r is not larger than g.
QRect keptInside(QRect r, const QRect& g)
{
    if (r.left() < g.left())
        r.moveLeft(g.left());
    if (r.top() < g.top())
        r.moveTop(g.top());
    if (r.right() > g.right())
        r.moveRight(g.right());
    if (r.bottom() > g.bottom())
        r.moveBottom(g.bottom());
    return r;
}

// A shape's buffer in bytes (getPos).
int positionBytes(DrawGeometry* shape)
{
    switch (shape->type()) {
    case DrawGeometry::TypeLine:
        return 4 * int(sizeof(int));
    case DrawGeometry::TypeRectangle:
        return static_cast<DrawLine*>(shape)->pointCount() * 2 * int(sizeof(int));
    case DrawGeometry::TypeGrid:
        return DrawGrid::MaskBytes;
    default:
        return 0;
    }
}

} // namespace

GridView::GridView(VideoPanelGrid* cell)
    : QWidget(cell)
    , m_owner(cell)
    , m_window(nextWindowId())
    , m_sink(new SurfaceSink(this))
    , m_frameInfo(new ZyFrameInfo)
{
    const QPixmap zoom(QStringLiteral(":res/default/image/preview/zoom.png"));
    m_zoomCursor = zoom.isNull() ? QCursor(Qt::CrossCursor) : QCursor(zoom, zoom.width() / 2, zoom.height() / 2);
    m_zoomRect = rect();
    publishGeometry();
    ZyRegisterFrameSink(m_window, m_sink.get());
}

GridView::~GridView()
{
    ZyUnregisterFrameSink(m_window, m_sink.get());
    std::lock_guard<std::mutex> lock(m_shapeMutex);
    delete m_shape;
    m_shape = nullptr;
}

void GridView::SetPlayer(void* player)
{
    m_player = player;
    if (!player) {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_frame = QImage();
    }
}

void GridView::Update()
{
    m_force = true;
    repaint();
}

void GridView::SetZoomState(bool on)
{
    m_zoomOn = on;
    if (on) {
        setCursor(m_zoomCursor);
    } else {
        ResetZoom();
        setCursor(Qt::ArrowCursor);
    }
}

void GridView::SetOwnPainting(bool on)
{
    m_ownPainting.store(on);
}

bool GridView::HasPicture() const
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    return !m_frame.isNull();
}

int GridView::startDrawGeometry(int type, int option)
{
    DrawGeometry* shape = nullptr;
    const QSize surface = size();
    switch (type) {
    case DrawGeometry::TypeLine: {
        auto* line = new DrawLine(DrawGeometry::TypeLine);
        QPoint points[2] = {QPoint(0, 0), QPoint(surface.width(), surface.height())};
        line->setInitPos(points, 2, surface);
        shape = line;
        break;
    }
    case DrawGeometry::TypeRectangle: {
        auto* area = new DrawRectangle;
        QPoint points[4] = {QPoint(0, 0), QPoint(surface.width(), 0), QPoint(surface.width(), surface.height()),
                            QPoint(0, surface.height())};
        area->setInitPos(points, 4, surface);
        shape = area;
        break;
    }
    case DrawGeometry::TypeGrid: {
        auto* grid = new DrawGrid;
        unsigned char mask[DrawGrid::MaskBytes] = {};
        if (option == 1) {
            for (int row = 0; row < grid->rows(); ++row)
                std::memset(mask + row * DrawGrid::MaxColumns, 1, size_t(grid->columns()));
        }
        grid->setInitPos(grid->rows(), grid->columns(), mask, surface);
        shape = grid;
        break;
    }
    default:
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(m_shapeMutex);
        delete m_shape;
        m_shape = shape;
    }
    update();
    return 0;
}

int GridView::stopDrawGeometry()
{
    {
        std::lock_guard<std::mutex> lock(m_shapeMutex);
        delete m_shape;
        m_shape = nullptr;
    }
    update();
    return 0;
}

int GridView::getGeometryPos(int size, void* out)
{
    std::lock_guard<std::mutex> lock(m_shapeMutex);
    if (!m_shape || !out || size < positionBytes(m_shape))
        return -1;
    m_shape->getPos(out);
    return 0;
}

int GridView::onDraw(CZyObject*, unsigned int, void* a, void* b)
{
    std::lock_guard<std::mutex> lock(m_shapeMutex);
    if (!m_shape)
        return 0;
    const auto* player = static_cast<const ZyDrawContext*>(b);
    if (!player || !player->painter)
        return -1;
    const auto* frame = static_cast<const QImage*>(a);
    QSize frameSize = frame ? frame->size() : QSize();
    if (frameSize.isEmpty() && player->painter->device())
        frameSize = QSize(player->painter->device()->width(), player->painter->device()->height());

    QSize surface;
    ZyZoomArea wanted;
    {
        std::lock_guard<std::mutex> shared(m_sharedMutex);
        surface = m_sharedSize;
        wanted = m_sharedZoom;
    }
    const ZyFrameInfo info = player->info ? *player->info : ZyFrameInfo();
    const Placement placement = placeFrame(surface, frameSize, info, wanted);
    if (!placement.valid)
        return -1;
    // The rectangle of frame pixels that the whole surface covers: the
    // shape's surface pixels land there, whatever the zoom and placement.
    const double scaleX = placement.source.width() / placement.target.width();
    const double scaleY = placement.source.height() / placement.target.height();
    const QRect area(qRound(placement.source.x() - placement.target.x() * scaleX),
                     qRound(placement.source.y() - placement.target.y() * scaleY), qRound(surface.width() * scaleX),
                     qRound(surface.height() * scaleY));
    DrawContext context(player->painter, area, player->window);
    return m_shape->onDraw(context);
}

QRect GridView::ZoomStep(const QRect& geometry, const QRect& zoom, int delta, const QPoint& position)
{
    const QRect& g = geometry;
    const QRect z = zoom.isEmpty() ? g : zoom;
    // A surface this small has nothing to zoom into (and no halves to divide by).
    if (g.width() < 2 || g.height() < 2)
        return z;
    const int minWidth = g.width() / 10;
    const int minHeight = g.height() / 10;
    const double aspect = double(g.width()) / g.height();
    const int step = delta / 8;
    const int halfWidth = g.width() / 2;
    const int halfHeight = g.height() / 2;
    const int px = qBound(0, position.x(), g.width());
    const int py = qBound(0, position.y(), g.height());

    // Zooming toward the pointer: the rectangle moves by as much of the
    // step as the pointer is off its left and top edge (a floating quotient,
    // so that any pointer position counts, not only the centre and edges).
    QRect r = z.translated(int(std::trunc(double(px) / halfWidth * step)),
                           int(std::trunc(double(py) / halfHeight * std::trunc(step / aspect))));
    r.setWidth(z.width() - 2 * step);
    if (r.width() <= minWidth)
        return z;
    r.setHeight(int(std::trunc(r.width() / aspect)));
    if (r.height() <= minHeight)
        return z;
    // All the way out: the whole picture, however the steps added up.
    if (r.width() >= g.width() || r.height() >= g.height())
        return g;
    // Shifted back inside the picture, never cut: a cut rectangle would
    // keep its offset and never grow back to the whole picture.
    return keptInside(r, g);
}

QRect GridView::PanStep(const QRect& geometry, const QRect& zoom, int dx, int dy)
{
    const QRect& g = geometry;
    if (zoom.isEmpty() || zoom == g || g.isEmpty())
        return zoom;
    const QRect r = zoom.translated(int(std::trunc(double(dx) * zoom.width() / g.width())),
                                    int(std::trunc(double(zoom.height()) / g.height() * dy)));
    return keptInside(r, g);
}

void GridView::ResetZoom()
{
    m_zoomRect = rect();
    publishGeometry();
    // Also while the video is lost: frames that come back must not come
    // back zoomed while the surface shows the whole picture.
    if (m_player)
        ZyPlayerZoom(m_player, nullptr);
    update();
}

void GridView::applyZoom(const QRect& zoom)
{
    m_zoomRect = zoom;
    publishGeometry();
    if (m_player) {
        const QRect g = rect();
        ZyZoomArea area;
        if (ZyZoomCalcuZoom(&area, g.left(), g.top(), g.right(), g.bottom(), zoom.topLeft(), zoom.bottomRight()) == 0)
            ZyPlayerZoom(m_player, &area);
    }
    // The last picture shows the new part at once, before the player's
    // next frame.
    update();
}

void GridView::CalcZoomRect(int delta, QPoint position)
{
    const QRect next = ZoomStep(rect(), m_zoomRect, delta, position);
    if (next == m_zoomRect)
        return;
    if (next == rect())
        ResetZoom();
    else
        applyZoom(next);
}

void GridView::CalcMovePostion(int dx, int dy)
{
    const QRect next = PanStep(rect(), m_zoomRect, dx, dy);
    if (next != m_zoomRect)
        applyZoom(next);
}

void GridView::publishGeometry()
{
    const ZyZoomArea area = zoomArea(rect(), m_zoomRect);
    std::lock_guard<std::mutex> lock(m_sharedMutex);
    m_sharedSize = size();
    m_sharedZoom = area;
}

void GridView::takeFrame(const QImage& frame, const ZyFrameInfo& info)
{
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_frame = frame; // shared, not copied
        *m_frameInfo = info;
    }
    // One repaint in the queue at a time, however fast frames come.
    if (!m_repaintPending.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this]() {
                m_repaintPending.store(false);
                update();
            },
            Qt::QueuedConnection);
    }
}

template <class Edit>
void GridView::editShape(Edit edit)
{
    {
        std::lock_guard<std::mutex> lock(m_shapeMutex);
        if (!m_shape)
            return;
        edit(m_shape);
    }
    update();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        QPoint position = event->pos();
        editShape([&](DrawGeometry* shape) { shape->leftBtnDown(position); });
        m_lastPoint = event->pos();
    }
    // The cell and its panel see the press too (selection, double click).
    QWidget::mousePressEvent(event);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    QPoint position = event->pos();
    editShape([&](DrawGeometry* shape) { shape->setMousePos(position); });
    if (event->buttons() == Qt::LeftButton && m_zoomOn) {
        const int dx = m_lastPoint.x() - event->pos().x();
        const int dy = m_lastPoint.y() - event->pos().y();
        CalcMovePostion(dx, dy);
        m_lastPoint = event->pos();
        if (dx != 0 && dy != 0)
            setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    editShape([](DrawGeometry* shape) { shape->leftBtnUp(); });
    if (m_zoomOn)
        setCursor(m_zoomCursor);
    QWidget::mouseReleaseEvent(event);
}

void GridView::wheelEvent(QWheelEvent* event)
{
    if (m_zoomOn)
        CalcZoomRect(event->angleDelta().y(), event->position().toPoint());
    QWidget::wheelEvent(event);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    {
        std::lock_guard<std::mutex> lock(m_shapeMutex);
        if (m_shape)
            m_shape->resize(size());
    }
    // Players scale their pictures down to what the surface shows.
    const qreal ratio = devicePixelRatioF();
    ZyFrameSinkSetSize(m_window, qRound(width() * ratio), qRound(height() * ratio));
    m_force = true;
    ResetZoom();
}

void GridView::paintPicture(QPainter& painter)
{
    QImage frame;
    ZyFrameInfo info;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        frame = m_frame;
        info = *m_frameInfo;
    }
    const QColor background = m_owner ? m_owner->PanelBackground() : QColor(Qt::black);
    ZyZoomArea wanted;
    {
        std::lock_guard<std::mutex> lock(m_sharedMutex);
        wanted = m_sharedZoom;
    }
    const Placement placement = m_player && !frame.isNull() ? placeFrame(size(), frame.size(), info, wanted) : Placement();
    QRectF source = placement.source.intersected(QRectF(frame.rect()));
    if (!placement.valid || source.isEmpty()) {
        painter.fillRect(rect(), background);
        return;
    }
    // The part of the target the frame's pixels reach (a frame zoomed by
    // the player to less than the surface wants covers only part of it).
    const QRectF& full = placement.source;
    const QRectF& target = placement.target;
    const double scaleX = target.width() / full.width();
    const double scaleY = target.height() / full.height();
    const QRectF drawn(target.x() + (source.x() - full.x()) * scaleX, target.y() + (source.y() - full.y()) * scaleY,
                       source.width() * scaleX, source.height() * scaleY);
    const QRect covered = drawn.toAlignedRect();
    if (!covered.contains(rect())) {
        const QRegion rest = QRegion(rect()).subtracted(QRegion(drawn.toRect()));
        for (const QRect& part : rest)
            painter.fillRect(part, Qt::black);
    }
    const bool scaled = qAbs(drawn.width() - source.width()) > 0.5 || qAbs(drawn.height() - source.height()) > 0.5;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    painter.drawImage(drawn, frame, source);
}

void GridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPicture(painter);
    if (m_owner) {
        auto* live = qobject_cast<VideoGrid*>(m_owner);
        // While the player's pictures show, nothing is painted over them
        // unless a forced repaint asks for the overlay once; with the
        // surface's own painting off (anti-blinking) not even then: the
        // forced repaint waits until it is on again.
        const bool pictureShows = live && live->IsDelegated() && !m_force;
        if (!pictureShows && m_ownPainting.load()) {
            if (VideoPanel* panel = m_owner->GetPanel()) {
                panel->OnDrawInstantMessage(&painter, rect(), m_owner, -1);
                m_force = false;
            }
        }
    }
    std::lock_guard<std::mutex> lock(m_shapeMutex);
    if (m_shape) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        DrawContext context(&painter, rect());
        m_shape->onDraw(context);
    }
}

} // namespace DURID
