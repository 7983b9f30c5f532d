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

#include <algorithm>

#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The value picks the mode in runChild(): "together", "flood" and "name" have their own branches,
// and another value such as "probe" gives the plain "running" or "first" report.
const char kChildVariable[] = "BRENNIX_SINGLEAPP_CHILD";

qint64 monotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds are widened to 64 bits before the multiplication, which would overflow 32 bits
    // from 3 seconds on.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Started beside other copies: each says "ready", reads the moment to start
// at (the machine's monotonic clock, shared by all processes), starts then,
// reports, and stays up until its input ends.
int runTogether()
{
    std::fprintf(stdout, "ready\n");
    // Output to a pipe is held back in a buffer; without the flush the parent would wait for
    // "ready" while this child waits for its start time.
    std::fflush(stdout);
    char word[32] = {};
    if (!std::fgets(word, sizeof(word), stdin))
        return 3;
    const qint64 start = QByteArray(word).trimmed().toLongLong();
    // Spinning instead of sleeping: a sleep may wake late by a different amount in each copy and
    // so pull the starts apart.
    while (monotonicNanoseconds() < start) {
    }
    SingleApp guard;
    std::fprintf(stdout, "%s\n", guard.IsRunning() ? "running" : "first");
    std::fflush(stdout);
    // The guard has to outlive the other copies' checks. Had the first copy left at once, a slower
    // one could find nobody and report "first" too.
    while (std::fgets(word, sizeof(word), stdin)) {
    }
    return 0;
}

// A socket file alone proves nothing, as a stale one exists too; a successful connection shows
// that somebody listens. The kernel completes it from the listen queue, so this works even when
// the listener is in this very process and its event loop is not running.
bool answersAt(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool connected = probe.waitForConnected(500);
    probe.abort();
    return connected;
}

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

// A same-user flood past the file-descriptor limit: accepting fails, and Qt
// closes the server and deletes its socket. Reports whether the guard
// listens again once descriptors are free ("listening"), or not ("gone").
int runFlood()
{
    SingleApp guard;
    const QString name = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                             .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // 3 means the setup failed before any flood; the parent test expects exit code 0.
    if (guard.IsRunning() || !answersAt(name))
        return 3;
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    // The hard limit stays as it was, so the process may raise the soft limit again later without
    // privileges.
    rlimit tight = saved;
    tight.rlim_cur = rlim_t(openDescriptors() + 8);
    ::setrlimit(RLIMIT_NOFILE, &tight);
    QList<QLocalSocket*> flood;
    // Many more attempts than the lowered limit is meant to leave room for. Later ones are
    // expected to fail, so no result is checked.
    for (int i = 0; i < 64; ++i) {
        auto* peer = new QLocalSocket;
        peer->connectToServer(name);
        flood << peer;
    }
    // The guard takes its pending connections with no descriptor left.
    const bool closed = QTest::qWaitFor([&name] { return !QFileInfo::exists(name); }, 10000);
    // Deleting the peers gives their descriptors back, which the guard needs before it can listen
    // again.
    qDeleteAll(flood);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    // The socket file is still there, so the situation under test did not arise. A word of its own
    // keeps this apart from a guard that failed to come back.
    if (!closed) {
        std::fprintf(stdout, "noflood\n");
        return 0;
    }
    // qWaitFor() runs the event loop between the probes, which gives the guard in this process its
    // chance to listen again.
    const bool back = QTest::qWaitFor([&name] { return answersAt(name); }, 10000);
    std::fprintf(stdout, "%s\n", back ? "listening" : "gone");
    return 0;
}

// The child reports on stdout and exits 1 when another copy was running.
int runChild(const QByteArray& mode)
{
    if (mode == "together")
        return runTogether();
    if (mode == "flood")
        return runFlood();
    // Made before the mode is looked at, because the "name" report checks for the socket file that
    // this guard creates.
    SingleApp guard;
    QByteArray line;
    if (mode == "name") {
        const QString socket = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                   .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        // The two names differ: for "client.exe" GetAppName() gives "client", while the socket is
        // looked up as "client.exe", so the line reads "client socket".
        line = SingleApp::GetAppName().toUtf8() + ' ' + (QFileInfo::exists(socket) ? "socket" : "nosocket");
    } else {
        line = guard.IsRunning() ? "running" : "first";
    }
    std::fprintf(stdout, "%s\n", line.constData());
    return guard.IsRunning() ? 1 : 0;
}

// Worked out anew on each call, so it follows a test that changes XDG_RUNTIME_DIR; such a test
// must restore the variable before cleanup() uses this path.
QString socketPath()
{
    return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
        .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

// Returns the trimmed output alone and drops the exit code; a child that printed nothing shows up
// as an empty string in the comparison.
QString runChildProcess(const QString& program, const QString& mode)
{
    return QString::fromUtf8(ChildProcessTest::run(program, kChildVariable, mode).output).trimmed();
}

// A socket file whose listener is gone, as a crashed copy leaves it.
bool makeStaleSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Zero-filled, so the path copied in below is followed by a terminating zero. The length check
    // refuses a path that would leave no room for it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() creates the file and listen() makes it a real listener; the chain stops at the first
    // call that fails.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
        && ::listen(fd, 1) == 0;
    // Closing the descriptor does not remove the file. That leaves a name at which connections are
    // refused, the state the caller wants.
    if (fd >= 0)
        ::close(fd);
    return bound && QFileInfo::exists(path);
}

} // namespace

// The tests share one socket path, made from this executable's name. Guards are locals so that
// they are gone before the next test asks who is first.
class tst_SingleApp : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this after each test function and each data row, also after a failed one.
    void cleanup();
    void firstCopyListensForItsUserOnly();
    void secondCopyInThisProcessIsRunning();
    void secondCopyInAnotherProcessIsRunning();
    void copiesStartedTogether_data();
    void copiesStartedTogether();
    void staleSocketIsReplaced();
    void failedListenIsLogged();
    void peerIsDropped_data();
    void peerIsDropped();
    void everyWaitingPeerIsDropped();
    void peersPastTheBoundAreDroppedAtOnce();
    void floodDoesNotSwitchTheGuardOff();
    void noRuntimeFolderTakesAPrivateOne();
    void privateFolderOfAnotherUserIsRefused();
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
    // The mask keeps the group and other bits, so the result is empty if the owner alone has
    // access.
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
        // The inner scope destroys the second guard before the connection below, so its destructor
        // is tested as well.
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
    // Run without a guard here first: "first" shows that the later "running" is caused by this
    // process and not by a leftover.
    QCOMPARE(runChildProcess(self, QStringLiteral("probe")), QStringLiteral("first"));
    SingleApp first;
    QVERIFY(!first.IsRunning());
    QCOMPARE(runChildProcess(self, QStringLiteral("probe")), QStringLiteral("running"));
}

void tst_SingleApp::copiesStartedTogether_data()
{
    QTest::addColumn<bool>("stale");
    QTest::newRow("fresh") << false;
    QTest::newRow("stale socket left behind") << true;
}

void tst_SingleApp::copiesStartedTogether()
{
    QFETCH(bool, stale);
    // Four copies released at the same moment, several times over: exactly
    // one of them is the first each time.
    for (int round = 0; round < 3; ++round) {
        QFile::remove(socketPath());
        if (stale)
            QVERIFY(makeStaleSocket(socketPath()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("together"));
        QProcess copies[4];
        for (QProcess& copy : copies) {
            copy.setProcessEnvironment(environment);
            copy.start(QCoreApplication::applicationFilePath(), QStringList());
        }
        const auto readLine = [](QProcess& copy) {
            // A line may arrive in pieces, so this waits until a whole one is there. After 30
            // seconds of silence it gives a text that fails the comparison instead of hanging.
            while (!copy.canReadLine()) {
                if (!copy.waitForReadyRead(30000))
                    return QByteArray("<nothing>");
            }
            return copy.readLine().trimmed();
        };
        // Waiting for all four takes the differing process start-up times out of the race.
        for (QProcess& copy : copies)
            QCOMPARE(readLine(copy), QByteArray("ready"));
        // All start at the same instant, a little after the last was told
        // (each told at once, not when its answer is awaited).
        const QByteArray start = QByteArray::number(monotonicNanoseconds() + 100000000) + '\n';
        for (QProcess& copy : copies) {
            // The newline in the text ends the child's fgets(). The start lies 100 ms ahead, so
            // the last copy can be told before the first one begins.
            copy.write(start);
            QVERIFY(copy.waitForBytesWritten(30000));
        }
        QList<QByteArray> answers;
        for (QProcess& copy : copies)
            answers << readLine(copy);
        // Which copy wins is open; sorting puts the single "first" in front of the three
        // "running".
        std::sort(answers.begin(), answers.end());
        for (QProcess& copy : copies) {
            // End of input ends the children's loops. It comes after all answers are in, so the
            // winner was alive while the others checked.
            copy.closeWriteChannel();
            QVERIFY(copy.waitForFinished(30000));
        }
        QCOMPARE(answers, (QList<QByteArray>{"first", "running", "running", "running"}));
    }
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
    // A local address holds 108 bytes of path on Linux, and the 120 letters of this folder name
    // alone exceed that.
    QVERIFY(QDir().mkpath(folder));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Single-instance guard cannot listen on .+")));
    {
        SingleApp guard;
        // A guard that cannot listen reports no other copy, so a program asking it would still
        // start.
        QVERIFY(!guard.IsRunning());
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
    QDir(folder).removeRecursively();
}

void tst_SingleApp::peerIsDropped_data()
{
    QTest::addColumn<bool>("writes");
    QTest::newRow("silent peer, after a second") << false;
    QTest::newRow("peer that writes, at once") << true;
}

void tst_SingleApp::peerIsDropped()
{
    QFETCH(bool, writes);
    SingleApp guard;
    QVERIFY(!guard.IsRunning());

    // Ticks keep coming while the guard holds the peer: it does not block.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks]() { ++ticks; });
    // At 20 ms the guard's second has room for about 50 ticks; asking for 10 leaves slack for a
    // loaded machine.
    ticker.start(20);
    // Due before the guard's one second: a peer dropped at once goes first.
    bool probeFired = false;
    QTimer probe;
    probe.setSingleShot(true);
    // The default coarse timer may be 5 percent off, 45 ms here, which would use up much of the
    // gap between 900 and 1000 ms.
    probe.setTimerType(Qt::PreciseTimer);
    connect(&probe, &QTimer::timeout, this, [&probeFired]() { probeFired = true; });

    QLocalSocket peer;
    // Connected before the peer is, so that a very early disconnect cannot be missed.
    QSignalSpy closed(&peer, &QLocalSocket::disconnected);
    QElapsedTimer clock;
    clock.start();
    peer.connectToServer(socketPath());
    QVERIFY(peer.waitForConnected(30000));
    // Started before the event loop runs, thus before the guard can take the peer, so these 900 ms
    // end ahead of the guard's second.
    probe.start(900);
    if (writes) {
        peer.write("hello");
        peer.flush();
    }
    QVERIFY(closed.wait(30000));
    if (writes) {
        // Comparing the order of two events, not a measured time, keeps this check steady on a
        // slow machine.
        QVERIFY(!probeFired);
    } else {
        QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    }
}

void tst_SingleApp::everyWaitingPeerIsDropped()
{
    SingleApp guard;
    QVERIFY(!guard.IsRunning());
    // Connected before the event loop runs, so all wait at once.
    QList<QLocalSocket*> peers;
    for (int i = 0; i < 3; ++i) {
        // Owned by the test object too, since a failing QVERIFY returns early and skips the
        // qDeleteAll() below.
        auto* peer = new QLocalSocket(this);
        peer->connectToServer(socketPath());
        QVERIFY(peer->waitForConnected(1000));
        peers << peer;
    }
    for (QLocalSocket* peer : peers)
        QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QLocalSocket::UnconnectedState, 30000);
    qDeleteAll(peers);
}

void tst_SingleApp::peersPastTheBoundAreDroppedAtOnce()
{
    SingleApp guard;
    QVERIFY(!guard.IsRunning());
    // Silent peers are held for a second each; the guard holds 16 at most.
    QList<QLocalSocket*> peers;
    for (int i = 0; i < 24; ++i) {
        auto* peer = new QLocalSocket(this);
        peer->connectToServer(socketPath());
        QVERIFY(peer->waitForConnected(1000));
        peers << peer;
    }
    const auto dropped = [&peers] {
        return int(std::count_if(peers.cbegin(), peers.cend(),
                                 [](QLocalSocket* p) { return p->state() == QLocalSocket::UnconnectedState; }));
    };
    // 24 peers less the 16 held leaves 8 to be dropped without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(dropped() >= 8, 30000);
    // Must come before the loop below, which runs until the held peers have gone as well.
    QVERIFY2(dropped() < 24, "held peers go only after their second");
    for (QLocalSocket* peer : peers)
        QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QLocalSocket::UnconnectedState, 30000);
    qDeleteAll(peers);
}

void tst_SingleApp::floodDoesNotSwitchTheGuardOff()
{
    // Run in a child because the lowered descriptor limit applies to the whole process and would
    // disturb this test program.
    const ChildProcessTest::Result result =
        ChildProcessTest::run(QCoreApplication::applicationFilePath(), kChildVariable, QStringLiteral("flood"));
    QCOMPARE(result.status, QProcess::NormalExit);
    QCOMPARE(result.code, 0);
    QCOMPARE(QString::fromUtf8(result.output).trimmed(), QStringLiteral("listening"));
}

void tst_SingleApp::noRuntimeFolderTakesAPrivateOne()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString temporary = QDir::current().filePath(QStringLiteral("tmp-private"));
    QVERIFY(QDir().mkpath(temporary));
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // The folder carries the effective user id: for user 1000 it is "brennix-1000" inside TMPDIR.
    const QString folder = temporary + QStringLiteral("/brennix-") + QString::number(::geteuid());
    {
        SingleApp first;
        QVERIFY(!first.IsRunning());
        struct stat info{};
        // lstat() does not follow links, so a symbolic link standing in for the folder would fail
        // the directory check.
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // 0777 cuts the file type bits off; 0700 leaves access to the owner alone.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        const QString socket = folder + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(answersAt(socket));
        SingleApp second;
        QVERIFY(second.IsRunning());
    }
    // Set back after the scope has ended, so both guards lived and died under the same
    // environment.
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", tmp);
    QDir(temporary).removeRecursively();
}

void tst_SingleApp::privateFolderOfAnotherUserIsRefused()
{
    // Giving a folder to another user takes root, so an ordinary run skips this test.
    if (::geteuid() != 0)
        QSKIP("needs root to make a folder for another user");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    const QString temporary = QDir::current().filePath(QStringLiteral("tmp-foreign"));
    QVERIFY(QDir().mkpath(temporary));
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // Another user made the folder first, open to all, and waits there.
    const QString folder = temporary + QStringLiteral("/brennix-") + QString::number(::geteuid());
    QVERIFY(QDir().mkdir(folder));
    // A separate chmod(), because the mode given at creation is cut down by the umask.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // The test runs as user 0 here, so any other id makes the folder foreign.
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), 4321, 4321), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Single-instance guard cannot use .*another user")));
    {
        SingleApp guard;
        QVERIFY(!guard.IsRunning());
    }
    // QDir counts sockets as system files; without the System flag one left in the folder would
    // not be listed and the check would pass wrongly.
    QVERIFY(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden).isEmpty());
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", tmp);
    QDir(temporary).removeRecursively();
}

void tst_SingleApp::appName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("output");
    QTest::newRow("with extension") << "client.exe" << "client socket";
    // The name is cut at the last dot, so "my.client.bin" keeps its first one.
    QTest::newRow("last dot only") << "my.client.bin" << "my.client socket";
    QTest::newRow("without dot") << "client" << "client socket";
}

void tst_SingleApp::appName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, output);
    const QString copy = QDir::current().filePath(fileName);
    // QFile::copy() does not overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(copy);
    // The name comes from the executable's file, so testing another name takes a real copy started
    // under it.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The child's socket is named after its whole file name, extension included.
    QCOMPARE(runChildProcess(copy, QStringLiteral("name")), output);
    QFile::remove(copy);
}

BRENNIX_TEST_MAIN_WITH_CHILD(kChildVariable, runChild, tst_SingleApp)

#include "tst_singleapp.moc"
