// The navigation and busy widgets at a large installation's scale: building
// a tool box of many groups, painting one elided entry, and one round trip
// of a call run behind the busy indicator. Each beside the plain Qt way of
// doing the same work.
#include "framework/ToolBox.h"
#include "framework/ToolBoxNavigator2.h"
#include "framework/ToolBoxWidget.h"
#include "framework/notices/BusyLoading.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QThread>
#include <QToolBox>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Times three pairs of benchmarks; in each, the function with the _baseline suffix repeats its
// partner's work with plain Qt classes. Both sides take the item count or text from the constants
// here, but widget sizes are written out twice, so a change to one side has to be repeated in the
// other. main creates the QApplication before any widget.
constexpr int kItems = 16;
const QString kText = QStringLiteral("Entrance camera of the north warehouse loading bay, level 2");

void BuildToolBox(benchmark::State& state)
{
    for (auto _ : state) {
        DURID::ToolBox box;
        box.resize(200, 800);
        for (int g = 0; g < state.range(0); ++g) {
            DURID::ToolBoxWidget* group = box.AddTab(QString(), QStringLiteral("Group %1").arg(g));
            for (int i = 0; i < kItems; ++i)
                group->addItem(nullptr, QStringLiteral("Camera %1").arg(i));
        }
        box.SetCurrentIndex(0, 0);
        box.show();
        // Delivers the layout and paint events that show() left pending, so that they count in
        // this iteration. The box is destroyed at the closing brace, still on the clock.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BuildToolBox)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void BuildToolBox_baseline(benchmark::State& state)
{
    for (auto _ : state) {
        QToolBox box;
        box.resize(200, 800);
        for (int g = 0; g < state.range(0); ++g) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            for (int i = 0; i < kItems; ++i)
                layout->addWidget(new QLabel(QStringLiteral("Camera %1").arg(i), page));
            box.addItem(page, QStringLiteral("Group %1").arg(g));
        }
        box.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BuildToolBox_baseline)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

void PaintEntry(benchmark::State& state)
{
    DURID::ToolBoxNavigator2 entry;
    entry.resize(200, 45);
    entry.SetText(kText);
    entry.SetTextAlignment(Qt::AlignLeft);
    QImage image(entry.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        entry.render(&image);
}
BENCHMARK(PaintEntry);

void PaintEntry_baseline(benchmark::State& state)
{
    QLabel label;
    label.resize(200, 45);
    label.setIndent(44);
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // QLabel doesn't elide by itself, so the text is shortened in each pass: 200 - 44 - 3
        // leaves it 153 pixels.
        const QFontMetrics metrics(label.font());
        label.setText(metrics.elidedText(kText, Qt::ElideRight, 200 - 44 - 3));
        label.render(&image);
    }
}
BENCHMARK(PaintEntry_baseline);

class Query : public QObject
{
    Q_OBJECT
public:
    // Returns at once and ignores its argument, which leaves the cost of the trip as the thing
    // timed.
    int run(void*) { return 7; }
signals:
    void done(int result);
};

void BusyRoundTrip(benchmark::State& state)
{
    QWidget page;
    page.resize(640, 480);
    page.show();
    Query query;
    for (auto _ : state) {
        QEventLoop loop;
        DURID::BusyLoading* busy =
            DURID::BusyLoading::animate(&page, &query, static_cast<int (QObject::*)(void*)>(&Query::run), nullptr);
        // quit() has no effect on a loop that isn't running yet, so returned has to arrive after
        // exec() has started.
        QObject::connect(busy, &DURID::BusyLoading::returned, &loop, &QEventLoop::quit);
        loop.exec();
        // Carries out pending deleteLater calls now, as no outer event loop runs between
        // iterations to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BusyRoundTrip);

// A thread per call, the result back through a queued signal: what the
// indicator does without its mask and spinner.
void BusyRoundTrip_baseline(benchmark::State& state)
{
    QWidget page;
    page.resize(640, 480);
    page.show();
    Query query;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&query, &Query::done, &loop, &QEventLoop::quit);
        // done is emitted in the worker while loop lives in the main thread, so quit() is queued
        // and isn't lost if the result comes before exec().
        QThread* thread = QThread::create([&query]() { emit query.done(query.run(nullptr)); });
        thread->start();
        loop.exec();
        // The quit can arrive while the thread is still winding down, and deleting a running
        // QThread aborts the program.
        thread->wait();
        delete thread;
        QObject::disconnect(&query, &Query::done, &loop, &QEventLoop::quit);
    }
}
BENCHMARK(BusyRoundTrip_baseline);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

#include "bench_toolbox.moc"
