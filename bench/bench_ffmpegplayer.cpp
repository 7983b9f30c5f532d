// What playing camera streams costs: 1, 4 and 16 streams of 720p H.264 at 25
// frames a second from the loopback RTSP test server, decoded, converted to
// the size of their cell on a 1920x1080 screen (a 1 x 1, 2 x 2 and 4 x 4 grid)
// and delivered to a frame sink, beside bare `ffmpeg -i URL -f null -`
// decoding the same streams in the same run. Counters: cpu_per_stream (per
// cent of one core while playing, connecting included) and fps_per_stream
// (frames delivered a second; the source sends 25, so less is loss).
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include <QGuiApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyFrameSink.h"
#include "tests/sdk/RtspTestServer.h"

namespace {

const int kPlaySeconds = 3;
RtspTestServer* s_server = nullptr;

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QSize cellSize(int streams)
{
    const int side = streams >= 16 ? 4 : streams >= 4 ? 2 : 1;
    return QSize(1920 / side, 1080 / side);
}

class CountingSink : public IZyFrameSink
{
public:
    void OnFrame(const QImage&, const ZyFrameInfo&) override { ++frames; }
    std::atomic<int> frames{0};
};

void decodeAndDeliver(benchmark::State& state)
{
    if (!s_server) {
        state.SkipWithError("no RTSP test server");
        return;
    }
    const int streams = int(state.range(0));
    const QByteArray url = s_server->url("bench:bench");
    for (auto _ : state) {
        std::vector<std::unique_ptr<CountingSink>> sinks;
        std::vector<void*> handles(streams, nullptr);
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        for (int i = 0; i < streams; ++i) {
            sinks.push_back(std::make_unique<CountingSink>());
            const quintptr window = 0x7000 + quintptr(i);
            ZyRegisterFrameSink(window, sinks.back().get());
            ZyFrameSinkSetSize(window, cellSize(streams).width(), cellSize(streams).height());
            ZyPlayerCreate(&handles[i], window, 0);
            ZyPlayerOpen(handles[i], url.constData(), 0);
        }
        // The starts block until the first picture: all at once, as a grid's workers do.
        std::vector<std::thread> starters;
        std::atomic<int> failed{0};
        for (void* handle : handles)
            starters.emplace_back([handle, &failed] { failed += ZyPlayerStart(handle) != 0; });
        for (std::thread& starter : starters)
            starter.join();
        // What the start read while it probed the stream comes in a burst
        // first: the count starts a second later, when delivery keeps pace.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        int framesBefore = 0;
        for (auto& sink : sinks)
            framesBefore += sink->frames;
        const auto started = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(kPlaySeconds));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int frames = -framesBefore;
        for (auto& sink : sinks)
            frames += sink->frames;
        for (int i = 0; i < streams; ++i) {
            ZyPlayerStop(handles[i]);
            ZyPlayerClose(handles[i]);
            ZyPlayerDelete(handles[i]);
            ZyUnregisterFrameSink(0x7000 + quintptr(i), sinks[i].get());
        }
        const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
        state.SetIterationTime(wall);
        if (failed)
            state.SkipWithError("a stream did not start");
        state.counters["cpu_per_stream"] = 100.0 * cpu / streams / (kPlaySeconds + 1);
        state.counters["fps_per_stream"] = frames / wall / streams;
    }
}

void decodeAndDeliver_baseline(benchmark::State& state)
{
    if (!s_server) {
        state.SkipWithError("no RTSP test server");
        return;
    }
    const int streams = int(state.range(0));
    const QString url = QString::fromLatin1(s_server->url("bench:bench"));
    for (auto _ : state) {
        const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
        std::vector<std::unique_ptr<QProcess>> decoders;
        const auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < streams; ++i) {
            decoders.push_back(std::make_unique<QProcess>());
            decoders.back()->start(QStringLiteral("ffmpeg"),
                                   {"-hide_banner", "-nostats", "-loglevel", "error", "-rtsp_transport", "tcp", "-i",
                                    url, "-t", QString::number(kPlaySeconds + 1), "-progress", "pipe:1", "-f", "null", "-"});
        }
        int frames = 0;
        bool failed = false;
        for (auto& decoder : decoders) {
            failed |= !decoder->waitForFinished(60000) || decoder->exitCode() != 0;
            // The last "frame=" line of -progress is the decoder's count.
            const QList<QByteArray> lines = decoder->readAllStandardOutput().split('\n');
            for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
                if (it->startsWith("frame=")) {
                    frames += it->mid(6).trimmed().toInt();
                    break;
                }
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double cpu = cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
        state.SetIterationTime(wall);
        if (failed)
            state.SkipWithError("ffmpeg failed");
        state.counters["cpu_per_stream"] = 100.0 * cpu / streams / (kPlaySeconds + 1);
        // ffmpeg reads kPlaySeconds + 1 of stream time.
        state.counters["fps_per_stream"] = double(frames) / (kPlaySeconds + 1) / streams;
    }
}

BENCHMARK(decodeAndDeliver)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(decodeAndDeliver_baseline)->Arg(1)->Arg(4)->Arg(16)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RtspTestServer server;
    QString why;
    if (server.start({"--codec", "h264", "--size", "1280x720", "--fps", "25"}, "bench", "bench", &why))
        s_server = &server;
    else
        qWarning("%s", qPrintable(why));
    benchmark::RunSpecifiedBenchmarks();
    s_server = nullptr;
    return 0;
}
