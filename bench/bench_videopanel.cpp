// How long a video panel takes to lay its cells out again, for a 64-cell and
// a 128-cell panel: a resize of the window, a switch between two layouts of
// as many cells, and a page turn. Each figure sits beside the plain Qt way of
// doing the same work: a QGridLayout of as many QWidgets, resized, rearranged
// or refilled the same way. Painting is not measured (no events are
// processed), and the log lines go to a sink that drops them.
#include "BenchMain.h"
#include "sdk/dodazid/VMSDebug.h"
#include "video/VideoPanel.h"
#include "video/VideoPanelGrid.h"

#include <QApplication>
#include <QGridLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using DURID::VideoPanel;
using DURID::VideoPanelLayout;

namespace {

const QSize kLarge(1280, 800);
const QSize kSmall(1276, 796);

// The two layouts of count cells the switch goes between: the predefined one
// and a plain split of as many cells.
VideoPanelLayout predefined(int count)
{
    return *VideoPanelLayout::GetPredefinedLayout(unsigned(count));
}

VideoPanelLayout strip(int count)
{
    VideoPanelLayout layout;
    layout.SetBases(16, count / 16, true);
    layout.SetLayoutId(unsigned(count) + 1000);
    return layout;
}

struct Panel
{
    explicit Panel(const VideoPanelLayout& layout, int cells)
    {
        host.resize(kLarge);
        panel = new VideoPanel(DURID::GridPlain, &host);
        panel->SetGridLayout(layout, 1, cells);
        host.show();
        QCoreApplication::processEvents();
    }
    QWidget host;
    VideoPanel* panel;
};

// The plain Qt grid: widgets placed by a QGridLayout at the layout's cells.
struct Grid
{
    explicit Grid(int widgets)
    {
        host.resize(kLarge);
        grid = new QGridLayout(&host);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setSpacing(0);
        for (int i = 0; i < widgets; ++i) {
            auto* widget = new QWidget(&host);
            widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            widget->hide();
            cells.push_back(widget);
        }
        host.show();
    }
    // Puts widgets first, first + 1, ... at the layout's cells, the others out.
    void place(const VideoPanelLayout& layout, int first)
    {
        while (grid->count() > 0)
            grid->takeAt(0);
        for (QWidget* widget : cells)
            widget->hide();
        for (int i = 0; i < layout.GetGridCount(); ++i) {
            const PanelGridRect& c = *layout.GetCoord(i);
            QWidget* widget = cells[size_t(first + i)];
            grid->addWidget(widget, c.row, c.column, c.rowSpan, c.columnSpan);
            widget->show();
        }
        // Equal columns and rows, none left over from the layout before.
        for (int column = 0; column < grid->columnCount(); ++column)
            grid->setColumnStretch(column, column < layout.GetBaseWidth() ? 1 : 0);
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowStretch(row, row < layout.GetBaseHeight() ? 1 : 0);
        grid->activate();
    }
    QWidget host;
    QGridLayout* grid;
    std::vector<QWidget*> cells;
};

void Resize(benchmark::State& state)
{
    const int count = int(state.range(0));
    Panel panel(predefined(count), count);
    bool large = false;
    for (auto _ : state) {
        panel.host.resize(large ? kLarge : kSmall);
        large = !large;
    }
    benchmark::DoNotOptimize(panel.panel->GetAllViews().back()->geometry());
}

void Resize_baseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    Grid grid(count);
    grid.place(predefined(count), 0);
    bool large = false;
    for (auto _ : state) {
        grid.host.resize(large ? kLarge : kSmall);
        large = !large;
    }
    benchmark::DoNotOptimize(grid.cells.back()->geometry());
}

void SwitchLayout(benchmark::State& state)
{
    const int count = int(state.range(0));
    const VideoPanelLayout layouts[2] = {predefined(count), strip(count)};
    Panel panel(layouts[0], count);
    int next = 1;
    for (auto _ : state) {
        panel.panel->SetGridLayout(layouts[next], 1, count);
        next = 1 - next;
    }
    benchmark::DoNotOptimize(panel.panel->GetAllViews().back()->geometry());
}

void SwitchLayout_baseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    const VideoPanelLayout layouts[2] = {predefined(count), strip(count)};
    Grid grid(count);
    grid.place(layouts[0], 0);
    int next = 1;
    for (auto _ : state) {
        grid.place(layouts[next], 0);
        next = 1 - next;
    }
    benchmark::DoNotOptimize(grid.cells.back()->geometry());
}

// A panel of count cells shown half at a time.
void Page(benchmark::State& state)
{
    const int count = int(state.range(0));
    Panel panel(predefined(count / 2), count);
    for (auto _ : state)
        panel.panel->NavigateNext();
    benchmark::DoNotOptimize(panel.panel->GetCurrentPage());
}

void Page_baseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    const VideoPanelLayout half = predefined(count / 2);
    Grid grid(count);
    grid.place(half, 0);
    int first = count / 2;
    for (auto _ : state) {
        grid.place(half, first);
        first = count / 2 - first;
    }
    benchmark::DoNotOptimize(grid.cells.back()->geometry());
}

BENCHMARK(Resize)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(Resize_baseline)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(SwitchLayout)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(SwitchLayout_baseline)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(Page)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(Page_baseline)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain::run(argc, argv);
}
