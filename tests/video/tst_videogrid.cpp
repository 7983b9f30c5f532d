#include "support/BrennixTest.h"

#include "LiveFixtures.h"
#include "VideoPanelFixtures.h"

#include "foundation/VADEvuzore.h"
#include "sdk/durodo/DuRodo.h"
#include "video/GridToolBar.h"
#include "video/GridView.h"

#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QTranslator>

#include <memory>
#include <thread>

using namespace DURID;
using namespace LiveFixtures;

namespace {

const std::string kA = "sim://gate?ids=1";
const std::string kB = "sim://yard?ids=1";

// A cell of a 2 x 2 live-view panel with the test double behind it.
struct Live
{
    Live() : host(PreviewGrid4) { cell = host.cell(0); }
    ~Live() { player.Release(TD::Start); }
    // Plays address and waits until the start has been handled.
    void playAndBind(const std::string& address)
    {
        cell->PlayLive(address);
        QTRY_VERIFY(cell->GetPlayer() && cell->GetUrl() == address);
    }
    TD player;
    LiveHost<> host;
    VideoGrid* cell;
};

bool onWorker(const TD& player, TD::Call call)
{
    const std::vector<TD::Record> calls = player.Calls(call);
    return !calls.empty() && calls.back().thread != std::this_thread::get_id();
}

} // namespace

class tst_VideoGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void createsLiveCells();
    void playAndStop();
    void failedStartsCanBeRetried_data();
    void failedStartsCanBeRetried();
    void requestsWhileBusy_data();
    void requestsWhileBusy();
    void sameAddressPlaysOnce();
    void destroyDuringStart_data();
    void destroyDuringStart();
    void teardownDeletesEveryHandle();
    void videoLostAfterTenSeconds();
    void streamEvents_data();
    void streamEvents();
    void staleStreamEventIgnored();
    void automaticStream();
    void switchStream_data();
    void switchStream();
    void disabledRecordStops();
    void changedRecordRestarts();
    void stopReportedForTheChannelThatPlayed_data();
    void stopReportedForTheChannelThatPlayed();
    void stopVideoClosesOnce();
    void outerHandleStaysTheClients();
    void listenNeedsHandle();
    void hiddenCellHidesThePicture();
    void accessKeys_data();
    void accessKeys();
    void secretsStayOutOfLogs_data();
    void secretsStayOutOfLogs();
    void playFile();
    void toolBarSlidesIn();
    void softwarePlayerMoves();

private:
    QTranslator m_translator;
};

void tst_VideoGrid::initTestCase()
{
    // The error texts are translated once, on first use: the catalogue goes in first.
    const QString file = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Languages/English.qm");
    QVERIFY2(m_translator.load(file), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_VideoGrid::createsLiveCells()
{
    TD player;
    LiveHost<> host(PreviewGrid9);
    QCOMPARE(host.panel->GridCount(), 9);
    for (VideoPanelGrid* grid : host.panel->GetAllViews())
        QVERIFY(qobject_cast<VideoGrid*>(grid));
    QVERIFY(host.cell(0)->GetPlayView());
    QVERIFY(host.panel->GetPlayerWnd(0) != host.panel->GetPlayerWnd(1));
}

void tst_VideoGrid::playAndStop()
{
    Live live;
    QSignalSpy status(live.host.panel, &VideoDisplayPanel::signalPlayStatusChanged);
    live.playAndBind(kA);
    void* handle = live.cell->GetPlayer();
    QVERIFY(onWorker(live.player, TD::Start));
    QCOMPARE(callsOn(live.player, TD::SetDisplayScale, handle), 1);
    QCOMPARE(callsOn(live.player, TD::EnableShowSmart, handle), 1);
    QCOMPARE(callsOn(live.player, TD::AttachStream, handle), 1);
    QCOMPARE(callsOn(live.player, TD::AttachDraw, handle), 1);
    QVERIFY(live.cell->GetBinded());
    QVERIFY(live.cell->GetState() & GridBound);
    QVERIFY(!live.cell->IsPlaying());

    // The first picture makes it playing and hands the surface to the pictures.
    QCOMPARE(live.player.FireDraw(handle), 1);
    QVERIFY(live.cell->IsPlaying());
    QTRY_VERIFY(live.cell->IsAntiBlinking());

    live.cell->StopPlay();
    QTRY_COMPARE(live.player.LiveHandles(), 0);
    QVERIFY(onWorker(live.player, TD::Stop));
    QCOMPARE(callsOn(live.player, TD::DetachDraw, handle), 1);
    QCOMPARE(callsOn(live.player, TD::Close, handle), 1);
    QCOMPARE(live.cell->GetPlayer(), nullptr);
    QCOMPARE(live.cell->GetUrl(), std::string());
    QVERIFY(!live.cell->IsPlaying());
    QVERIFY(!live.cell->GetBinded());
    QTRY_VERIFY(!status.isEmpty());
    QCOMPARE(status.last().at(2).toInt(), int(PlayStatusStopped));
}

void tst_VideoGrid::failedStartsCanBeRetried_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");

    QTest::newRow("create") << int(TD::Create) << int(ZY_PLAYER_E_ARGUMENT) << "Unknown" << int(PlayStatusFailed);
    QTest::newRow("open") << int(TD::Open) << int(ZY_PLAYER_E_ADDRESS) << "Unknown" << int(PlayStatusFailed);
    QTest::newRow("start: login refused") << int(TD::Start) << int(ZY_PLAYER_E_LOGIN) << "Device login failed"
                                          << int(PlayStatusLoginFailed);
    QTest::newRow("start: offline") << int(TD::Start) << int(ZY_PLAYER_E_OFFLINE) << "Device offline"
                                    << int(PlayStatusOffline);
}

void tst_VideoGrid::failedStartsCanBeRetried()
{
    QFETCH(int, call);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, status);

    Live live;
    QSignalSpy statuses(live.host.panel, &VideoDisplayPanel::signalPlayStatusChanged);
    live.player.SetResult(TD::Call(call), code);
    playRecord(live.cell, kA);
    QTRY_COMPARE(live.cell->GetErr(), code);
    QTRY_COMPARE(live.player.LiveHandles(), 0);
    QCOMPARE(live.player.CountCalls(TD::Delete), call == TD::Create ? 0 : 1);
    QCOMPARE(QString::fromUtf8(live.cell->GetErrMsg().GetText()), text);
    QCOMPARE(live.cell->GetPlayer(), nullptr);
    QVERIFY(!statuses.isEmpty());
    QCOMPARE(statuses.last().at(2).toInt(), status);
    QCOMPARE(statuses.last().at(0).toUInt(), 7u);
    QCOMPARE(statuses.last().at(1).toUInt(), 3u);

    // The device is back: asking again for the same address plays it.
    live.player.ClearResults();
    live.cell->OnRefresh(true);
    QTRY_VERIFY(live.cell->GetPlayer() && live.cell->GetUrl() == kA);
    QCOMPARE(live.cell->GetErr(), 0);
}

void tst_VideoGrid::requestsWhileBusy_data()
{
    QTest::addColumn<bool>("holdStart");
    QTest::addColumn<bool>("pictureFirst");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("plays");
    QTest::addColumn<QStringList>("opens");

    const QString a = QString::fromStdString(kA), b = QString::fromStdString(kB);
    QTest::newRow("another address while playing") << false << true << "play b" << b << QStringList{a, b};
    // No picture yet: the handle is still stopped and deleted first.
    QTest::newRow("another address before the first picture") << false << false << "play b" << b << QStringList{a, b};
    QTest::newRow("another address while the start blocks") << true << false << "play b" << b << QStringList{a, b};
    QTest::newRow("the same address while the start blocks") << true << false << "play a" << a << QStringList{a};
    QTest::newRow("a stop while the start blocks") << true << false << "stop" << QString() << QStringList{a};
}

void tst_VideoGrid::requestsWhileBusy()
{
    QFETCH(bool, holdStart);
    QFETCH(bool, pictureFirst);
    QFETCH(QString, then);
    QFETCH(QString, plays);
    QFETCH(QStringList, opens);

    Live live;
    if (holdStart) {
        live.player.Hold(TD::Start);
        live.cell->PlayLive(kA);
        QVERIFY(live.player.WaitBlocked(TD::Start));
    } else {
        live.playAndBind(kA);
        if (pictureFirst)
            live.player.FireDraw(live.cell->GetPlayer());
    }
    if (then == QLatin1String("play b"))
        live.cell->PlayLive(kB);
    else if (then == QLatin1String("play a"))
        live.cell->PlayLive(kA);
    else
        live.cell->StopPlay();
    live.player.Release(TD::Start);

    if (plays.isEmpty()) {
        QTRY_COMPARE(live.player.LiveHandles(), 0);
        QCOMPARE(live.cell->GetPlayer(), nullptr);
    } else {
        QTRY_VERIFY(live.cell->GetPlayer() && live.cell->GetUrl() == plays.toStdString());
        QTRY_COMPARE(live.player.LiveHandles(), 1);
    }
    QCOMPARE(opened(live.player), opens);
    // Never two handles on one surface at once.
    QCOMPARE(mostAlive(live.player, live.cell->GetPlayerWnd()), 1);
}

void tst_VideoGrid::sameAddressPlaysOnce()
{
    Live live;
    live.playAndBind(kA);
    live.cell->PlayLive(kA);
    QCOMPARE(live.player.CountCalls(TD::Create), 1);
    live.cell->StopPlay();
    QTRY_COMPARE(live.player.LiveHandles(), 0);
    live.playAndBind(kA);
    QCOMPARE(live.player.CountCalls(TD::Create), 2);
}

void tst_VideoGrid::destroyDuringStart_data()
{
    QTest::addColumn<bool>("startReturnsFirst");
    // The start succeeds while the cell is going: its handle is stopped too.
    QTest::newRow("the start returns before the close") << true;
    QTest::newRow("the close comes first") << false;
}

void tst_VideoGrid::destroyDuringStart()
{
    QFETCH(bool, startReturnsFirst);
    TD player;
    auto host = std::make_unique<LiveHost<>>(PreviewGrid4);
    player.Hold(TD::Start);
    player.Hold(TD::Close);
    host->cell(0)->PlayLive(kA);
    QVERIFY(player.WaitBlocked(TD::Start));

    // The GUI thread is in the cell's destructor meanwhile; the double's
    // latches stand for a start and a close that take their time.
    bool closedFirst = false;
    std::thread releaser([&] {
        // The destructor closes the handle before it waits for the worker:
        // a wait for the start itself would leave the close unseen here.
        closedFirst = player.WaitBlocked(TD::Close);
        if (startReturnsFirst) {
            player.Release(TD::Start);
            player.Release(TD::Close);
        } else {
            player.Release(TD::Close);
            player.Release(TD::Start);
        }
    });
    host.reset();
    releaser.join();
    QVERIFY(closedFirst);
    QCOMPARE(player.LiveHandles(), 0);
    QCOMPARE(player.CountCalls(TD::Delete), 1);
    QCOMPARE(player.CountCalls(TD::Close), 1);
}

void tst_VideoGrid::teardownDeletesEveryHandle()
{
    TD player;
    auto host = std::make_unique<LiveHost<>>(PreviewGrid16);
    for (int i = 0; i < 12; ++i)
        host->cell(i)->PlayLive("sim://cell" + std::to_string(i));
    QTRY_COMPARE(player.CountCalls(TD::Start), 12);
    player.FireDraw(host->cell(0)->GetPlayer());
    player.Hold(TD::Start);
    host->cell(12)->PlayLive("sim://late");
    QVERIFY(player.WaitBlocked(TD::Start));
    // The start returns once the teardown has begun (its first close).
    player.Hold(TD::Close);
    std::thread releaser([&] {
        player.WaitBlocked(TD::Close);
        player.Release(TD::Close);
        player.Release(TD::Start);
    });
    host.reset();
    releaser.join();
    QCOMPARE(player.LiveHandles(), 0);
    QCOMPARE(player.CountCalls(TD::Delete), 13);
}

void tst_VideoGrid::videoLostAfterTenSeconds()
{
    TestClock clock;
    Live live;
    QSignalSpy status(live.host.panel, &VideoDisplayPanel::signalPlayStatusChanged);
    live.playAndBind(kA);
    live.player.FireDraw(live.cell->GetPlayer());
    QVERIFY(!live.cell->IsVideoLost());
    QTRY_VERIFY(live.cell->IsAntiBlinking());
    QVERIFY(live.cell->IsDelegated());

    clock.advance(9990);
    QCoreApplication::processEvents();
    QVERIFY(!live.cell->IsVideoLost());
    clock.advance(10);
    QTRY_VERIFY(live.cell->IsVideoLost());
    QVERIFY(!live.cell->IsDelegated());
    QVERIFY2(!live.cell->IsAntiBlinking(), "the surface paints its overlay again");
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.last().at(2).toInt(), int(PlayStatusVideoLost));

    live.player.FireDraw(live.cell->GetPlayer());
    QVERIFY(!live.cell->IsVideoLost());
    QTRY_VERIFY(live.cell->IsDelegated() && live.cell->IsAntiBlinking());
}

void tst_VideoGrid::streamEvents_data()
{
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<bool>("withInfo");
    QTest::addColumn<int>("infoCode");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status"); // -1: none
    QTest::addColumn<bool>("delegated");

    QTest::newRow("playing") << unsigned(ZY_STREAM_PLAYING) << true << 0 << 0 << QString() << int(PlayStatusPlaying)
                             << true;
    QTest::newRow("login failed") << unsigned(ZY_STREAM_LOGIN_FAILED) << true << int(ZY_PLAYER_E_LOGIN)
                                  << int(ZY_PLAYER_E_LOGIN) << "Device login failed" << int(PlayStatusLoginFailed)
                                  << false;
    QTest::newRow("offline") << unsigned(ZY_STREAM_DEVICE_OFFLINE) << true << int(ZY_PLAYER_E_OFFLINE)
                             << int(ZY_PLAYER_E_OFFLINE) << "Device offline" << int(PlayStatusOffline) << false;
    QTest::newRow("offline with code 0") << unsigned(ZY_STREAM_DEVICE_OFFLINE) << true << 0 << 0 << "No stream" << -1
                                         << true;
    QTest::newRow("offline without info") << unsigned(ZY_STREAM_DEVICE_OFFLINE) << false << 0 << 0 << QString() << -1
                                          << true;
    QTest::newRow("another code") << 0x2000u << true << -7 << 0 << QString() << -1 << true;
}

void tst_VideoGrid::streamEvents()
{
    QFETCH(unsigned, code);
    QFETCH(bool, withInfo);
    QFETCH(int, infoCode);
    QFETCH(int, error);
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(bool, delegated);

    Live live;
    live.playAndBind(kA);
    void* handle = live.cell->GetPlayer();
    QThread* gui = QThread::currentThread();
    QList<int> statuses;
    bool onGui = true;
    connect(live.host.panel, &VideoDisplayPanel::signalPlayStatusChanged, this, [&](uint, uint, int value) {
        onGui = onGui && QThread::currentThread() == gui;
        statuses << value;
    });
    ZyStreamInfo info;
    info.errorCode = infoCode;
    // Fired from a thread of the player's own.
    std::thread fire([&] { live.player.FireStream(handle, code, 1, withInfo ? &info : nullptr); });
    fire.join();
    // The event reaches the cell by the GUI thread's queue; one more
    // queued call marks its end.
    bool processed = false;
    QMetaObject::invokeMethod(this, [&] { processed = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(processed);
    QCOMPARE(live.cell->GetErr(), error);
    QCOMPARE(QString::fromUtf8(live.cell->GetErrMsg().GetText()), text);
    QCOMPARE(live.cell->IsDelegated(), delegated);
    QCOMPARE(statuses, status < 0 ? QList<int>() : QList<int>{status});
    QVERIFY(onGui);

    // Playing again after a failure clears it.
    if (error != 0) {
        live.player.FireStream(handle, ZY_STREAM_PLAYING, 1, nullptr);
        QTRY_COMPARE(live.cell->GetErr(), 0);
    }
}

void tst_VideoGrid::staleStreamEventIgnored()
{
    Live live;
    live.playAndBind(kA);
    void* handle = live.cell->GetPlayer();
    ZyStreamInfo info;
    info.errorCode = ZY_PLAYER_E_OFFLINE;
    live.player.FireStream(handle, ZY_STREAM_DEVICE_OFFLINE, 1, &info);
    // Unbound before the queued event is handled: it is about a stream the
    // cell no longer shows.
    live.cell->StopPlay();
    live.cell->PlayLive(kB);
    QTRY_VERIFY(live.cell->GetUrl() == kB && live.cell->GetPlayer());
    QCOMPARE(live.cell->GetErr(), 0);
}

void tst_VideoGrid::automaticStream()
{
    TD player;
    LiveHost<> host(PreviewGrid9);
    VideoGrid* cell = host.cell(4);
    QSignalSpy changed(host.panel, &VideoPanel::SignalAutoStreamChanged);
    // What follows the selector's number stays as it is.
    playRecord(cell, "sim://hall?ids=1&fps=25", IVMSDataPanelGrid::StreamAuto);
    QTRY_VERIFY(cell->GetPlayer());
    QCOMPARE(cell->GetUrl(), std::string("sim://hall?ids=2&fps=25"));
    QCOMPARE(cell->GetGridData()->m_nCurStream, 2u);

    // Enlarged, the cell wants the main stream and restarts on it.
    player.Hold(TD::Start);
    VideoPanelFixtures::doubleClick(cell);
    QVERIFY(cell->IsEnlarged());
    // The restart waits for the stop, which the cell's poll picks up.
    QTRY_COMPARE(player.BlockedCount(TD::Start), 1);
    QCOMPARE(changed.count(), 0);
    player.Release(TD::Start);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 4);
    QCOMPARE(cell->GetUrl(), std::string("sim://hall?ids=1&fps=25"));
    QCOMPARE(cell->GetGridData()->GetStream(), int(IVMSDataPanelGrid::StreamAuto));
    QCOMPARE(player.LiveHandles(), 1);

    // A 2 x 2 layout plays the main stream from the start.
    LiveHost<> small(PreviewGrid4);
    playRecord(small.cell(0), "sim://hall?ids=2", IVMSDataPanelGrid::StreamAuto);
    QTRY_VERIFY(small.cell(0)->GetPlayer());
    QCOMPARE(small.cell(0)->GetUrl(), std::string("sim://hall?ids=1"));
}

void tst_VideoGrid::switchStream_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("recordStream");
    QTest::addColumn<bool>("switching");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("plays");
    QTest::addColumn<int>("recordStreamAfter");

    const QString main = QStringLiteral("sim://lane?ids=1");
    QTest::newRow("to the sub stream") << main << 1 << true << 2 << 0 << "sim://lane?ids=2" << 2;
    QTest::newRow("parameters after the selector") << "sim://lane?ids=1&fps=20" << 1 << true << 3 << 0
                                                   << "sim://lane?ids=3&fps=20" << 3;
    QTest::newRow("stream 4") << main << 1 << true << 4 << -1 << main << 1;
    QTest::newRow("a negative stream") << main << 1 << true << -1 << -1 << main << 1;
    QTest::newRow("the stream playing") << main << 1 << true << 1 << -1 << main << 1;
    QTest::newRow("switching off") << main << 1 << false << 2 << 0 << main << 1;
    QTest::newRow("no selector") << "sim://lane" << 1 << true << 2 << -1 << "sim://lane" << 1;
    // In a 2 x 2 layout the automatic choice is the main stream: asking for
    // the sub stream leaves automatic mode instead of being undone.
    QTest::newRow("automatic record to the sub stream") << main << 0 << true << 2 << 0 << "sim://lane?ids=2" << 2;
}

void tst_VideoGrid::switchStream()
{
    QFETCH(QString, address);
    QFETCH(int, recordStream);
    QFETCH(bool, switching);
    QFETCH(int, stream);
    QFETCH(int, result);
    QFETCH(QString, plays);
    QFETCH(int, recordStreamAfter);

    Live live;
    QCOMPARE(live.cell->SwitchStream(2), -1); // nothing plays yet
    live.host.panel->SetSwitchStreamEnable(switching);
    playRecord(live.cell, address.toStdString(), recordStream);
    QTRY_VERIFY(live.cell->GetPlayer());
    QCOMPARE(live.cell->SwitchStream(stream), result);
    QTRY_VERIFY(live.cell->GetPlayer() && live.cell->GetUrl() == plays.toStdString());
    QCOMPARE(live.cell->GetGridData()->GetStream(), recordStreamAfter);
    QTRY_COMPARE(live.player.LiveHandles(), 1);
    QCOMPARE(live.player.CountCalls(TD::Create), plays == address ? 1 : 2);
}

void tst_VideoGrid::disabledRecordStops()
{
    Live live;
    playRecord(live.cell, kA);
    QTRY_VERIFY(live.cell->GetPlayer());
    Held<IVMSDataPanelGrid> disabled(makeRecord(kA));
    disabled->m_bEnable = 0;
    live.cell->SetGridData(disabled.p);
    live.cell->OnRefresh(true);
    QCOMPARE(live.cell->GetErr(), int(VideoGrid::ErrorDeviceDisabled));
    QCOMPARE(QString::fromUtf8(live.cell->GetErrMsg().GetText()), QStringLiteral("Device disabled"));
    QTRY_COMPARE(live.player.LiveHandles(), 0);
}

void tst_VideoGrid::changedRecordRestarts()
{
    Live live;
    playRecord(live.cell, kA);
    QTRY_VERIFY(live.cell->GetPlayer());
    Held<IVMSDataPanelGrid> next(makeRecord(kB));
    live.cell->SetGridData(next.p);
    QVERIFY(live.cell->GetState() & GridChanged);
    live.cell->OnRefresh(true);
    QTRY_VERIFY(live.cell->GetPlayer() && live.cell->GetUrl() == kB);
    QVERIFY(!(live.cell->GetState() & GridChanged));
    QCOMPARE(opened(live.player), (QStringList{QString::fromStdString(kA), QString::fromStdString(kB)}));
    // The same record again changes nothing.
    live.cell->SetGridData(next.p);
    QVERIFY(!(live.cell->GetState() & GridChanged));
}

void tst_VideoGrid::stopReportedForTheChannelThatPlayed_data()
{
    QTest::addColumn<int>("end"); // 0 another record, 1 the cell closes, 2 the panel closes all

    QTest::newRow("another record") << 0;
    QTest::newRow("cell closed") << 1;
    QTest::newRow("panel closes all") << 2;
}

void tst_VideoGrid::stopReportedForTheChannelThatPlayed()
{
    QFETCH(int, end);

    // A client that marks playing channels (a tree, say) needs the stop of
    // the channel that played, not of the record the cell holds by then.
    Live live;
    using Report = QPair<QPair<uint, uint>, int>;
    QList<Report> reports;
    connect(live.host.panel, &VideoDisplayPanel::signalPlayStatusChanged, this,
            [&](uint group, uint channel, int status) { reports << Report({group, channel}, status); });
    playRecord(live.cell, kA); // group 7, channel 3
    QTRY_VERIFY(live.cell->GetPlayer());
    live.player.FireStream(live.cell->GetPlayer(), ZY_STREAM_PLAYING, 1, nullptr);
    QTRY_VERIFY(reports.contains(Report({7, 3}, PlayStatusPlaying)));

    Held<IVMSDataPanelGrid> next(makeRecord(kB, IVMSDataPanelGrid::StreamMain, "", 8, 4));
    switch (end) {
    case 0:
        live.cell->SetGridData(next.p);
        live.cell->OnRefresh(true);
        QTRY_VERIFY(live.cell->GetPlayer() && live.cell->GetUrl() == kB);
        live.player.FireStream(live.cell->GetPlayer(), ZY_STREAM_PLAYING, 1, nullptr);
        QTRY_VERIFY(reports.contains(Report({8, 4}, PlayStatusPlaying)));
        break;
    case 1:
        live.cell->OnClose();
        break;
    default:
        live.host.panel->CloseAllPanel();
        break;
    }
    QTRY_VERIFY(reports.contains(Report({7, 3}, PlayStatusStopped)));
    // Nothing stopped but the first channel.
    for (const Report& report : qAsConst(reports)) {
        if (report.second == PlayStatusStopped)
            QCOMPARE(report.first, qMakePair(7u, 3u));
    }
    if (end == 0) {
        // The channel now shown still plays: its last report says so.
        Report last;
        for (const Report& report : qAsConst(reports)) {
            if (report.first == qMakePair(8u, 4u))
                last = report;
        }
        QCOMPARE(last.second, int(PlayStatusPlaying));
    }
}

void tst_VideoGrid::stopVideoClosesOnce()
{
    Live live;
    live.playAndBind(kA);
    void* handle = live.cell->GetPlayer();
    live.cell->StopVideo();
    QTRY_COMPARE(callsOn(live.player, TD::Close, handle), 1);
    QCOMPARE(live.cell->GetPlayer(), handle);
    live.cell->StopVideo(); // closed already: nothing more to stop
    live.cell->StopPlay();
    QTRY_COMPARE(live.player.LiveHandles(), 0);
    QCOMPARE(callsOn(live.player, TD::Close, handle), 1);
    QCOMPARE(callsOn(live.player, TD::Stop, handle), 1);
    // A stream stopped so plays again when asked for.
    live.playAndBind(kA);
}

void tst_VideoGrid::outerHandleStaysTheClients()
{
    Live live;
    void* outer = nullptr;
    QCOMPARE(ZyPlayerCreate(&outer, live.cell->GetPlayerWnd(), 0), 0);
    live.cell->SetOuterPlayer(outer);
    QVERIFY(live.cell->GetBinded());
    live.cell->StopPlay();
    QCOMPARE(live.cell->GetPlayer(), nullptr);
    QCOMPARE(callsOn(live.player, TD::Stop, outer), 0);
    QCOMPARE(callsOn(live.player, TD::Close, outer), 0);
    QCOMPARE(callsOn(live.player, TD::Delete, outer), 0);
    // Another play request does not take it either.
    live.cell->SetOuterPlayer(outer);
    live.playAndBind(kA);
    QCOMPARE(callsOn(live.player, TD::Delete, outer), 0);
    QCOMPARE(ZyPlayerDelete(outer), 0);
}

void tst_VideoGrid::listenNeedsHandle()
{
    Live live;
    QCOMPARE(live.cell->Listen(1), -1);
    QCOMPARE(live.player.CountCalls(TD::Listen), 0);
    live.playAndBind(kA);
    QCOMPARE(live.cell->Listen(1), 0);
    QCOMPARE(callsOn(live.player, TD::Listen, live.cell->GetPlayer()), 1);
}

void tst_VideoGrid::hiddenCellHidesThePicture()
{
    Live live;
    playRecord(live.cell, kA);
    QTRY_VERIFY(live.cell->GetPlayer());
    void* handle = live.cell->GetPlayer();
    auto shows = [&] {
        QList<int> out;
        for (const TD::Record& record : live.player.Calls(TD::Show))
            if (record.handle == handle)
                out << record.argument;
        return out;
    };
    live.cell->OnRefresh(false);
    QCOMPARE(shows(), QList<int>{0});
    live.cell->OnRefresh(true);
    QCOMPARE(shows(), (QList<int>{0, 1}));
    QCOMPARE(live.player.CountCalls(TD::Create), 1);
    // The bit rate the player gives lands in the record.
    live.player.SetBitrate(1234);
    QTRY_COMPARE(live.cell->GetGridData()->m_nBitrate, 1234u);
}

void tst_VideoGrid::accessKeys_data()
{
    QTest::addColumn<QString>("recordKey");
    QTest::addColumn<QString>("stored"); // "Device/AccessKey" of custom.ini
    QTest::addColumn<QString>("expected");

    const QString installation = QStringLiteral("3141592653589793");
    QTest::newRow("the record's key") << "admin:door" << VADEvuzore::EncryptStringEx(installation) << "admin:door";
    QTest::newRow("the installation's key") << "" << VADEvuzore::EncryptStringEx(installation) << installation;
    QTest::newRow("no key anywhere") << "" << "" << "";
    // A value that does not decipher is no key at all.
    QTest::newRow("a plain value is not taken") << "" << installation << "";
}

void tst_VideoGrid::accessKeys()
{
    QFETCH(QString, recordKey);
    QFETCH(QString, stored);
    QFETCH(QString, expected);

    const QString custom = BrennixTest::workingFolder() + QStringLiteral("/custom.ini");
    QVERIFY(BrennixTest::writeFile(custom, "[Device]\nAccessKey=" + stored.toUtf8() + "\n"));
    Live live;
    playRecord(live.cell, kA, IVMSDataPanelGrid::StreamMain, recordKey.toUtf8().constData());
    QTRY_VERIFY(live.cell->GetPlayer());
    const QByteArray key = expected.toUtf8();
    QVERIFY(live.player.KeysEqual(live.cell->GetPlayer(), key, key, key));
    QFile::remove(custom);
}

void tst_VideoGrid::secretsStayOutOfLogs_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("secrets");

    QTest::newRow("user and password") << "rtsp://admin:S3cret!@10.1.1.5:554/live?ids=1"
                                       << "" << QStringList{"S3cret!", "admin:"};
    QTest::newRow("token segment") << "rtsp://10.1.1.5/authen=Tok3nValue/ids=2" << "" << QStringList{"Tok3nValue"};
    QTest::newRow("token at the end") << "rtsp://10.1.1.5/live/AUTHEN=Tok3nValue" << "" << QStringList{"Tok3nValue"};
    QTest::newRow("password in the query") << "http://10.1.1.5/video.cgi?user=op&password=Pa55word&ids=1"
                                           << "" << QStringList{"Pa55word"};
    QTest::newRow("access key") << "sim://gate?ids=1"
                                << "viewer:K3yValue" << QStringList{"K3yValue"};
}

void tst_VideoGrid::secretsStayOutOfLogs()
{
    QFETCH(QString, address);
    QFETCH(QString, key);
    QFETCH(QStringList, secrets);

    LogCapture log;
    {
        Live live;
        QSignalSpy status(live.host.panel, &VideoDisplayPanel::signalPlayStatusChanged);
        playRecord(live.cell, address.toStdString(), IVMSDataPanelGrid::StreamMain, key.toUtf8().constData());
        QTRY_VERIFY(live.cell->GetPlayer());
        live.player.FireStream(live.cell->GetPlayer(), ZY_STREAM_PLAYING, 1, nullptr);
        QTRY_VERIFY(!status.isEmpty());
        live.player.SetResult(TD::Start, ZY_PLAYER_E_LOGIN);
        live.cell->PlayLive(address.toStdString() + "&again");
        QTRY_COMPARE(live.cell->GetErr(), int(ZY_PLAYER_E_LOGIN));
    }
    const QStringList lines = log.lines();
    QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("play live url==>")));
    for (const QString& line : lines) {
        for (const QString& secret : secrets)
            QVERIFY2(!line.contains(secret), qPrintable(QStringLiteral("a log line gave a secret away")));
    }
}

void tst_VideoGrid::playFile()
{
    Live live;
    QCOMPARE(live.cell->PlayFile(std::string()), -1);
    live.player.SetResult(TD::Open, ZY_PLAYER_E_ADDRESS);
    QCOMPARE(live.cell->PlayFile("/recordings/missing.mp4"), -1);
    live.player.ClearResults();
    QCOMPARE(live.cell->PlayFile("/recordings/gate.mp4"), 0);
    QTRY_VERIFY(live.cell->GetPlayer());
    QCOMPARE(opened(live.player).last(), QStringLiteral("/recordings/gate.mp4"));
}

void tst_VideoGrid::toolBarSlidesIn()
{
    Live live;
    GridToolBar bar;
    live.host.panel->SetToolBar(&bar);
    auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, live.cell->GetPlayView()->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(live.cell->GetPlayView(), &event);
    };
    move(QPoint(40, 10));
    QCOMPARE(live.cell->GetToolBar(), nullptr); // nothing bound: no bar
    live.playAndBind(kA);
    move(QPoint(40, 60));
    QCOMPARE(live.cell->GetToolBar(), nullptr); // below the top edge
    move(QPoint(40, 10));
    QCOMPARE(live.cell->GetToolBar(), &bar);
    QCOMPARE(bar.parentWidget(), live.cell);
    QVERIFY(bar.isVisible());
    // Leaving the panel takes the bar off again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(live.host.panel, &leave);
    QCOMPARE(live.cell->GetToolBar(), nullptr);
    QVERIFY(!bar.isVisible());
}

void tst_VideoGrid::softwarePlayerMoves()
{
    QCOMPARE(ZyPlayerGetBackend(), ZY_BACKEND_SOFTWARE);
    LiveHost<> host(PreviewGrid4);
    VideoGrid* cell = host.cell(0);
    playRecord(cell, "sim://Moving%20gate?ids=1&fps=25&size=640x360");
    QTRY_VERIFY(cell->IsPlaying() && cell->IsAntiBlinking());
    QTRY_VERIFY(cell->GetPlayView()->HasPicture());
    const QImage first = cell->GetPlayView()->grab().toImage();
    QTRY_VERIFY(cell->GetPlayView()->grab().toImage() != first);
    BrennixTest::grabToPng(&host.widget, QStringLiteral("videogrid-software"));
    host.panel->CloseAllPanel();
    QTRY_COMPARE(ZyPlayerCountHandles(), 0);
}

BRENNIX_TEST_MAIN(tst_VideoGrid)
#include "tst_videogrid.moc"
