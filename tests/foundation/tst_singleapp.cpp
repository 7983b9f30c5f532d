// The single-instance guard: the first copy listens on a user-only socket in
// the runtime folder, a second copy (in this process or another) sees it, a
// stale socket is replaced, and peers are dropped without blocking.
#include "ChildProcessTest.h"
#include "support/BrennixTest.h"

#include "foundation/SingleApp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char kChildVariable[] = "BRENNIX_SINGLEAPP_CHILD";

// The child reports on stdout and exits 1 when another copy was running.
int runChild(const QByteArray& mode)
{
    SingleApp guard;
    QByteArray line;
    if (mode == "name") {
        const QString socket = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                   .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        line = SingleApp::GetAppName().toUtf8() + ' ' + (QFileInfo::exists(socket) ? "socket" : "nosocket");
    } else {
        line = guard.IsRunning() ? "running" : "first";
    }
    std::fprintf(stdout, "%s\n", line.constData());
    return guard.IsRunning() ? 1 : 0;
}

QString socketPath()
{
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
        .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

QString runChildProcess(const QString& program, const QString& mode)
{
    return QString::fromUtf8(ChildProcessTest::run(program, kChildVariable, mode).output).trimmed();
}

// A socket file whose listener is gone, as a crashed copy leaves it.
bool makeStaleSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::listen(fd, 1) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

class tst_SingleApp : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void firstCopyListensForItsUserOnly();
    void secondCopyInThisProcessIsRunning();
    void secondCopyInAnotherProcessIsRunning();
    void staleSocketIsReplaced();
    void failedListenIsLogged();
    void peerIsDropped_data();
    void peerIsDropped();
    void everyWaitingPeerIsDropped();
    void appName_data();
    void appName();
};

void tst_SingleApp::cleanup()
{
    QFile::remove(socketPath());
}

void tst_SingleApp::firstCopyListensForItsUserOnly()
{
    SingleApp guard;
    QVERIFY(!guard.IsRunning());
    const QFileInfo socket(socketPath());
    QVERIFY2(socket.exists(), qPrintable(socket.filePath()));
    QCOMPARE(socket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                 | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
        QFileDevice::Permissions());
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    QVERIFY(peer.waitForConnected(1000));
}

void tst_SingleApp::secondCopyInThisProcessIsRunning()
{
    SingleApp first;
    QVERIFY(!first.IsRunning());
    {
        SingleApp second;
        QVERIFY(second.IsRunning());
    }
    // The second copy had no server of its own to take the name with it.
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    QVERIFY(peer.waitForConnected(1000));
}

void tst_SingleApp::secondCopyInAnotherProcessIsRunning()
{
    const QString self = QCoreApplication::applicationFilePath();
    QCOMPARE(runChildProcess(self, QStringLiteral("probe")), QStringLiteral("first"));
    SingleApp first;
    QVERIFY(!first.IsRunning());
    QCOMPARE(runChildProcess(self, QStringLiteral("probe")), QStringLiteral("running"));
}

void tst_SingleApp::staleSocketIsReplaced()
{
    QVERIFY(makeStaleSocket(socketPath()));
    SingleApp guard;
    QVERIFY(!guard.IsRunning());
    QLocalSocket peer;
    peer.connectToServer(socketPath());
    QVERIFY(peer.waitForConnected(1000));
}

void tst_SingleApp::failedListenIsLogged()
{
    // A runtime folder whose socket path exceeds what a local address holds.
    const QString folder = QDir::current().filePath(QString(120, QLatin1Char('r')));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Single-instance guard cannot listen on .+")));
    {
        SingleApp guard;
        QVERIFY(!guard.IsRunning());
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    QDir(folder).removeRecursively();
}

void tst_SingleApp::peerIsDropped_data()
{
    QTest::addColumn<bool>("writes");
    QTest::addColumn<int>("minimumMs");
    QTest::addColumn<int>("maximumMs");
    QTest::newRow("silent peer, after a second") << false << 900 << 1500;
    QTest::newRow("peer that writes, at once") << true << 0 << 500;
}

void tst_SingleApp::peerIsDropped()
{
    QFETCH(bool, writes);
    QFETCH(int, minimumMs);
    QFETCH(int, maximumMs);
    SingleApp guard;
    QVERIFY(!guard.IsRunning());

    // Ticks keep coming while the guard holds the peer: it does not block.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks]() { ++ticks; });
    ticker.start(20);

    QLocalSocket peer;
    QSignalSpy closed(&peer, &QLocalSocket::disconnected);
    QElapsedTimer clock;
    clock.start();
    peer.connectToServer(socketPath());
    QVERIFY(peer.waitForConnected(1000));
    if (writes) {
        peer.write("hello");
        peer.flush();
    }
    QVERIFY(closed.wait(3000));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= minimumMs && elapsed <= maximumMs, qPrintable(QString::number(elapsed)));
    if (!writes)
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
}

void tst_SingleApp::everyWaitingPeerIsDropped()
{
    SingleApp guard;
    QVERIFY(!guard.IsRunning());
    // Connected before the event loop runs, so all wait at once.
    QList<QLocalSocket*> peers;
    for (int i = 0; i < 3; ++i) {
        auto* peer = new QLocalSocket(this);
        peer->connectToServer(socketPath());
        QVERIFY(peer->waitForConnected(1000));
        peers << peer;
    }
    for (QLocalSocket* peer : peers)
        QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QLocalSocket::UnconnectedState, 3000);
    qDeleteAll(peers);
}

void tst_SingleApp::appName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("output");
    QTest::newRow("with extension") << "client.exe" << "client socket";
    QTest::newRow("last dot only") << "my.client.bin" << "my.client socket";
    QTest::newRow("without dot") << "client" << "client socket";
}

void tst_SingleApp::appName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, output);
    const QString copy = QDir::current().filePath(fileName);
    QFile::remove(copy);
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The child's socket is named after its whole file name, extension included.
    QCOMPARE(runChildProcess(copy, QStringLiteral("name")), output);
    QFile::remove(copy);
}

BRENNIX_TEST_MAIN_WITH_CHILD(kChildVariable, runChild, tst_SingleApp)

#include "tst_singleapp.moc"
