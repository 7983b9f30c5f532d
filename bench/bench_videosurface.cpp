// What painting a camera frame on a video surface costs: one 1920x1080 frame
// shown in a 480x270 cell, without zoom and zoomed in four wheel notches,
// beside a bare QPainter::drawImage of the same frame (the same part of it
// when zoomed) into a plain widget of the same size, in the same run. Both
// repaint through Qt's backing store on the offscreen platform, with the
// same scaling quality.
#include "BenchMain.h"
#include "sdk/dodazid/VMSDebug.h"
#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyPlayerTestDouble.h"
#include "video/GridView.h"
#include "video/VideoPanelGrid.h"

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize kFrame(1920, 1080);
const QSize kCell(480, 270);

QImage cameraFrame()
{
    QImage frame(kFrame, QImage::Format_RGB32);
    QPainter painter(&frame);
    QLinearGradient gradient(0, 0, kFrame.width(), kFrame.height());
    gradient.setColorAt(0, QColor(30, 60, 90));
    gradient.setColorAt(1, QColor(200, 170, 60));
    painter.fillRect(frame.rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 80));
    for (int x = 0; x < kFrame.width(); x += 40)
        painter.drawLine(x, 0, x, kFrame.height());
    return frame;
}

// A live cell's surface showing the frame, zoomed in notches times toward
// its centre.
struct Surface
{
    explicit Surface(int notches)
        : cell(nullptr)
    {
        cell.resize(kCell);
        view = new DURID::GridView(&cell);
        view->setGeometry(QRect(QPoint(0, 0), kCell));
        cell.show();
        ZyPlayerCreate(&handle, view->WindowId(), 0);
        ZyPlayerOpen(handle, "sim://bench", 0);
        view->SetPlayer(handle);
        view->SetZoomState(notches > 0);
        for (int i = 0; i < notches; ++i) {
            const QPointF centre(kCell.width() / 2.0, kCell.height() / 2.0);
            QWheelEvent wheel(centre, QPointF(view->mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        const QImage frame = cameraFrame();
        player.FireDraw(handle, &frame);
        QCoreApplication::processEvents();
    }
    ~Surface()
    {
        ZyPlayerClose(handle);
        ZyPlayerDelete(handle);
    }
    // The part of the frame the surface shows.
    QRectF shown() const
    {
        const QRect zoom = view->GetZoomRect();
        const double sx = double(kFrame.width()) / kCell.width();
        const double sy = double(kFrame.height()) / kCell.height();
        return QRectF(zoom.x() * sx, zoom.y() * sy, zoom.width() * sx, zoom.height() * sy);
    }

    ZyPlayerTestDouble player;
    DURID::VideoPanelGrid cell;
    DURID::GridView* view;
    void* handle = nullptr;
};

// The plain way: a widget that draws the part of the frame into itself.
class BareView : public QWidget
{
public:
    BareView(const QImage& frame, const QRectF& source)
        : m_frame(frame)
        , m_source(source)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        resize(kCell);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(rect()), m_frame, m_source);
    }

private:
    QImage m_frame;
    QRectF m_source;
};

void PaintFrame(benchmark::State& state)
{
    Surface surface(int(state.range(0)));
    for (auto _ : state)
        surface.view->repaint();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void PaintFrame_baseline(benchmark::State& state)
{
    // The same part of the same frame the surface shows.
    QRectF source(QPointF(0, 0), QSizeF(kFrame));
    if (state.range(0) > 0) {
        Surface surface(int(state.range(0)));
        source = surface.shown();
    }
    BareView view(cameraFrame(), source);
    QCoreApplication::processEvents();
    for (auto _ : state)
        view.repaint();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// 0: the whole picture; 4: four notches in.
BENCHMARK(PaintFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintFrame_baseline)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain::run(argc, argv);
}
