// What a live-view panel costs while its cells play: 16, 32 and 64 cells of
// a 1280x720 offscreen panel playing software streams at 25 frames a second
// (CIF and 720p pictures), each for a few seconds (BRENNIX_BENCH_SECONDS,
// default 2; 10 for the long figures). Counters:
//  - fps_delivered, fps_painted: frames a second per cell that the players
//    handed over and that the surfaces painted; dropped_pct: the share of
//    delivered frames the library never painted;
//  - gui_cpu_pct: the GUI thread's own CPU time (its thread clock) per
//    second of playing, in per cent of one core;
//  - kib_idle_cell, kib_playing_cell: memory in use per cell idle, and what
//    playing adds per cell (the pictures the player and the surface hold);
//  - first_frame_ms (mean), first_frame_max_ms: from the play request to the
//    cell showing its first picture; cells_per_s: cells started a second.
// Baseline in the same run: the same number of bare QWidgets in a grid, each
// drawing a picture of the same size scaled into itself, repainted by one
// 40 ms QTimer; its counters mean the same.
#include "sdk/deruvi/IZyCallback.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "BenchMain.h"
#include "sdk/dodazid/VMSDebug.h"
#include "sdk/durodo/DuRodo.h"
#include "video/GridView.h"
#include "video/VideoDisplayPanel.h"
#include "video/VideoGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <vector>

#include <malloc.h>

namespace {

const QSize kScreen(1280, 720);

int playSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("BRENNIX_BENCH_SECONDS");
    return seconds > 0 ? seconds : 2;
}

QSize pictureSize(int index)
{
    return index == 0 ? QSize(352, 288) : QSize(1280, 720);
}

double guiCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Memory in use: the allocator's own count of what is handed out (the
// resident size moves in whole chunks the allocator keeps mapped, too coarse
// for a cell).
double residentKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

// Runs the event loop for ms, sleeping while idle.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the paint events of the widgets it filters.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    qint64 paints = 0;
};

int drawCounter(void* context, CZyObject*, unsigned, void*, void*)
{
    ++*static_cast<std::atomic<qint64>*>(context);
    return 0;
}

void setLayoutFor(DURID::VideoPanel* panel, int cells)
{
    panel->SetGridLayout(*DURID::VideoPanelLayout::GetPredefinedLayout(unsigned(cells)), 1, cells);
}

// Time to the first picture of every cell, polled on the GUI thread.
struct FirstFrames
{
    double meanMs = 0;
    double maxMs = 0;
    double totalMs = 0;
};

template <class HasPicture>
FirstFrames waitFirstFrames(int cells, const QElapsedTimer& since, HasPicture hasPicture)
{
    std::vector<double> seen(size_t(cells), -1);
    int left = cells;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        for (int i = 0; i < cells; ++i) {
            if (seen[size_t(i)] < 0 && hasPicture(i)) {
                seen[size_t(i)] = since.nsecsElapsed() / 1e6;
                --left;
            }
        }
        if (left == 0 || since.elapsed() > 20000)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    FirstFrames result;
    for (double ms : seen) {
        result.meanMs += qMax(0.0, ms) / cells;
        result.maxMs = qMax(result.maxMs, ms);
    }
    result.totalMs = result.maxMs;
    return result;
}

// The playing window: the event loop runs for the configured time while the
// GUI thread's CPU time and the paints are counted.
struct Played
{
    double seconds = 0;
    double cpu = 0;
    qint64 painted = 0;
};

Played play(PaintCounter& paints)
{
    paints.paints = 0;
    const double cpuBefore = guiCpuSeconds();
    QElapsedTimer played;
    played.start();
    runFor(playSeconds() * 1000);
    Played result;
    result.seconds = played.nsecsElapsed() / 1e9;
    result.cpu = guiCpuSeconds() - cpuBefore;
    result.painted = paints.paints;
    return result;
}

void report(benchmark::State& state, int cells, double delivered, qint64 painted, double cpu, double seconds,
            double idleKiB, double playingKiB, const FirstFrames& first)
{
    state.counters["fps_delivered"] = delivered / seconds / cells;
    state.counters["fps_painted"] = double(painted) / seconds / cells;
    state.counters["dropped_pct"] = delivered > 0 ? qMax(0.0, 100.0 * (delivered - double(painted)) / delivered) : 0;
    state.counters["gui_cpu_pct"] = 100.0 * cpu / seconds;
    state.counters["kib_idle_cell"] = idleKiB;
    state.counters["kib_playing_cell"] = playingKiB;
    state.counters["first_frame_ms"] = first.meanMs;
    state.counters["first_frame_max_ms"] = first.maxMs;
    state.counters["cells_per_s"] = first.totalMs > 0 ? cells * 1000.0 / first.totalMs : 0;
}

void LiveCells(benchmark::State& state)
{
    const int cells = int(state.range(0));
    const QSize picture = pictureSize(int(state.range(1)));
    for (auto _ : state) {
        auto host = std::make_unique<QWidget>();
        host->resize(kScreen);
        auto* panel = new DURID::VideoDisplayPanel(host.get());
        host->show();
        runFor(100);
        // The window and its backing store are there already: what follows is the cells'.
        const double before = residentKiB();
        setLayoutFor(panel, cells);
        runFor(100);
        const double idleKiB = (residentKiB() - before) / cells;

        QElapsedTimer since;
        since.start();
        for (int i = 0; i < cells; ++i) {
            IVMSDataPanelGrid* record = IVMSDataPanelGrid::CreateObject();
            record->SetStreamURL(QStringLiteral("sim://cell%1?ids=1&fps=25&size=%2x%3")
                                     .arg(i)
                                     .arg(picture.width())
                                     .arg(picture.height())
                                     .toUtf8()
                                     .constData());
            record->SetStream(IVMSDataPanelGrid::StreamMain);
            DURID::VideoGrid* cell = panel->AllocIndexVideoGrid(i);
            cell->SetGridData(record);
            record->Release();
            cell->OnRefresh(true);
        }
        const FirstFrames first = waitFirstFrames(
            cells, since, [panel](int i) { return panel->GetIndexGrid(i)->IsPlaying(); });

        // Every frame a player hands over, counted beside the cell's own callback.
        std::atomic<qint64> delivered{0};
        std::vector<std::unique_ptr<IZyCallback>> counters;
        PaintCounter paints;
        for (int i = 0; i < cells; ++i) {
            DURID::VideoGrid* cell = panel->GetIndexGrid(i);
            counters.push_back(std::make_unique<IZyCallback>(&delivered, drawCounter));
            ZyPlayerAttachDraw(cell->GetPlayer(), counters.back().get(), &IZyCallback::OnSignal);
            cell->GetPlayView()->installEventFilter(&paints);
        }
        runFor(300);
        const double playingKiB = (residentKiB() - before) / cells - idleKiB;
        delivered = 0;
        const Played played = play(paints);
        const double frames = double(delivered.load());

        for (int i = 0; i < cells; ++i) {
            DURID::VideoGrid* cell = panel->GetIndexGrid(i);
            ZyPlayerDetachDraw(cell->GetPlayer(), counters[size_t(i)].get(), &IZyCallback::OnSignal);
            cell->GetPlayView()->removeEventFilter(&paints);
        }
        panel->CloseAllPanel();
        host.reset();
        report(state, cells, frames, played.painted, played.cpu, played.seconds, idleKiB, playingKiB, first);
    }
}

// The plain way: widgets that each draw the picture scaled into themselves,
// repainted together by one timer at 25 a second.
class BareCell : public QWidget
{
public:
    BareCell(QWidget* parent, const QImage& picture)
        : QWidget(parent)
        , m_picture(picture)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(rect()), m_picture);
        painted = true;
    }

private:
    QImage m_picture;
};

void LiveCells_baseline(benchmark::State& state)
{
    const int cells = int(state.range(0));
    const QSize picture = pictureSize(int(state.range(1)));
    for (auto _ : state) {
        auto host = std::make_unique<QWidget>();
        host->resize(kScreen);
        auto* grid = new QGridLayout(host.get());
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(2);
        host->show();
        runFor(100);
        const double before = residentKiB();
        const int side = cells <= 16 ? 4 : 8;
        std::vector<QWidget*> placeholders;
        for (int i = 0; i < cells; ++i) {
            auto* widget = new QWidget(host.get());
            widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            grid->addWidget(widget, i / side, i % side);
            placeholders.push_back(widget);
        }
        runFor(100);
        const double idleKiB = (residentKiB() - before) / cells;

        QElapsedTimer since;
        since.start();
        std::vector<BareCell*> views;
        for (int i = 0; i < cells; ++i) {
            QImage frame(picture, QImage::Format_RGB32);
            frame.fill(QColor::fromHsv(i * 5 % 360, 90, 70));
            auto* view = new BareCell(host.get(), frame);
            grid->replaceWidget(placeholders[size_t(i)], view);
            delete placeholders[size_t(i)];
            view->show();
            views.push_back(view);
        }
        const FirstFrames first = waitFirstFrames(cells, since, [&views](int i) { return views[size_t(i)]->painted; });

        QTimer frames;
        QObject::connect(&frames, &QTimer::timeout, host.get(), [&views] {
            for (BareCell* view : views)
                view->update();
        });
        frames.setTimerType(Qt::PreciseTimer);
        frames.start(40);
        PaintCounter paints;
        for (BareCell* view : views)
            view->installEventFilter(&paints);
        runFor(300);
        const double playingKiB = (residentKiB() - before) / cells - idleKiB;
        const Played played = play(paints);
        frames.stop();
        for (BareCell* view : views)
            view->removeEventFilter(&paints);
        host.reset();
        // What the timer asked for stands for what was delivered.
        report(state, cells, 25.0 * played.seconds * cells, played.painted, played.cpu, played.seconds, idleKiB,
               playingKiB, first);
    }
}

void arguments(benchmark::internal::Benchmark* benchmark)
{
    for (int picture : {0, 1})
        for (int cells : {16, 32, 64})
            benchmark->Args({cells, picture});
    benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(LiveCells)->Apply(arguments);
BENCHMARK(LiveCells_baseline)->Apply(arguments);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain::run(argc, argv);
}
