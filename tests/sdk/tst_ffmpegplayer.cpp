// The player's camera addresses, played through FFmpeg from real peers on
// 127.0.0.1: files made here with the ffmpeg program, an HTTP stream it
// serves, and the RTSP test server with basic authentication. Failures must
// reach the caller as the layer's codes and stream events, credentials never
// a log line, and a stop must leave no thread behind.

#include "support/BrennixTest.h"

#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "sdk/deruvi/IZyCallback.h"
#include "sdk/dodazid/VMSDebug.h"
#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyFrameSink.h"
#include "tests/sdk/PlayerProbes.h"
#include "tests/sdk/PeerSupport.h"
#include "tests/sdk/RtspTestServer.h"

namespace {

const quintptr kWindow = 0x5151;
const QByteArray kUser = "viewer";
const QByteArray kPassword = "s3cr@t/pw"; // '@' and '/' must survive the address

bool nearly(QRgb pixel, QColor colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 60 && qAbs(qGreen(pixel) - colour.green()) < 60
        && qAbs(qBlue(pixel) - colour.blue()) < 60;
}

// One handle on the test's window with stream and draw observers attached
// before the start, as a caller that wants the start's events does.
struct Play
{
    explicit Play(const QByteArray& address, const QByteArray& key = QByteArray())
        : stream(&events, Events::streamProc)
        , draw(&events, Events::drawProc)
    {
        ZyPlayerCreate(&handle, kWindow, 0);
        opened = ZyPlayerOpen(handle, address.constData(), 0);
        ZyPlayerSetKey(handle, key.constData(), key.constData(), key.constData());
        ZyPlayerAttachStream(handle, &stream, &IZyCallback::OnSignal);
        ZyPlayerAttachDraw(handle, &draw, &IZyCallback::OnSignal);
    }
    ~Play()
    {
        ZyPlayerDetachDraw(handle, &draw, &IZyCallback::OnSignal);
        ZyPlayerDetachStream(handle, &stream, &IZyCallback::OnSignal);
        ZyPlayerClose(handle);
        ZyPlayerDelete(handle);
    }
    unsigned bitrate()
    {
        unsigned value = 0;
        ZyPlayerGetBitrate(handle, &value);
        return value;
    }

    void* handle = nullptr;
    int opened = -1;
    Events events;
    IZyCallback stream;
    IZyCallback draw;
};

} // namespace

class tst_FfmpegPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void openChecksTheFormOnly_data();
    void openChecksTheFormOnly();
    void playsFiles_data();
    void playsFiles();
    void zoomCropsThePicture();
    void rtsp_data();
    void rtsp();
    void rtspServerKilledWhilePlaying();
    void httpStream();
    void silentPeer_data();
    void silentPeer();

private:
    QString makeFile(const QString& name, const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QString m_h264, m_mjpeg, m_halves;
    QString m_ffmpegMissing;
    RtspTestServer m_h264Server, m_mjpegServer;
    QString m_rtspMissing;
    Sink m_sink;
    std::mutex m_logMutex;
    QByteArray m_log;
};

QString tst_FfmpegPlayer::makeFile(const QString& name, const QStringList& arguments)
{
    const QString path = m_dir.filePath(name);
    QProcess ffmpeg;
    ffmpeg.start(m_ffmpeg, QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments + QStringList{path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        qWarning("ffmpeg could not make %s: %s", qPrintable(name), ffmpeg.readAllStandardError().constData());
    return QFile::exists(path) ? path : QString();
}

void tst_FfmpegPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (m_ffmpeg.isEmpty()) {
        m_ffmpegMissing = QStringLiteral("the ffmpeg program is missing (Debian package ffmpeg)");
    } else {
        const QStringList testPicture{"-f", "lavfi", "-i", "testsrc=size=640x480:rate=25", "-t", "5"};
        m_h264 = makeFile("h264.mp4", testPicture + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"});
        m_mjpeg = makeFile("mjpeg.avi", testPicture + QStringList{"-c:v", "mjpeg", "-q:v", "4"});
        // Left half red, right half blue: a zoom shows which half it took.
        m_halves = makeFile("halves.mp4", {"-f", "lavfi", "-i", "color=c=red:size=640x480:rate=25", "-t", "5", "-vf",
                                           "drawbox=x=320:y=0:w=320:h=480:color=blue:t=fill", "-c:v", "libx264",
                                           "-pix_fmt", "yuv420p"});
        QVERIFY(!m_h264.isEmpty() && !m_mjpeg.isEmpty() && !m_halves.isEmpty());
    }
    if (!m_h264Server.start({"--codec", "h264", "--size", "640x360"}, kUser, kPassword, &m_rtspMissing)
        || !m_mjpegServer.start({"--codec", "mjpeg", "--size", "320x240"}, QByteArray(), QByteArray(), &m_rtspMissing))
        QVERIFY2(!m_rtspMissing.contains(QLatin1String("failed")), qPrintable(m_rtspMissing));

    VMSDBG_SetSink([this](int, int, const char* origin, const char* text) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log += QByteArray(origin) + ": " + text + '\n';
    });
}

void tst_FfmpegPlayer::init()
{
    QCOMPARE(ZyRegisterFrameSink(kWindow, &m_sink), 0);
    m_sink.frames = 0;
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}

void tst_FfmpegPlayer::cleanup()
{
    ZyUnregisterFrameSink(kWindow, &m_sink);
    ZyPlayerSetTimeouts(10000, 5000);
    QCOMPARE(ZyPlayerCountHandles(), 0);
    // No password, plain or percent-encoded, in any line the player logged.
    std::lock_guard<std::mutex> lock(m_logMutex);
    QVERIFY2(!m_log.contains("s3cr"), m_log.constData());
}

void tst_FfmpegPlayer::cleanupTestCase()
{
    VMSDBG_SetSink(nullptr);
}

void tst_FfmpegPlayer::openChecksTheFormOnly_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("result");
    // A documentation address nobody answers: open must not try to connect.
    QTest::newRow("rtsp camera") << QByteArray("rtsp://192.0.2.1:554/Streaming/Channels/101?ids=2") << 0;
    QTest::newRow("rtsps") << QByteArray("rtsps://admin:pw@192.0.2.1/live") << 0;
    QTest::newRow("http") << QByteArray("http://192.0.2.1:8080/video.ts") << 0;
    QTest::newRow("https") << QByteArray("HTTPS://192.0.2.1/video.ts") << 0;
    QTest::newRow("ipv6") << QByteArray("rtsp://[::1]:8554/live") << 0;
    QTest::newRow("file url") << QByteArray("file:///var/recordings/door%201.mp4") << 0;
    QTest::newRow("plain path") << QByteArray("/var/recordings/door.mp4") << 0;
    QTest::newRow("no host") << QByteArray("rtsp:///live") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("only a port") << QByteArray("rtsp://:554/live") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("port too large") << QByteArray("rtsp://host:65536/live") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("empty port") << QByteArray("rtsp://host:/live") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("line break") << QByteArray("rtsp://host/live\r\nX-Injected: 1") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("space") << QByteArray("rtsp://host/my live") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("remote file") << QByteArray("file://fileserver/share/door.mp4") << int(ZY_PLAYER_E_ADDRESS);
    QTest::newRow("other scheme") << QByteArray("ftp://host/door.mp4") << int(ZY_PLAYER_E_ADDRESS);
}

void tst_FfmpegPlayer::openChecksTheFormOnly()
{
    QFETCH(QByteArray, address);
    QFETCH(int, result);
    Play play(address);
    QCOMPARE(play.opened, result);
    unsigned state = 0;
    QCOMPARE(ZyPlayerGetState(play.handle, &state), 0);
    QVERIFY(!(state & ZY_PLAYER_STATE_PLAYING));
    QVERIFY(play.events.codesSeen().empty());
}

void tst_FfmpegPlayer::playsFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<QSize>("sinkSize");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<int>("stream");
    QTest::newRow("h264 file url") << "h264" << true << QSize() << QSize(640, 480) << 2;
    QTest::newRow("mjpeg path") << "mjpeg" << false << QSize() << QSize(640, 480) << 1;
    QTest::newRow("scaled down to a small cell") << "h264" << false << QSize(320, 200) << QSize(320, 240) << 1;
    QTest::newRow("never scaled up") << "mjpeg" << true << QSize(1280, 960) << QSize(640, 480) << 1;
}

void tst_FfmpegPlayer::playsFiles()
{
    if (!m_ffmpegMissing.isEmpty())
        QSKIP(qPrintable(m_ffmpegMissing));
    QFETCH(QString, file);
    QFETCH(bool, asUrl);
    QFETCH(QSize, sinkSize);
    QFETCH(QSize, frameSize);
    QFETCH(int, stream);
    const QString path = file == QLatin1String("h264") ? m_h264 : m_mjpeg;
    QByteArray address = asUrl ? QUrl::fromLocalFile(path).toEncoded() : path.toUtf8();
    if (stream != 1)
        address += "?ids=" + QByteArray::number(stream);
    if (sinkSize.isValid())
        QCOMPARE(ZyFrameSinkSetSize(kWindow, sinkSize.width(), sinkSize.height()), 0);

    const int threads = threadCount();
    {
        Play play(address);
        QCOMPARE(play.opened, 0);
        QCOMPARE(ZyPlayerStart(play.handle), 0);
        QTRY_VERIFY(m_sink.frames >= 10);
        QCOMPARE(play.events.codesSeen().front(), unsigned(ZY_STREAM_PLAYING));
        const QImage frame = m_sink.lastFrame();
        QCOMPARE(frame.size(), frameSize);
        QCOMPARE(frame.pixelColor(1, 1), QColor(Qt::red)); // painted by the draw callback
        QCOMPARE(m_sink.info().stream, stream);
        QCOMPARE(m_sink.info().player, play.handle);
        {
            std::lock_guard<std::mutex> lock(m_sink.mutex);
            QVERIFY(m_sink.threads.back() != std::this_thread::get_id());
        }
        // The file plays at its own pace: a second of it is about 25 frames.
        QVERIFY(m_sink.frames < 100);
        QTRY_VERIFY(play.bitrate() > 0);
        QCOMPARE(ZyPlayerStop(play.handle), 0);
        QCOMPARE(play.bitrate(), 0u);
        QCOMPARE(threadCount(), threads);
        // The last picture can be shown again after the stop.
        const int frames = m_sink.frames;
        QCOMPARE(ZyPlayerRefresh(play.handle, kWindow, 0), 0);
        QCOMPARE(m_sink.frames.load(), frames + 1);
    }
    QCOMPARE(threadCount(), threads);
}

void tst_FfmpegPlayer::zoomCropsThePicture()
{
    if (!m_ffmpegMissing.isEmpty())
        QSKIP(qPrintable(m_ffmpegMissing));
    Play play(m_halves.toUtf8());
    QCOMPARE(ZyPlayerStart(play.handle), 0);
    QTRY_VERIFY(m_sink.frames > 0);
    QImage frame = m_sink.lastFrame();
    QVERIFY(nearly(frame.pixel(160, 240), Qt::red));
    QVERIFY(nearly(frame.pixel(480, 240), Qt::blue));

    ZyZoomArea rightHalf;
    rightHalf.left = 0.5f;
    QCOMPARE(ZyPlayerZoom(play.handle, &rightHalf), 0);
    QTRY_VERIFY(nearly(m_sink.lastFrame().pixel(160, 240), Qt::blue));
    frame = m_sink.lastFrame();
    QCOMPARE(frame.size(), QSize(640, 480)); // the crop fills the picture
    QVERIFY(nearly(frame.pixel(480, 240), Qt::blue));

    QCOMPARE(ZyPlayerZoom(play.handle, nullptr), 0);
    QTRY_VERIFY(nearly(m_sink.lastFrame().pixel(160, 240), Qt::red));
}

void tst_FfmpegPlayer::rtsp_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QByteArray>("credentials");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("result");
    QTest::addColumn<unsigned>("event");
    QTest::addColumn<QSize>("frameSize");
    const QByteArray encoded = "viewer:s3cr%40t%2Fpw";
    const QSize h264(640, 360);
    QTest::newRow("credentials in the address") << QByteArray("h264") << encoded << QByteArray() << QByteArray("/live")
                                                << 0 << unsigned(ZY_STREAM_PLAYING) << h264;
    QTest::newRow("credentials from the key") << QByteArray("h264") << QByteArray() << kUser + ':' + kPassword
                                              << QByteArray("/live?ids=1") << 0 << unsigned(ZY_STREAM_PLAYING) << h264;
    QTest::newRow("password from the key") << QByteArray("h264") << kUser << kPassword << QByteArray("/live") << 0
                                           << unsigned(ZY_STREAM_PLAYING) << h264;
    QTest::newRow("mjpeg, no login asked") << QByteArray("mjpeg") << QByteArray() << QByteArray() << QByteArray("/live")
                                           << 0 << unsigned(ZY_STREAM_PLAYING) << QSize(320, 240);
    QTest::newRow("wrong password") << QByteArray("h264") << QByteArray("viewer:s3cr%40t") << QByteArray()
                                    << QByteArray("/live") << int(ZY_PLAYER_E_LOGIN) << unsigned(ZY_STREAM_LOGIN_FAILED)
                                    << QSize();
    QTest::newRow("no credentials") << QByteArray("h264") << QByteArray() << QByteArray("1234567890123456")
                                    << QByteArray("/live") << int(ZY_PLAYER_E_LOGIN) << unsigned(ZY_STREAM_LOGIN_FAILED)
                                    << QSize();
    QTest::newRow("closed port") << QByteArray("closed") << encoded << QByteArray() << QByteArray("/live")
                                 << int(ZY_PLAYER_E_OFFLINE) << unsigned(ZY_STREAM_DEVICE_OFFLINE) << QSize();
    QTest::newRow("no such path") << QByteArray("h264") << encoded << QByteArray() << QByteArray("/nothing")
                                  << int(ZY_PLAYER_E_ADDRESS) << 0u << QSize();
}

void tst_FfmpegPlayer::rtsp()
{
    QFETCH(QByteArray, codec);
    QFETCH(QByteArray, credentials);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, path);
    QFETCH(int, result);
    QFETCH(unsigned, event);
    QFETCH(QSize, frameSize);
    QByteArray address;
    if (codec == "closed") {
        address = "rtsp://" + credentials + "@127.0.0.1:" + QByteArray::number(closedPort()) + path;
    } else {
        if (!m_rtspMissing.isEmpty())
            QSKIP(qPrintable(m_rtspMissing));
        address = (codec == "h264" ? m_h264Server : m_mjpegServer).url(credentials, path);
    }
    const int threads = threadCount();
    {
        Play play(address, key);
        QCOMPARE(play.opened, 0);
        QCOMPARE(ZyPlayerStart(play.handle), result);
        if (result == 0) {
            QTRY_VERIFY(m_sink.frames >= 5);
            QCOMPARE(m_sink.lastFrame().size(), frameSize);
            QTRY_VERIFY(play.bitrate() > 0);
            QCOMPARE(ZyPlayerStop(play.handle), 0);
        } else {
            QCOMPARE(m_sink.frames.load(), 0);
            unsigned state = 0;
            ZyPlayerGetState(play.handle, &state);
            QVERIFY(!(state & ZY_PLAYER_STATE_PLAYING));
        }
        if (event)
            QCOMPARE(play.events.codesSeen().front(), event);
        else
            QVERIFY(play.events.codesSeen().empty());
        if (event != ZY_STREAM_PLAYING && event)
            QCOMPARE(play.events.count(event, result), 1);
    }
    QCOMPARE(threadCount(), threads);
}

void tst_FfmpegPlayer::rtspServerKilledWhilePlaying()
{
    RtspTestServer server;
    QString why;
    if (!server.start({"--codec", "h264", "--size", "320x180"}, kUser, kPassword, &why))
        QSKIP(qPrintable(why));
    ZyPlayerSetTimeouts(10000, 2000);
    Play play(server.url("viewer:s3cr%40t%2Fpw"));
    QCOMPARE(ZyPlayerStart(play.handle), 0);
    QTRY_VERIFY(m_sink.frames > 5);
    QTRY_COMPARE(play.events.count(ZY_STREAM_PLAYING, 0), 1);

    server.kill();
    QTRY_VERIFY(play.events.count(ZY_STREAM_DEVICE_OFFLINE, ZY_PLAYER_E_OFFLINE) >= 1);
    QCOMPARE(play.bitrate(), 0u);
    // It keeps trying, and tells each time that the device is still away...
    QTRY_VERIFY(play.events.count(ZY_STREAM_DEVICE_OFFLINE, ZY_PLAYER_E_OFFLINE) >= 2);
    // ...until the device is back: it plays again and says so.
    RtspTestServer back;
    QVERIFY(back.start({"--codec", "h264", "--size", "320x180", "--port", QString::number(server.port())}, kUser,
                       kPassword, &why));
    const int frames = m_sink.frames;
    QTRY_VERIFY_WITH_TIMEOUT(m_sink.frames > frames + 5, 15000);
    QTRY_COMPARE(play.events.count(ZY_STREAM_PLAYING, 0), 2);
    QCOMPARE(ZyPlayerStop(play.handle), 0);
}

void tst_FfmpegPlayer::httpStream()
{
    if (!m_ffmpegMissing.isEmpty())
        QSKIP(qPrintable(m_ffmpegMissing));
    const int port = closedPort();
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(port) + "/live.ts";
    QProcess server;
    server.start(m_ffmpeg, {"-hide_banner", "-loglevel", "error", "-re", "-stream_loop", "-1", "-i", m_h264, "-c",
                            "copy", "-f", "mpegts", "-listen", "1", QString::fromLatin1(address)});
    QVERIFY(server.waitForStarted());
    Play play(address);
    QCOMPARE(play.opened, 0);
    // Refused until the server listens; a refused start is offline.
    int result = ZY_PLAYER_E_OFFLINE;
    for (QDeadlineTimer patience(20000); result == ZY_PLAYER_E_OFFLINE && !patience.hasExpired();) {
        result = ZyPlayerStart(play.handle);
        if (result == ZY_PLAYER_E_OFFLINE)
            QTest::qWait(50);
    }
    QCOMPARE(result, 0);
    QTRY_VERIFY(m_sink.frames >= 10);
    QCOMPARE(m_sink.lastFrame().size(), QSize(640, 480));
    QTRY_VERIFY(play.bitrate() > 0);
    QCOMPARE(ZyPlayerStop(play.handle), 0);
    server.kill();
    server.waitForFinished();
}

void tst_FfmpegPlayer::silentPeer_data()
{
    QTest::addColumn<bool>("stopFromOtherThread");
    QTest::newRow("start time-out") << false;
    QTest::newRow("stop during the start") << true;
}

void tst_FfmpegPlayer::silentPeer()
{
    QFETCH(bool, stopFromOtherThread);
    // Takes the connection and never answers, as a hung device does.
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
    if (stopFromOtherThread)
        ZyPlayerSetTimeouts(600000, 600000); // only the stop can end this start
    else
        ZyPlayerSetTimeouts(500, 500);
    const int threads = threadCount();
    {
        Play play("rtsp://127.0.0.1:" + QByteArray::number(peer.serverPort()) + "/live");
        std::atomic<int> result{1};
        std::atomic<bool> returned{false};
        std::thread worker([&] {
            result = ZyPlayerStart(play.handle);
            returned = true;
        });
        QTRY_VERIFY(peer.hasPendingConnections() || returned);
        if (stopFromOtherThread) {
            QVERIFY(!returned);
            QCOMPARE(ZyPlayerStop(play.handle), 0);
            worker.join();
            QCOMPARE(result.load(), int(ZY_PLAYER_E_STATE));
            QVERIFY(play.events.codesSeen().empty()); // a stop is no device failure
        } else {
            worker.join();
            QCOMPARE(result.load(), int(ZY_PLAYER_E_OFFLINE));
            QCOMPARE(play.events.count(ZY_STREAM_DEVICE_OFFLINE, ZY_PLAYER_E_OFFLINE), 1);
        }
    }
    QCOMPARE(threadCount(), threads);
}

BRENNIX_TEST_MAIN_QAPP(tst_FfmpegPlayer)
#include "tst_ffmpegplayer.moc"
