// How long a login of the client library takes: the password check runs the
// site's PBKDF2 rounds (the default and the most a site may ask for), beside
// Qt's own PBKDF2 of the same rounds; and a wrong address is answered without
// any of that work, beside Qt parsing the address.
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <QUrl>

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

void Login(benchmark::State& state)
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
BENCHMARK(Login)->Arg(ZyCSiteFile::DefaultIterations)->Arg(ZyCSiteFile::MaxIterations)->Unit(benchmark::kMillisecond);

// The work a password check cannot avoid: the same PBKDF2-SHA256 rounds.
void Login_baseline(benchmark::State& state)
{
    const QByteArray salt(16, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "Admin#Pass1", salt,
                                                                    int(state.range(0)), 32));
}
BENCHMARK(Login_baseline)->Arg(ZyCSiteFile::DefaultIterations)->Arg(ZyCSiteFile::MaxIterations)->Unit(benchmark::kMillisecond);

void UnknownAddress(benchmark::State& state)
{
    QTemporaryDir dir;
    ZyCSetSiteFile(makeSite(dir, 10).toLocal8Bit().constData());
    for (auto _ : state) {
        void* server = nullptr;
        benchmark::DoNotOptimize(ZyCCreateServer(&server, "http://192.0.2.1:9000/longpolling", "admin", "x", 0));
    }
}
BENCHMARK(UnknownAddress)->Unit(benchmark::kMicrosecond);

// Reading the address and telling it from the site's, the plain Qt way.
void UnknownAddress_baseline(benchmark::State& state)
{
    const QUrl site(QStringLiteral("http://127.0.0.1:9000/longpolling"));
    for (auto _ : state) {
        const QUrl asked(QString::fromLatin1("http://192.0.2.1:9000/longpolling"));
        benchmark::DoNotOptimize(asked.host() == site.host() && asked.port() == site.port());
    }
}
BENCHMARK(UnknownAddress_baseline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
