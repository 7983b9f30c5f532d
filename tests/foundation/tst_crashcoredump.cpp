// The crash dump, end to end: child processes of this binary install it and
// die; each must die by its signal and leave exactly one owner-only report
// named "<app>-0x59976F.0-YYYYMMDD-HHMMSS.dmp" (local time) in its working
// folder, or none when the folder is read-only or a debugger is attached.
#include "ChildProcessTest.h"
#include "support/BrennixTest.h"

#include "foundation/CrashCoreDump.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Turns the death of a process into something a test can examine. The crash tests create a
// temporary folder and call runCrashingChild(), which starts this binary with a mode name;
// runChild() gets that mode, installs the handler and crashes in the requested way. The parent
// then judges the exit status, the signal and the files left behind. A ChildFailure code means the
// child ended normally, which lets a test skip where the system does not permit the scenario.
const char kChildVariable[] = "BRENNIX_CRASH_CHILD";
// Kept in the child's memory; no report may contain it.
const char kSecret[] = "hunter2-secret-in-memory";

// Exit codes of a child that did not get to crash.
enum ChildFailure { InstallFailed = 3, Survived = 4, NotReadOnly = 8, NoPtrace = 9 };

// Root writes everywhere; without CAP_DAC_OVERRIDE it obeys the mode bits.
void dropDacOverride()
{
    // Version 3 of the capability interface spreads the bits over two 32-bit words, hence the
    // array of two. The pid 0 means the caller itself.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // A failure is not reported here; the probe in runChild() finds out whether the folder is
    // still writable.
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    // CAP_DAC_OVERRIDE is 1, so this clears bit 1 of word 0, in the effective set only.
    data[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
    ::syscall(SYS_capset, &header, data);
}

// The child stops itself so that its tracer is in place, then crashes.
int crashUnderTracer()
{
    // The fork inherits the handlers that runChild() has already installed, and this parent plays
    // the debugger.
    const pid_t traced = ::fork();
    if (traced == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(NoPtrace);
        ::raise(SIGSTOP);
        ::raise(SIGSEGV);
        ::_exit(Survived);
    }
    int status = 0;
    // Runs until the traced process is gone; each stop in between is answered by letting it
    // continue.
    for (;;) {
        if (::waitpid(traced, &status, 0) < 0)
            return Survived;
        if (WIFSTOPPED(status)) {
            // The tracee stops before a signal is delivered. SIGSTOP is swallowed by passing 0,
            // while SIGSEGV is passed on and so reaches the handler with the tracer still
            // attached.
            const int signal = WSTOPSIG(status);
            ::ptrace(PTRACE_CONT, traced, nullptr, reinterpret_cast<void*>(long(signal == SIGSTOP ? 0 : signal)));
            continue;
        }
        // Hands NoPtrace or Survived up unchanged, so that the test sees the inner process's code.
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        // Die the way the traced process died, for the test to see.
        ::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
        return Survived;
    }
}

int runChild(const QByteArray& mode)
{
    // Static and writable, so the copy stays in the process's data until the crash; the fault mode
    // also reads from it.
    static char secret[sizeof(kSecret)];
    std::memcpy(secret, kSecret, sizeof(kSecret));
    // No core file beside the report.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    if (mode == "readonly") {
        if (::geteuid() == 0)
            dropDacOverride();
        // Tries to create a file in the working folder before the handler is installed. If that
        // works even without the capability, the scenario cannot be tested and the child leaves
        // with NotReadOnly.
        const int probe = ::open("probe", O_WRONLY | O_CREAT, 0600);
        if (probe >= 0) {
            ::close(probe);
            ::unlink("probe");
            return NotReadOnly;
        }
    }
    if (CrashCoreDump() != 0)
        return InstallFailed;
    // Installing a second time must also report success, and the crash afterwards must still give
    // a single report.
    if (mode == "twice" && CrashCoreDump() != 0)
        return InstallFailed;

    // An address the compiler cannot see through, so the write really faults.
    volatile quintptr invalid = 0x10;
    // The write goes to address 0x10, which the data table expects to find in the report. Modes
    // without a branch of their own, such as "twice" and "readonly", end in the final raise of
    // SIGSEGV.
    if (mode == "fault")
        *reinterpret_cast<volatile int*>(quintptr(invalid)) = secret[0];
    else if (mode == "SIGBUS")
        ::raise(SIGBUS);
    else if (mode == "SIGILL")
        ::raise(SIGILL);
    else if (mode == "SIGFPE")
        ::raise(SIGFPE);
    else if (mode == "abort")
        std::abort();
    else if (mode == "traced")
        return crashUnderTracer();
    else
        ::raise(SIGSEGV);
    // Reached only if the signal did not end the process.
    return Survived;
}

ChildProcessTest::Result runCrashingChild(const QString& mode, const QString& folder)
{
    // Under AddressSanitizer: leave the fatal signals to the handler under test.
    QProcessEnvironment sanitizer;
    sanitizer.insert(QStringLiteral("ASAN_OPTIONS"),
        QStringLiteral("handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0:"
                       "allow_user_segv_handler=1:detect_leaks=0"));
    return ChildProcessTest::run(QCoreApplication::applicationFilePath(), kChildVariable, mode, folder, sanitizer);
}

QStringList dumpsIn(const QString& folder)
{
    // Hidden files are listed too, so a report whose name starts with a dot would not go
    // unnoticed.
    return QDir(folder).entryList(QStringList() << QStringLiteral("*.dmp"), QDir::Files | QDir::Hidden);
}

} // namespace

class tst_CrashCoreDump : public QObject
{
    Q_OBJECT
private slots:
    void dumpOnFatalSignal_data();
    void dumpOnFatalSignal();
    void readOnlyFolderLeavesNoDump();
    void noDumpUnderDebugger();
    void plainExportedName();
};

void tst_CrashCoreDump::dumpOnFatalSignal_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("expectedLine");
    QTest::newRow("raised SIGSEGV") << "SIGSEGV" << SIGSEGV << "signal: 11 (SIGSEGV)";
    QTest::newRow("invalid write") << "fault" << SIGSEGV << "fault address: 0x0000000000000010";
    QTest::newRow("installed twice") << "twice" << SIGSEGV << "signal: 11 (SIGSEGV)";
    // The numbers in these lines are Linux values; SIGBUS, for one, is 7 on x86 and ARM but
    // differs on some other platforms.
    QTest::newRow("SIGBUS") << "SIGBUS" << SIGBUS << "signal: 7 (SIGBUS)";
    QTest::newRow("SIGILL") << "SIGILL" << SIGILL << "signal: 4 (SIGILL)";
    QTest::newRow("SIGFPE") << "SIGFPE" << SIGFPE << "signal: 8 (SIGFPE)";
    QTest::newRow("abort") << "abort" << SIGABRT << "signal: 6 (SIGABRT)";
}

void tst_CrashCoreDump::dumpOnFatalSignal()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(QString, expectedLine);
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/crash-XXXXXX"));
    QVERIFY(folder.isValid());

    // The file name carries whole seconds. A crash at 12:00:05.8 is stamped 12:00:05, which is
    // earlier than a start at 12:00:05.3, so the window is widened by a second on each side.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const ChildProcessTest::Result result = runCrashingChild(mode, folder.path());
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY2(result.status == QProcess::CrashExit, result.errors.constData());
    // For a crashed child, code holds the signal number rather than an exit code.
    QCOMPARE(result.code, signal);

    const QStringList dumps = dumpsIn(folder.path());
    QCOMPARE(dumps.size(), 1);
    // Counts every entry, not just *.dmp, so a core file or a leftover temporary file also fails
    // the test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
    // The child is the same binary, so its application name is expected to match this one; it is
    // escaped because it may contain characters special to a pattern.
    const QRegularExpression format(QStringLiteral("^%1-0x59976F\\.0-(\\d{8}-\\d{6})\\.dmp$")
                                        .arg(QRegularExpression::escape(QCoreApplication::applicationName())));
    const QRegularExpressionMatch match = format.match(dumps.first());
    QVERIFY2(match.hasMatch(), qPrintable(dumps.first()));
    // Local time of the crash.
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
    QVERIFY2(stamp >= before && stamp <= after, qPrintable(match.captured(1)));

    QFile dump(folder.filePath(dumps.first()));
    // Qt reports the current user's rights in addition to the owner's. Those User bits are masked
    // out, leaving exactly read and write for the owner and nothing for group or others.
    QCOMPARE(dump.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(dump.open(QIODevice::ReadOnly));
    const QByteArray report = dump.readAll();
    QVERIFY2(report.contains(expectedLine.toLatin1()), report.constData());
    QVERIFY2(report.contains("backtrace:\n"), report.constData());
    QVERIFY(!report.contains(kSecret));
}

void tst_CrashCoreDump::readOnlyFolderLeavesNoDump()
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/readonly-XXXXXX"));
    QVERIFY(folder.isValid());
    // Without the write bit no file can be created, while the execute bit still lets the child
    // enter the folder.
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const ChildProcessTest::Result result = runCrashingChild(QStringLiteral("readonly"), folder.path());
    // Restored before any check can return early, so that QTemporaryDir can remove the folder
    // along with anything left in it.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (result.status == QProcess::NormalExit && result.code == NotReadOnly)
        QSKIP("this process can write into a read-only folder");
    QVERIFY2(result.status == QProcess::CrashExit, result.errors.constData());
    QCOMPARE(result.code, SIGSEGV);
    QVERIFY(dumpsIn(folder.path()).isEmpty());
}

void tst_CrashCoreDump::noDumpUnderDebugger()
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/traced-XXXXXX"));
    QVERIFY(folder.isValid());
    const ChildProcessTest::Result result = runCrashingChild(QStringLiteral("traced"), folder.path());
    if (result.status == QProcess::NormalExit && result.code == NoPtrace)
        QSKIP("ptrace is not permitted here");
    QVERIFY2(result.status == QProcess::CrashExit, result.errors.constData());
    QCOMPARE(result.code, SIGSEGV);
    QVERIFY(dumpsIn(folder.path()).isEmpty());
}

void tst_CrashCoreDump::plainExportedName()
{
    // The lookup uses the unmangled name, so it finds the function only if it has C linkage and is
    // visible in the dynamic symbol table.
    QVERIFY(::dlsym(RTLD_DEFAULT, "CrashCoreDump"));
}

BRENNIX_TEST_MAIN_WITH_CHILD(kChildVariable, runChild, tst_CrashCoreDump)

#include "tst_crashcoredump.moc"
