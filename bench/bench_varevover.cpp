// How long a login of the client library takes: the password check runs the
// site's PBKDF2 rounds (the default and the most a site may ask for), and a
// wrong address is answered without any of that work.
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const char* const Url = "http://127.0.0.1:9000/longpolling";

QString makeSite(QTemporaryDir& dir, int iterations)
{
    ZyCSiteFile site;
    site.SetDocument(QJsonObject{{"server", QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}}}});
    site.PutUser(QJsonObject{{"name", "admin"},
                             {"accountType", 2},
                             {"passwordHash", ZyCSiteFile::HashPassword("Admin#Pass1", iterations)}});
    const QString path = dir.filePath(QStringLiteral("site.json"));
    site.Save(path);
    return path;
}

void login(benchmark::State& state)
{
    QTemporaryDir dir;
    ZyCSetSiteFile(makeSite(dir, int(state.range(0))).toLocal8Bit().constData());
    for (auto _ : state) {
        void* server = nullptr;
        benchmark::DoNotOptimize(ZyCCreateServer(&server, Url, "admin", "Admin#Pass1", 0));
        ZyCDestroyServer(server);
    }
    ZyCTestHook::Reset();
}
BENCHMARK(login)->Arg(ZyCSiteFile::DefaultIterations)->Arg(ZyCSiteFile::MaxIterations)->Unit(benchmark::kMillisecond);

void unknownAddress(benchmark::State& state)
{
    QTemporaryDir dir;
    ZyCSetSiteFile(makeSite(dir, 10).toLocal8Bit().constData());
    for (auto _ : state) {
        void* server = nullptr;
        benchmark::DoNotOptimize(ZyCCreateServer(&server, "http://192.0.2.1:9000/longpolling", "admin", "x", 0));
    }
}
BENCHMARK(unknownAddress)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
