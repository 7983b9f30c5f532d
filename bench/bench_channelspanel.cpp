// Cost of select-all on a channel panel with a maximum of checked buttons
// (the rule runs once for the whole change, not once per toggled button),
// beside plain checkable QPushButtons checked in a loop up to the same count.
#include "widgets/channelsPanel.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void SelectAllWithMaximum(benchmark::State& state)
{
    const int count = int(state.range(0));
    channelsPanel panel(nullptr, unsigned(count));
    panel.setMaxBtnCheckNum(count / 2);
    for (auto _ : state) {
        panel.setAllBtnsCheck(true);
        panel.setAllBtnsCheck(false);
    }
    state.counters["buttons"] = count;
}
BENCHMARK(SelectAllWithMaximum)->Arg(64)->Arg(256)->Arg(1024);

void SelectAllWithMaximum_baseline(benchmark::State& state)
{
    const int count = int(state.range(0));
    QWidget parent;
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < count; ++i) {
        auto* button = new QPushButton(QString::number(i + 1), &parent);
        button->setCheckable(true);
        buttons.push_back(button);
    }
    for (auto _ : state) {
        for (int i = 0; i < count / 2; ++i)
            buttons[size_t(i)]->setChecked(true);
        for (int i = count / 2; i < count; ++i)
            buttons[size_t(i)]->setEnabled(false);
        for (QPushButton* button : buttons) {
            button->setChecked(false);
            button->setEnabled(true);
        }
    }
    state.counters["buttons"] = count;
}
BENCHMARK(SelectAllWithMaximum_baseline)->Arg(64)->Arg(256)->Arg(1024);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
