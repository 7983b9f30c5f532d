// Painting a week of the recording-schedule editor at its worst, every other
// minute drawn (1440 runs a day, 10080 for the week), beside painting the
// same number of plain rectangles with QPainter. A repaint per mouse move
// must stay well inside a 16 ms frame.
#include "widgets/CTimeLineWidget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Days = 7;
constexpr int RowHeight = 24;

void PaintWeek(benchmark::State& state)
{
    const int width = int(state.range(0));
    std::vector<std::unique_ptr<CTimeLineWidget>> days;
    for (int d = 0; d < Days; ++d) {
        auto editor = std::make_unique<CTimeLineWidget>();
        editor->resize(width, RowHeight);
        for (unsigned m = unsigned(d % 2); m < 1440; m += 2)
            editor->SetTimeColorList(m, m, true);
        days.push_back(std::move(editor));
    }
    QImage image(width, RowHeight * Days, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int d = 0; d < Days; ++d)
            days[size_t(d)]->render(&image, QPoint(0, d * RowHeight));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["runs"] = Days * 1440;
}
BENCHMARK(PaintWeek)->Arg(1440)->Arg(720)->Unit(benchmark::kMillisecond);

// The plain way: one fill per minute, the colours alternating.
void PaintWeek_baseline(benchmark::State& state)
{
    const int width = int(state.range(0));
    const QColor drawn(142, 212, 99);
    const QColor undrawn(93, 100, 109);
    QImage image(width, RowHeight * Days, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int d = 0; d < Days; ++d) {
            QPainter painter(&image);
            for (int m = 0; m < 1440; ++m) {
                const int x0 = m * width / 1440;
                const int x1 = (m + 1) * width / 1440;
                painter.fillRect(QRect(x0, d * RowHeight, x1 - x0, RowHeight), (m + d) % 2 ? drawn : undrawn);
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["runs"] = Days * 1440;
}
BENCHMARK(PaintWeek_baseline)->Arg(1440)->Arg(720)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
