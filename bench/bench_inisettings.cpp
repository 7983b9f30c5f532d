// Cost of case-insensitive key lookup in a large settings file, the shape of
// "PageConfig.ini" at a big installation (one group per record).
#include "foundation/IniSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString makeFile(QTemporaryDir& dir, int groups)
{
    const QString path = dir.filePath(QStringLiteral("PageConfig.ini"));
    QSettings settings(path, QSettings::IniFormat);
    for (int g = 0; g < groups; ++g)
        for (int k = 0; k < 10; ++k)
            settings.setValue(QStringLiteral("Record%1/Key%2").arg(g).arg(k), g * k);
    settings.sync();
    return path;
}

void exactSpelling(benchmark::State& state)
{
    QTemporaryDir dir;
    IniSettings ini(makeFile(dir, int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.value(QStringLiteral("Record7/Key3")));
}
BENCHMARK(exactSpelling)->Arg(10)->Arg(100)->Arg(1000);

void otherSpelling(benchmark::State& state)
{
    QTemporaryDir dir;
    IniSettings ini(makeFile(dir, int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.value(QStringLiteral("record7/key3")));
}
BENCHMARK(otherSpelling)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
