// The live cell against a real camera stream: the loopback RTSP test server
// with basic authentication, played through the FFmpeg player.
#include "support/BrennixTest.h"

#include "LiveFixtures.h"
#include "tests/sdk/PeerSupport.h"
#include "tests/sdk/RtspTestServer.h"

#include "foundation/VADEvuzore.h"
#include "sdk/durodo/DuRodo.h"
#include "video/GridView.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTranslator>

#include <memory>

using namespace DURID;
using namespace LiveFixtures;

namespace {

// Used both to start the servers and to build the access keys, so the two sides agree. The
// password is also the string the log is searched for.
const QByteArray kUser = "viewer";
const QByteArray kPassword = "Rtsp-S3cret";

} // namespace

class tst_VideoGridRtsp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsWithCredentials();
    void failuresShowTheirOverlay_data();
    void failuresShowTheirOverlay();
    void cameraGoesAwayWhilePlaying();
    void destroyedWhileTheCameraIsSilent();

private:
    RtspTestServer m_server;
    // Handed to start() for the reason the server could not run; the skipped tests print it.
    QString m_missing;
    // A member because installTranslator() keeps only the pointer. The overlay texts are compared
    // in English, so the translator must stay loaded through all the tests.
    QTranslator m_translator;
};

void tst_VideoGridRtsp::initTestCase()
{
    const QString file = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Languages/English.qm");
    QVERIFY(m_translator.load(file));
    QCoreApplication::installTranslator(&m_translator);
    // A server that does not start is no failure here: the tests that need it find port() at 0 and
    // skip themselves.
    if (!m_server.start({"--codec", "h264", "--size", "640x360"}, kUser, kPassword, &m_missing))
        return;
    // Failures show up in a second, not in the default ten.
    QCOMPARE(ZyPlayerSetTimeouts(4000, 1500), 0);
}

void tst_VideoGridRtsp::cleanupTestCase()
{
    // The time-outs belong to the player library and not to a cell, so the ten-second default is
    // put back by hand.
    ZyPlayerSetTimeouts(10000, 5000);
}

void tst_VideoGridRtsp::playsWithCredentials()
{
    if (m_server.port() == 0)
        QSKIP(qPrintable(m_missing));
    // Created before the host, so that it also catches what is logged while the cell and its
    // player are built.
    LogCapture log;
    auto host = std::make_unique<LiveHost<>>(PreviewGrid4);
    VideoGrid* cell = host->cell(0);
    // Counted once the host exists, so that only threads added by playing can make the later
    // comparison fail.
    const int threads = threadCount();
    QSignalSpy status(host->panel, &VideoDisplayPanel::signalPlayStatusChanged);
    // The record's access key is the camera's "user:password".
    playRecord(cell, m_server.url().toStdString(), IVMSDataPanelGrid::StreamMain, kUser + ':' + kPassword);
    QTRY_VERIFY_WITH_TIMEOUT(cell->IsPlaying() && cell->GetPlayView()->HasPicture(), 20000);
    QTRY_VERIFY(!status.isEmpty() && status.last().at(2).toInt() == PlayStatusPlaying);
    QTRY_VERIFY(cell->IsAntiBlinking());
    const QImage first = cell->GetPlayView()->grab().toImage();
    // Two grabs that differ show that frames keep coming; a single decoded picture would pass the
    // check above.
    QTRY_VERIFY(cell->GetPlayView()->grab().toImage() != first);
    BrennixTest::grabToPng(&host->widget, QStringLiteral("videogrid-rtsp-playing"));
    QCOMPARE(cell->GetErr(), 0);

    cell->StopPlay();
    // Handles and threads may go a little after StopPlay() returns, so both counts are polled and
    // not compared once.
    QTRY_COMPARE(ZyPlayerCountHandles(), 0);
    QTRY_COMPARE(threadCount(), threads);
    QCOMPARE(status.last().at(2).toInt(), int(PlayStatusStopped));
    // The host goes before the log is read, so that lines written during teardown are searched as
    // well.
    host.reset();
    for (const QString& line : log.lines())
        QVERIFY2(!line.contains(QString::fromUtf8(kPassword)), "a log line gave the password away");
}

void tst_VideoGridRtsp::failuresShowTheirOverlay_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");

    QTest::newRow("wrong password") << "wrong password" << int(ZY_PLAYER_E_LOGIN) << "Device login failed"
                                    << int(PlayStatusLoginFailed);
    QTest::newRow("no credentials") << "no credentials" << int(ZY_PLAYER_E_LOGIN) << "Device login failed"
                                    << int(PlayStatusLoginFailed);
    QTest::newRow("nobody listening") << "closed port" << int(ZY_PLAYER_E_OFFLINE) << "Device offline"
                                      << int(PlayStatusOffline);
}

void tst_VideoGridRtsp::failuresShowTheirOverlay()
{
    QFETCH(QString, what);
    QFETCH(int, error);
    QFETCH(QString, text);
    QFETCH(int, status);
    // The closed-port row needs no server, so it runs even where the test server could not start.
    if (m_server.port() == 0 && what != QLatin1String("closed port"))
        QSKIP(qPrintable(m_missing));

    LiveHost<> host(PreviewGrid4);
    VideoGrid* cell = host.cell(1);
    QSignalSpy statuses(host.panel, &VideoDisplayPanel::signalPlayStatusChanged);
    // Without a server only the closed-port row gets this far, and it replaces the empty address
    // below.
    std::string address = m_server.port() ? m_server.url().toStdString() : std::string();
    // The right user with a wrong password is the starting value; the other rows change the key or
    // the address.
    QByteArray key = kUser + ":wrong";
    if (what == QLatin1String("no credentials"))
        key.clear();
    if (what == QLatin1String("closed port"))
        address = "rtsp://127.0.0.1:" + std::to_string(closedPort()) + "/live";
    playRecord(cell, address, IVMSDataPanelGrid::StreamMain, key);
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetErr(), error, 20000);
    // Compared at once, so the cell must have its message ready by the time GetErr() shows the
    // code.
    QCOMPARE(QString::fromUtf8(cell->GetErrMsg().GetText()), text);
    QTRY_VERIFY(!statuses.isEmpty());
    QCOMPARE(statuses.last().at(2).toInt(), status);
    // No StopPlay() comes first: a failed start has to give its handle back by itself.
    QCOMPARE(ZyPlayerCountHandles(), 0);
    BrennixTest::grabToPng(&host.widget, QStringLiteral("videogrid-rtsp-%1").arg(what).replace(' ', '-'));
}

void tst_VideoGridRtsp::cameraGoesAwayWhilePlaying()
{
    if (m_server.port() == 0)
        QSKIP(qPrintable(m_missing));
    // A server of its own, since killing the shared one would take it away from the other tests.
    RtspTestServer camera;
    QVERIFY(camera.start({"--codec", "h264", "--size", "320x180"}, kUser, kPassword));
    LiveHost<> host(PreviewGrid4);
    VideoGrid* cell = host.cell(2);
    playRecord(cell, camera.url().toStdString(), IVMSDataPanelGrid::StreamMain, kUser + ':' + kPassword);
    QTRY_VERIFY_WITH_TIMEOUT(cell->IsPlaying(), 20000);
    // As a pulled cable ends it: the stream reports the device offline.
    camera.kill();
    QTRY_COMPARE_WITH_TIMEOUT(cell->GetErr(), int(ZY_PLAYER_E_OFFLINE), 20000);
    QCOMPARE(QString::fromUtf8(cell->GetErrMsg().GetText()), QStringLiteral("Device offline"));
    QVERIFY(!cell->IsDelegated());
    QVERIFY2(!cell->IsAntiBlinking(), "the overlay shows over the last picture");
    BrennixTest::grabToPng(&host.widget, QStringLiteral("videogrid-rtsp-camera-gone"));
    // Stopping must still work after the stream has ended by itself, and must leave no handle
    // open.
    cell->StopPlay();
    QTRY_COMPARE(ZyPlayerCountHandles(), 0);
}

void tst_VideoGridRtsp::destroyedWhileTheCameraIsSilent()
{
    // A peer that takes the connection and never answers: the start would
    // wait out its whole time-out. The cell goes meanwhile, and the GUI
    // thread must not wait for it.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    // Ten minutes for the start: a destructor that waited for it would hang the test visibly
    // instead of passing late.
    QCOMPARE(ZyPlayerSetTimeouts(600000, 1500), 0);
    auto host = std::make_unique<LiveHost<>>(PreviewGrid4);
    VideoGrid* cell = host->cell(0);
    playRecord(cell, "rtsp://127.0.0.1:" + std::to_string(silent.serverPort()) + "/live");
    // The cell may go only once the player has really connected; otherwise the start might not
    // have reached its wait yet.
    QTRY_VERIFY(silent.hasPendingConnections() || silent.waitForNewConnection(0));
    host.reset();
    // Not polled: the handle must be gone as soon as the host's destructor returns.
    QCOMPARE(ZyPlayerCountHandles(), 0);
    // Back to the short values set in initTestCase().
    QCOMPARE(ZyPlayerSetTimeouts(4000, 1500), 0);
}

BRENNIX_TEST_MAIN(tst_VideoGridRtsp)
#include "tst_videogrid_rtsp.moc"
