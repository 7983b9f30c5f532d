// Player library: the handle contract (checked handles, delete after close,
// detach that waits for callbacks), the test double's scripting and latches,
// frames reaching the registered surface and the software player's streams.

#include "support/BrennixTest.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QImage>
#include <QPainter>

#include "sdk/deruvi/IZyCallback.h"
#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyFrameSink.h"
#include "sdk/durodo/ZyPlayerTestDouble.h"
#include "tests/sdk/Gate.h"
#include "tests/sdk/PlayerProbes.h"

namespace {

using TD = ZyPlayerTestDouble;

const quintptr kWindow = 0x4242;

// Opens a handle on the address; the test closes and deletes it.
void* openPlayer(const char* address, quintptr window = kWindow)
{
    void* handle = nullptr;
    if (ZyPlayerCreate(&handle, window, 0) != 0)
        return nullptr;
    if (ZyPlayerOpen(handle, address, 0) != 0) {
        ZyPlayerClose(handle);
        ZyPlayerDelete(handle);
        return nullptr;
    }
    return handle;
}

void closePlayer(void* handle)
{
    ZyPlayerClose(handle);
    ZyPlayerDelete(handle);
}

} // namespace

class tst_Durodo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(ZyPlayerCountHandles(), 0); }

    void lifeCycleAndCheckedHandles();
    void deletedHandleCalls_data();
    void deletedHandleCalls();
    void scriptedResults();
    void latchesHoldBlockingCalls_data();
    void latchesHoldBlockingCalls();
    void streamEventsFromTestThreads();
    void detachWaitsForCallbackInFlight();
    void detachFromInsideCallback();
    void gettersAndZoom();
    void backendRestored();

    void softwareFramesReachSurface();
    void softwareDetachStopsCallbacks();
    void softwareFailures_data();
    void softwareFailures();
    void softwareDrawsTheHost_data();
    void softwareDrawsTheHost();
    void softwareLosesStream();
    void softwarePauseShowAndZoom();
    void softwareRefresh();
    void sinkUnregisterWaitsForDelivery();
    void talk_data();
    void talk();
    void displayRect_data();
    void displayRect();
};

void tst_Durodo::lifeCycleAndCheckedHandles()
{
    TD player;
    void* handle = nullptr;
    QCOMPARE(ZyPlayerCreate(&handle, kWindow, 0), 0);
    QVERIFY(handle);
    QCOMPARE(player.LiveHandles(), 1);
    QCOMPARE(ZyPlayerStart(handle), int(ZY_PLAYER_E_STATE)); // not open
    QCOMPARE(ZyPlayerOpen(handle, "sim://a?ids=1", 0), 0);
    QCOMPARE(ZyPlayerOpen(handle, "sim://b", 0), int(ZY_PLAYER_E_STATE)); // already open
    QCOMPARE(ZyPlayerSetKey(handle, "1234567890123456", "1234567890123456", "1234567890123456"), 0);
    QCOMPARE(ZyPlayerStart(handle), 0);
    unsigned state = 0;
    QCOMPARE(ZyPlayerGetState(handle, &state), 0);
    QVERIFY(state & ZY_PLAYER_STATE_PLAYING);
    QCOMPARE(ZyPlayerDelete(handle), int(ZY_PLAYER_E_STATE)); // delete only after close
    QCOMPARE(ZyPlayerStop(handle), 0);
    QCOMPARE(ZyPlayerClose(handle), 0);
    // A closed handle can be opened again.
    QCOMPARE(ZyPlayerOpen(handle, "sim://b", 0), 0);
    QCOMPARE(ZyPlayerClose(handle), 0);
    QCOMPARE(ZyPlayerStart(handle), int(ZY_PLAYER_E_STATE)); // closed
    QCOMPARE(ZyPlayerDelete(handle), 0);
    QCOMPARE(player.LiveHandles(), 0);
    QCOMPARE(ZyPlayerDelete(handle), int(ZY_PLAYER_E_HANDLE));

    // A new handle never takes the value of a deleted one.
    void* next = nullptr;
    QCOMPARE(ZyPlayerCreate(&next, kWindow, 0), 0);
    QVERIFY(next != handle);
    QCOMPARE(ZyPlayerGetState(handle, &state), int(ZY_PLAYER_E_HANDLE));
    closePlayer(next);

    QCOMPARE(ZyPlayerCreate(nullptr, kWindow, 0), int(ZY_PLAYER_E_ARGUMENT));
    QCOMPARE(ZyPlayerGetState(reinterpret_cast<void*>(0x1234), &state), int(ZY_PLAYER_E_HANDLE));
    QCOMPARE(ZyPlayerStart(nullptr), int(ZY_PLAYER_E_HANDLE));

    // The log has every call with its thread; keys only compare.
    const std::vector<TD::Record> opens = player.Calls(TD::Open);
    QCOMPARE(opens.size(), size_t(3));
    QCOMPARE(opens[0].address, std::string("sim://a?ids=1"));
    QCOMPARE(opens[0].thread, std::this_thread::get_id());
    QCOMPARE(opens[1].result, int(ZY_PLAYER_E_STATE));
    QVERIFY(player.KeysEqual(handle, "1234567890123456", "1234567890123456", "1234567890123456"));
    QVERIFY(!player.KeysEqual(handle, "1234567890123456", "x", "1234567890123456"));
    const std::vector<TD::Record> deletes = player.Calls(TD::Delete);
    QCOMPARE(deletes.size(), size_t(4));
    QCOMPARE(deletes[0].result, int(ZY_PLAYER_E_STATE));
    QCOMPARE(deletes[2].result, int(ZY_PLAYER_E_HANDLE));
}

void tst_Durodo::deletedHandleCalls_data()
{
    QTest::addColumn<int>("call");
    for (int call : {TD::Open, TD::SetKey, TD::Start, TD::Stop, TD::Close, TD::AttachStream, TD::DetachDraw,
                     TD::ShowPause, TD::Show, TD::Refresh, TD::GetState, TD::GetBitrate, TD::Listen,
                     TD::SetDisplayScale, TD::EnableShowSmart, TD::Zoom})
        QTest::newRow(TD::CallName(TD::Call(call))) << call;
}

void tst_Durodo::deletedHandleCalls()
{
    QFETCH(int, call);
    TD player;
    void* handle = nullptr;
    QCOMPARE(ZyPlayerCreate(&handle, kWindow, 0), 0);
    QCOMPARE(ZyPlayerDelete(handle), 0);
    IZyCallback callback;
    unsigned value = 0;
    ZyZoomArea area;
    int result = 0;
    switch (call) {
    case TD::Open: result = ZyPlayerOpen(handle, "sim://a", 0); break;
    case TD::SetKey: result = ZyPlayerSetKey(handle, "k", "k", "k"); break;
    case TD::Start: result = ZyPlayerStart(handle); break;
    case TD::Stop: result = ZyPlayerStop(handle); break;
    case TD::Close: result = ZyPlayerClose(handle); break;
    case TD::AttachStream: result = ZyPlayerAttachStream(handle, &callback, &IZyCallback::OnSignal); break;
    case TD::DetachDraw: result = ZyPlayerDetachDraw(handle, &callback, &IZyCallback::OnSignal); break;
    case TD::ShowPause: result = ZyPlayerShowPause(handle, kWindow, 1); break;
    case TD::Show: result = ZyPlayerShow(handle, 1); break;
    case TD::Refresh: result = ZyPlayerRefresh(handle, kWindow, 0); break;
    case TD::GetState: result = ZyPlayerGetState(handle, &value); break;
    case TD::GetBitrate: result = ZyPlayerGetBitrate(handle, &value); break;
    case TD::Listen: result = ZyPlayerListen(handle, 1); break;
    case TD::SetDisplayScale: result = ZyPlayerSetDisplayScale(handle, 1, 16.0f / 9); break;
    case TD::EnableShowSmart: result = ZyPlayerEnableShowSmart(handle, 1); break;
    case TD::Zoom: result = ZyPlayerZoom(handle, &area); break;
    }
    QCOMPARE(result, int(ZY_PLAYER_E_HANDLE));
    const std::vector<TD::Record> calls = player.Calls(TD::Call(call));
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].result, int(ZY_PLAYER_E_HANDLE));
    QCOMPARE(calls[0].handle, handle);
}

void tst_Durodo::scriptedResults()
{
    TD player;
    player.SetResult(TD::Open, -77);
    player.SetResult(TD::Open, "sim://good", 0); // the address wins
    player.SetResult(TD::Start, "sim://refused", int(ZY_PLAYER_E_LOGIN));
    void* handle = nullptr;
    QCOMPARE(ZyPlayerCreate(&handle, kWindow, 0), 0);
    QCOMPARE(ZyPlayerOpen(handle, "sim://other", 0), -77);
    QCOMPARE(ZyPlayerOpen(handle, "sim://good", 0), 0);
    QCOMPARE(ZyPlayerStart(handle), 0);
    ZyPlayerClose(handle);
    QCOMPARE(ZyPlayerOpen(handle, "sim://refused", 0), -77);
    player.SetResult(TD::Open, 0);
    QCOMPARE(ZyPlayerOpen(handle, "sim://refused", 0), 0);
    QCOMPARE(ZyPlayerStart(handle), int(ZY_PLAYER_E_LOGIN));
    unsigned state = 0;
    ZyPlayerGetState(handle, &state);
    QVERIFY(!(state & ZY_PLAYER_STATE_PLAYING)); // a failed start does not play
    closePlayer(handle);

    player.SetResult(TD::Create, -9);
    void* none = reinterpret_cast<void*>(1);
    QCOMPARE(ZyPlayerCreate(&none, kWindow, 0), -9);
    QVERIFY(none == nullptr);
    QCOMPARE(player.LiveHandles(), 0);
    player.ClearResults();
    QCOMPARE(ZyPlayerCreate(&none, kWindow, 0), 0);
    closePlayer(none);
}

void tst_Durodo::latchesHoldBlockingCalls_data()
{
    QTest::addColumn<int>("call");
    QTest::newRow("start") << int(TD::Start);
    QTest::newRow("stop") << int(TD::Stop);
    QTest::newRow("talk start") << int(TD::TalkStart);
    QTest::newRow("talk stop") << int(TD::TalkStop);
}

void tst_Durodo::latchesHoldBlockingCalls()
{
    QFETCH(int, call);
    TD player;
    void* handle = openPlayer("sim://cam");
    QVERIFY(handle);
    if (call == TD::Stop)
        QCOMPARE(ZyPlayerStart(handle), 0);
    player.Hold(TD::Call(call));
    player.SetResult(TD::Call(call), -31);
    std::atomic<bool> returned{false};
    std::atomic<int> result{0};
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        switch (call) {
        case TD::Start: result = ZyPlayerStart(handle); break;
        case TD::Stop: result = ZyPlayerStop(handle); break;
        case TD::TalkStart: result = ZyTalkStart("sim://cam", "k1", "k2", "k3"); break;
        case TD::TalkStop: result = ZyTalkStop("sim://cam"); break;
        }
        returned = true;
    });
    QVERIFY(player.WaitBlocked(TD::Call(call)));
    QTest::qWait(30);
    QVERIFY(!returned);
    QCOMPARE(player.BlockedCount(TD::Call(call)), 1);
    player.Release(TD::Call(call));
    worker.join();
    QVERIFY(returned);
    QCOMPARE(result.load(), -31);
    const std::vector<TD::Record> calls = player.Calls(TD::Call(call));
    QCOMPARE(calls.back().thread, workerId);
    if (call == TD::TalkStart)
        QVERIFY(player.TalkKeysEqual("sim://cam", "k1", "k2", "k3"));
    closePlayer(handle);
}

void tst_Durodo::streamEventsFromTestThreads()
{
    TD player;
    void* handle = openPlayer("sim://cam");
    Events events;
    IZyCallback stream(&events, Events::streamProc);
    QCOMPARE(ZyPlayerAttachStream(handle, &stream, &IZyCallback::OnSignal), 0);
    QCOMPARE(ZyPlayerAttachStream(handle, &stream, &IZyCallback::OnSignal), int(ZY_PLAYER_E_ARGUMENT));
    ZyStreamInfo login;
    login.errorCode = ZY_PLAYER_E_LOGIN;
    ZyStreamInfo none;
    std::thread::id fired;
    int reached = -1;
    // Checked on the test's thread once the firing thread is done.
    std::thread test([&] {
        fired = std::this_thread::get_id();
        reached = player.FireStream(handle, ZY_STREAM_PLAYING, 1, nullptr);
        player.FireStream(handle, ZY_STREAM_LOGIN_FAILED, 1, &login);
        player.FireStream(handle, ZY_STREAM_DEVICE_OFFLINE, 1, &none);
        player.FireStream(handle, ZY_STREAM_DEVICE_OFFLINE, 1, nullptr);
    });
    test.join();
    QCOMPARE(reached, 1);
    QCOMPARE(events.codes, (std::vector<unsigned>{0x844, 0x1005, 0x1006, 0x1006}));
    QCOMPARE(events.errors, (std::vector<int>{-1, int(ZY_PLAYER_E_LOGIN), 0, -1}));
    QCOMPARE(events.threads.front(), fired);
    QCOMPARE(ZyPlayerDetachStream(handle, &stream, &IZyCallback::OnSignal), 0);
    QCOMPARE(ZyPlayerDetachStream(handle, &stream, &IZyCallback::OnSignal), int(ZY_PLAYER_E_ARGUMENT));
    QCOMPARE(player.FireStream(handle, ZY_STREAM_PLAYING, 1, nullptr), 0);
    closePlayer(handle);
    QCOMPARE(player.FireStream(handle, ZY_STREAM_PLAYING, 1, nullptr), int(ZY_PLAYER_E_HANDLE));
}

void tst_Durodo::detachWaitsForCallbackInFlight()
{
    TD player;
    void* handle = openPlayer("sim://cam");
    Events events;
    Gate inside, leave;
    events.during = [&] {
        inside.open();
        leave.wait();
    };
    IZyCallback draw(&events, Events::drawProc);
    QCOMPARE(ZyPlayerAttachDraw(handle, &draw, &IZyCallback::OnSignal), 0);
    std::thread playerThread([&] { player.FireDraw(handle); });
    inside.wait();
    // The GUI thread holds the cell's mutex across the detach; the callback
    // does not need it, so the detach only waits for the callback to end.
    std::mutex cellMutex;
    std::atomic<bool> detached{false};
    std::thread gui([&] {
        std::lock_guard<std::mutex> lock(cellMutex);
        ZyPlayerDetachDraw(handle, &draw, &IZyCallback::OnSignal);
        detached = true;
    });
    QTest::qWait(50);
    QVERIFY(!detached);
    QCOMPARE(events.running.load(), 1);
    leave.open();
    gui.join();
    playerThread.join();
    QCOMPARE(events.running.load(), 0);
    QCOMPARE(events.draws.load(), 1);
    // None starts afterwards.
    QCOMPARE(player.FireDraw(handle), 0);
    QCOMPARE(events.draws.load(), 1);
    closePlayer(handle);
}

void tst_Durodo::detachFromInsideCallback()
{
    TD player;
    void* handle = openPlayer("sim://cam");
    Events events;
    IZyCallback stream(&events, Events::streamProc);
    std::atomic<int> detached{-1};
    events.during = [&] { detached = ZyPlayerDetachStream(handle, &stream, &IZyCallback::OnSignal); };
    ZyPlayerAttachStream(handle, &stream, &IZyCallback::OnSignal);
    std::thread test([&] { player.FireStream(handle, ZY_STREAM_DEVICE_OFFLINE, 0, nullptr); });
    test.join(); // no deadlock
    QCOMPARE(detached.load(), 0);
    QCOMPARE(player.FireStream(handle, ZY_STREAM_DEVICE_OFFLINE, 0, nullptr), 0);
    QCOMPARE(events.codesSeen().size(), size_t(1));
    closePlayer(handle);
}

void tst_Durodo::gettersAndZoom()
{
    TD player;
    void* handle = openPlayer("sim://cam");
    player.SetBitrate(2048);
    player.SetStateBits(ZY_PLAYER_STATE_PAUSED);
    unsigned value = 0;
    QCOMPARE(ZyPlayerGetBitrate(handle, &value), 0);
    QCOMPARE(value, 2048u);
    QCOMPARE(ZyPlayerGetState(handle, &value), 0);
    QVERIFY(value & ZY_PLAYER_STATE_PAUSED);
    QCOMPARE(ZyPlayerGetBitrate(handle, nullptr), int(ZY_PLAYER_E_ARGUMENT));
    QCOMPARE(ZyPlayerRefresh(handle, kWindow, 0), 0);
    player.SetRefreshResult(-1);
    QCOMPARE(ZyPlayerRefresh(handle, kWindow, 0), -1);

    ZyZoomArea area;
    QVERIFY(!player.GetLastZoom(handle, &area));
    ZyZoomCalcuZoom(&area, 0, 0, 639, 479, QPoint(15, 11), QPoint(624, 467));
    QCOMPARE(ZyPlayerZoom(handle, &area), 0);
    ZyZoomArea seen;
    QVERIFY(player.GetLastZoom(handle, &seen));
    QCOMPARE(seen.left, area.left);
    QCOMPARE(seen.bottom, area.bottom);
    ZyZoomArea bad;
    bad.left = 0.8f;
    bad.right = 0.2f;
    QCOMPARE(ZyPlayerZoom(handle, &bad), int(ZY_PLAYER_E_ARGUMENT));
    QVERIFY(player.GetLastZoom(handle, &seen)); // unchanged by the refused one
    QCOMPARE(ZyPlayerZoom(handle, nullptr), 0);
    QVERIFY(!player.GetLastZoom(handle, &seen));

    QCOMPARE(ZyPlayerSetDisplayScale(handle, 1, 16.0f / 9), 0);
    QCOMPARE(ZyPlayerSetDisplayScale(handle, 3, 1.0f), int(ZY_PLAYER_E_ARGUMENT));
    QCOMPARE(ZyPlayerSetDisplayScale(handle, 1, 0.0f), int(ZY_PLAYER_E_ARGUMENT));
    const std::vector<TD::Record> scale = player.Calls(TD::SetDisplayScale);
    QCOMPARE(scale.size(), size_t(3));
    QCOMPARE(scale[0].argument, 1);
    closePlayer(handle);
}

void tst_Durodo::backendRestored()
{
    QCOMPARE(ZyPlayerGetBackend(), ZY_BACKEND_SOFTWARE);
    auto player = std::make_unique<TD>();
    QCOMPARE(ZyPlayerGetBackend(), ZY_BACKEND_TEST_DOUBLE);
    player->Hold(TD::Start);
    void* handle = openPlayer("sim://cam");
    std::atomic<int> result{1};
    std::thread worker([&] { result = ZyPlayerStart(handle); });
    QVERIFY(player->WaitBlocked(TD::Start));
    // A double that goes away releases what it holds; its handles live on.
    player.reset();
    worker.join();
    QCOMPARE(result.load(), 0);
    QCOMPARE(ZyPlayerGetBackend(), ZY_BACKEND_SOFTWARE);
    closePlayer(handle);
    QCOMPARE(ZyPlayerSetBackend(ZyPlayerBackend(7)), int(ZY_PLAYER_E_ARGUMENT));
}

void tst_Durodo::softwareFramesReachSurface()
{
    Sink sink;
    QCOMPARE(ZyRegisterFrameSink(kWindow, &sink), 0);
    void* handle = openPlayer("sim://Front%20door?ids=2&fps=50&size=320x180");
    QVERIFY(handle);
    Events events;
    IZyCallback stream(&events, Events::streamProc);
    IZyCallback draw(&events, Events::drawProc);
    ZyPlayerAttachStream(handle, &stream, &IZyCallback::OnSignal);
    ZyPlayerAttachDraw(handle, &draw, &IZyCallback::OnSignal);
    ZyPlayerSetDisplayScale(handle, 1, 4.0f / 3);
    QCOMPARE(ZyPlayerStart(handle), 0);
    QTRY_VERIFY(sink.frames >= 5);
    QTRY_VERIFY(!events.codesSeen().empty());
    QCOMPARE(events.codesSeen().front(), unsigned(ZY_STREAM_PLAYING));

    const QImage frame = sink.lastFrame();
    QCOMPARE(frame.size(), QSize(320, 180));
    QCOMPARE(frame.pixelColor(1, 1), QColor(Qt::red)); // painted by the draw callback
    const ZyFrameInfo info = sink.info();
    QCOMPARE(info.stream, 2);
    QCOMPARE(info.window, kWindow);
    QCOMPARE(info.player, handle);
    QCOMPARE(info.displayMode, 1);
    QVERIFY(events.draws >= 5);
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        QVERIFY(sink.threads.front() != std::this_thread::get_id()); // a player thread
    }
    // The bar moves: a later frame differs.
    QTRY_VERIFY(sink.lastFrame() != frame);
    unsigned bitrate = 0;
    QCOMPARE(ZyPlayerGetBitrate(handle, &bitrate), 0);
    QVERIFY(bitrate > 0);

    QCOMPARE(ZyPlayerStop(handle), 0);
    const int stopped = sink.frames;
    QTest::qWait(60);
    QCOMPARE(sink.frames.load(), stopped); // nothing drawn after the stop returned
    QCOMPARE(ZyPlayerGetBitrate(handle, &bitrate), 0);
    QCOMPARE(bitrate, 0u);
    ZyPlayerDetachDraw(handle, &draw, &IZyCallback::OnSignal);
    ZyPlayerDetachStream(handle, &stream, &IZyCallback::OnSignal);
    closePlayer(handle);
    QCOMPARE(ZyUnregisterFrameSink(kWindow, &sink), 0);
    QCOMPARE(ZyUnregisterFrameSink(kWindow, &sink), int(ZY_PLAYER_E_STATE));
}

void tst_Durodo::softwareDetachStopsCallbacks()
{
    void* handle = openPlayer("sim://cam?fps=60&size=64x36");
    Events events;
    events.during = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    IZyCallback draw(&events, Events::drawProc);
    ZyPlayerAttachDraw(handle, &draw, &IZyCallback::OnSignal);
    QCOMPARE(ZyPlayerStart(handle), 0);
    for (int round = 0; round < 5; ++round) {
        QTRY_VERIFY(events.draws > round * 2);
        QCOMPARE(ZyPlayerDetachDraw(handle, &draw, &IZyCallback::OnSignal), 0);
        QCOMPARE(events.running.load(), 0);
        const int seen = events.draws;
        QTest::qWait(40);
        QCOMPARE(events.draws.load(), seen);
        ZyPlayerAttachDraw(handle, &draw, &IZyCallback::OnSignal);
    }
    // Closing a playing handle stops it; then it can go.
    closePlayer(handle);
    QCOMPARE(ZyPlayerGetState(handle, nullptr), int(ZY_PLAYER_E_HANDLE));
}

void tst_Durodo::softwareFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("openResult");
    QTest::addColumn<int>("startResult");
    QTest::addColumn<unsigned>("event");
    QTest::addColumn<int>("error");
    QTest::newRow("login") << "sim://door?fail=login" << 0 << int(ZY_PLAYER_E_LOGIN)
                           << unsigned(ZY_STREAM_LOGIN_FAILED) << int(ZY_PLAYER_E_LOGIN);
    QTest::newRow("offline") << "sim://door?fail=offline" << 0 << 0 << unsigned(ZY_STREAM_DEVICE_OFFLINE)
                             << int(ZY_PLAYER_E_OFFLINE);
    QTest::newRow("scheme no player plays") << "ftp://10.0.0.1/live" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("bad fps") << "sim://door?fps=0" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("bad size") << "sim://door?size=huge" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("no name") << "sim://?ids=1" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("unknown failure") << "sim://door?fail=maybe" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    // "?" ends the authority: "alice:pa" is no host with a port.
    QTest::newRow("password holding a question mark") << "sim://alice:pa?ss@Door" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("password holding a hash") << "sim://alice:pa#ss@Door" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("port that is no number") << "sim://Door:x1" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
    QTest::newRow("user part only") << "sim://alice:secret@?ids=1" << int(ZY_PLAYER_E_ADDRESS) << 0 << 0u << 0;
}

void tst_Durodo::softwareDrawsTheHost_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("user and password") << "sim://alice:secret@Door?size=64x36";
    QTest::newRow("empty user part") << "sim://@Door?size=64x36";
    QTest::newRow("port") << "sim://Door:554?size=64x36";
    QTest::newRow("path") << "sim://Door/alice:secret?size=64x36";
    QTest::newRow("fragment") << "sim://Door?size=64x36#alice:secret";
    QTest::newRow("percent-encoded") << "sim://%44oor?size=64x36";
}

void tst_Durodo::softwareDrawsTheHost()
{
    // The picture's colour follows the name it draws: an address drawing
    // anything but "Door" shows another colour than plain "sim://Door".
    QFETCH(QString, address);
    const auto commonColour = [](const QByteArray& source) {
        Sink sink;
        ZyRegisterFrameSink(kWindow, &sink);
        void* handle = openPlayer(source.constData());
        QColor colour;
        if (handle && ZyPlayerStart(handle) == 0 && QTest::qWaitFor([&] { return sink.frames > 0; })) {
            const QImage frame = sink.lastFrame();
            QHash<QRgb, int> counts;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x)
                    ++counts[frame.pixel(x, y)];
            }
            const auto most = std::max_element(counts.cbegin(), counts.cend());
            colour = QColor(most.key());
        }
        if (handle)
            closePlayer(handle);
        ZyUnregisterFrameSink(kWindow, &sink);
        return colour;
    };
    const QColor expected = commonColour("sim://Door?size=64x36");
    QVERIFY(expected.isValid());
    QCOMPARE(commonColour(address.toUtf8()), expected);
    QVERIFY(commonColour("sim://Doors?size=64x36") != expected || commonColour("sim://Gate?size=64x36") != expected);
}

void tst_Durodo::softwareFailures()
{
    QFETCH(QString, address);
    QFETCH(int, openResult);
    QFETCH(int, startResult);
    QFETCH(unsigned, event);
    QFETCH(int, error);
    Sink sink;
    ZyRegisterFrameSink(kWindow, &sink);
    void* handle = nullptr;
    QCOMPARE(ZyPlayerCreate(&handle, kWindow, 0), 0);
    QCOMPARE(ZyPlayerOpen(handle, address.toUtf8().constData(), 0), openResult);
    if (openResult == 0) {
        Events events;
        IZyCallback stream(&events, Events::streamProc);
        ZyPlayerAttachStream(handle, &stream, &IZyCallback::OnSignal);
        QCOMPARE(ZyPlayerStart(handle), startResult);
        QTRY_VERIFY(!events.codesSeen().empty());
        {
            std::lock_guard<std::mutex> lock(events.mutex);
            QCOMPARE(events.codes.front(), event);
            QCOMPARE(events.errors.front(), error);
            QVERIFY(events.threads.front() != std::this_thread::get_id());
        }
        QTest::qWait(80);
        QCOMPARE(sink.frames.load(), 0); // a failed device shows no picture
        ZyPlayerDetachStream(handle, &stream, &IZyCallback::OnSignal);
    }
    closePlayer(handle);
    ZyUnregisterFrameSink(kWindow, &sink);
}

void tst_Durodo::softwareLosesStream()
{
    Sink sink;
    ZyRegisterFrameSink(kWindow, &sink);
    void* handle = openPlayer("sim://door?lose=1&fps=25&size=64x36");
    QCOMPARE(ZyPlayerStart(handle), 0);
    QTRY_VERIFY(sink.frames > 0);
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        const int before = sink.frames;
        QTest::qWait(150);
        return sink.frames == before;
    }(), 3000);
    unsigned bitrate = 1;
    ZyPlayerGetBitrate(handle, &bitrate);
    QCOMPARE(bitrate, 0u);
    QVERIFY(sink.frames <= 30); // about a second at 25 frames a second
    closePlayer(handle);
    ZyUnregisterFrameSink(kWindow, &sink);
}

void tst_Durodo::softwarePauseShowAndZoom()
{
    Sink sink;
    ZyRegisterFrameSink(kWindow, &sink);
    void* handle = openPlayer("sim://door?fps=50&size=200x100");
    QCOMPARE(ZyPlayerStart(handle), 0);
    QTRY_VERIFY(sink.frames > 2);

    QCOMPARE(ZyPlayerShowPause(handle, kWindow, 1), 0);
    unsigned state = 0;
    ZyPlayerGetState(handle, &state);
    QVERIFY(state & ZY_PLAYER_STATE_PAUSED);
    QTest::qWait(40);
    int held = sink.frames;
    QTest::qWait(80);
    QCOMPARE(sink.frames.load(), held);
    QCOMPARE(ZyPlayerShowPause(handle, kWindow, 0), 0);
    ZyPlayerGetState(handle, &state);
    QVERIFY(!(state & ZY_PLAYER_STATE_PAUSED));
    QTRY_VERIFY(sink.frames > held);

    QCOMPARE(ZyPlayerShow(handle, 0), 0);
    QTest::qWait(40);
    held = sink.frames;
    QTest::qWait(80);
    QCOMPARE(sink.frames.load(), held);
    ZyPlayerShow(handle, 1);
    QTRY_VERIFY(sink.frames > held);

    // Zoomed into the top-left corner, one grid cell fills much more of the
    // picture: the top-left pixel rows are all background.
    ZyZoomArea area;
    area.right = 0.05f;
    area.bottom = 0.05f;
    QCOMPARE(ZyPlayerZoom(handle, &area), 0);
    QTest::qWait(60);
    held = sink.frames;
    QTRY_VERIFY(sink.frames > held + 1);
    const QImage zoomed = sink.lastFrame();
    QCOMPARE(zoomed.size(), QSize(200, 100));
    int distinct = 0;
    const QRgb corner = zoomed.pixel(50, 50);
    for (int x = 0; x < 200; x += 7)
        distinct += zoomed.pixel(x, 50) != corner;
    QVERIFY2(distinct < 10, "a zoomed picture is mostly one cell");
    closePlayer(handle);
    ZyUnregisterFrameSink(kWindow, &sink);
}

void tst_Durodo::softwareRefresh()
{
    Sink sink;
    ZyRegisterFrameSink(kWindow, &sink);
    void* handle = openPlayer("sim://door?fps=20&size=64x36");
    QCOMPARE(ZyPlayerRefresh(handle, kWindow, 0), int(ZY_PLAYER_E_NOPICTURE));
    QCOMPARE(ZyPlayerStart(handle), 0);
    QTRY_VERIFY(sink.frames > 0);
    ZyPlayerStop(handle);
    const int frames = sink.frames;
    QCOMPARE(ZyPlayerRefresh(handle, kWindow, 0), 0);
    QCOMPARE(sink.frames.load(), frames + 1);
    {
        std::lock_guard<std::mutex> lock(sink.mutex);
        QCOMPARE(sink.threads.back(), std::this_thread::get_id()); // refreshed on the caller's thread
    }
    ZyUnregisterFrameSink(kWindow, &sink);
    QCOMPARE(ZyPlayerRefresh(handle, kWindow, 0), int(ZY_PLAYER_E_NOPICTURE)); // no surface
    closePlayer(handle);
}

void tst_Durodo::sinkUnregisterWaitsForDelivery()
{
    Sink sink;
    sink.slow = true;
    ZyRegisterFrameSink(kWindow, &sink);
    void* handle = openPlayer("sim://door?fps=60&size=64x36");
    QCOMPARE(ZyPlayerStart(handle), 0);
    for (int round = 0; round < 5; ++round) {
        QTRY_VERIFY(sink.frames > round);
        QCOMPARE(ZyUnregisterFrameSink(kWindow, &sink), 0);
        QCOMPARE(sink.inside.load(), 0); // nothing in flight once it returned
        const int frames = sink.frames;
        QTest::qWait(40);
        QCOMPARE(sink.frames.load(), frames);
        QCOMPARE(ZyRegisterFrameSink(kWindow, &sink), 0);
    }
    // Replacing the sink moves the frames to the new one.
    Sink other;
    QCOMPARE(ZyRegisterFrameSink(kWindow, &other), 0);
    const int frames = sink.frames;
    QTRY_VERIFY(other.frames > 0);
    QCOMPARE(sink.frames.load(), frames);
    QCOMPARE(ZyUnregisterFrameSink(kWindow, &sink), int(ZY_PLAYER_E_STATE));
    QCOMPARE(ZyUnregisterFrameSink(kWindow, &other), 0);
    closePlayer(handle);
    QCOMPARE(ZyRegisterFrameSink(0, &sink), int(ZY_PLAYER_E_ARGUMENT));
}

void tst_Durodo::talk_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::newRow("plays") << "sim://door?ids=1" << 0 << 0;
    QTest::newRow("login refused") << "sim://door?fail=login" << int(ZY_PLAYER_E_LOGIN) << 0;
    QTest::newRow("offline") << "sim://door?fail=offline" << int(ZY_PLAYER_E_OFFLINE) << 0;
    QTest::newRow("camera address") << "rtsp://host/talk" << int(ZY_PLAYER_E_UNSUPPORTED) << int(ZY_PLAYER_E_UNSUPPORTED);
    QTest::newRow("camera file") << "/recordings/door.mp4" << int(ZY_PLAYER_E_UNSUPPORTED) << int(ZY_PLAYER_E_UNSUPPORTED);
    QTest::newRow("other scheme") << "ftp://host/talk" << int(ZY_PLAYER_E_ADDRESS) << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("empty") << "" << int(ZY_PLAYER_E_ARGUMENT) << int(ZY_PLAYER_E_ARGUMENT);
}

void tst_Durodo::talk()
{
    QFETCH(QString, address);
    QFETCH(int, start);
    QFETCH(int, stop);
    const QByteArray text = address.toUtf8();
    int started = 1, stopped = 1;
    // The talk worker's thread, not the GUI thread.
    std::thread worker([&] {
        started = ZyTalkStart(text.constData(), "k", "k", "k");
        stopped = ZyTalkStop(text.constData());
    });
    worker.join();
    QCOMPARE(started, start);
    QCOMPARE(stopped, stop);
    QCOMPARE(ZyTalkStart(nullptr, "k", "k", "k"), int(ZY_PLAYER_E_ARGUMENT));
}

void tst_Durodo::displayRect_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("fill") << 0 << 1.0f << QSize(1280, 720) << QRect(0, 0, 400, 400) << QRect(0, 0, 400, 400);
    QTest::newRow("16:9 in a square") << 1 << 16.0f / 9 << QSize(640, 480) << QRect(0, 0, 320, 320)
                                      << QRect(0, 70, 320, 180);
    QTest::newRow("4:3 in a wide one") << 1 << 4.0f / 3 << QSize(1280, 720) << QRect(10, 0, 800, 300)
                                       << QRect(210, 0, 400, 300);
    QTest::newRow("picture's own") << 2 << 1.0f << QSize(1280, 720) << QRect(0, 0, 320, 320)
                                   << QRect(0, 70, 320, 180);
}

void tst_Durodo::displayRect()
{
    QFETCH(int, mode);
    QFETCH(float, ratio);
    QFETCH(QSize, picture);
    QFETCH(QRect, target);
    QFETCH(QRect, expected);
    ZyFrameInfo info;
    info.displayMode = mode;
    info.displayRatio = ratio;
    QCOMPARE(ZyFrameDisplayRect(info, picture, target), expected);
}

BRENNIX_TEST_MAIN_QAPP(tst_Durodo)
#include "tst_durodo.moc"
