// Lookups in a large settings file, the shape of "PageConfig.ini" at a big
// installation (one group per record, ten keys each): the library's lookup,
// which matches keys without regard to case, beside Qt's plain QSettings
// lookup of the key as the file spells it.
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

const QString kStored = QStringLiteral("Record7/Key3");

// The baseline of every case: what Qt costs for the key as stored.
void plainLookup(benchmark::State& state)
{
    QTemporaryDir dir;
    QSettings settings(makeFile(dir, int(state.range(0))), QSettings::IniFormat);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.value(kStored));
}

void libraryLookup(benchmark::State& state, const QString& key)
{
    QTemporaryDir dir;
    IniSettings ini(makeFile(dir, int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.value(key));
}

void IniExactSpelling(benchmark::State& state)
{
    libraryLookup(state, kStored);
}
void IniExactSpelling_baseline(benchmark::State& state)
{
    plainLookup(state);
}
BENCHMARK(IniExactSpelling)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(IniExactSpelling_baseline)->Arg(10)->Arg(100)->Arg(1000);

// The key in another letter case ("skin/Res" for "skin/res").
void IniOtherSpelling(benchmark::State& state)
{
    libraryLookup(state, QStringLiteral("record7/key3"));
}
void IniOtherSpelling_baseline(benchmark::State& state)
{
    plainLookup(state);
}
BENCHMARK(IniOtherSpelling)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(IniOtherSpelling_baseline)->Arg(10)->Arg(100)->Arg(1000);

// A key the file does not hold (a record read with its defaults).
void IniAbsentKey(benchmark::State& state)
{
    libraryLookup(state, QStringLiteral("Record7/Missing"));
}
void IniAbsentKey_baseline(benchmark::State& state)
{
    QTemporaryDir dir;
    QSettings settings(makeFile(dir, int(state.range(0))), QSettings::IniFormat);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.value(QStringLiteral("Record7/Missing")));
}
BENCHMARK(IniAbsentKey)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(IniAbsentKey_baseline)->Arg(10)->Arg(100)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
