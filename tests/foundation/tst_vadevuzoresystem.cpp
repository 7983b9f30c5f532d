// The utility's system functions: the autostart entry, other programs by
// their executable (copies of harmless programs started here, never system
// ones), file and folder chores in temporary folders, free space, the
// single-instance segment seen from another process, and window placement.
#include "support/BrennixTest.h"

#include "ChildProcessTest.h"

#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unistd.h>

namespace {

// Exercises the system utility against real files, processes and shared memory, using copies of
// programs and this binary itself as the second process. The variable named here carries a mode
// string to a child copy of the binary. The macro at the end of the file receives it together with
// helperMain, which turns the mode into an action and an exit code. runHelper and the tests that
// start a copy set it for the child, then read the outcome from the exit code, the child's output
// or the process list.
const char kHelperVariable[] = "BRENNIX_SYSTEM_HELPER";

// This binary run as a helper program: "sleep" stays up a while, "shm:<key>"
// exits with 3 when another process holds the segment, "shm-crash:<key>"
// takes the segment and dies without releasing it, "shm-hold:<key>" holds
// it until its input closes.
int helperMain(const QByteArray& mode)
{
    // 600 naps of 100 ms make about 60 seconds, so a copy that no test closes still ends by
    // itself.
    if (mode == "sleep") {
        for (int i = 0; i < 600; ++i)
            QThread::msleep(100);
        return 0;
    }
    // Takes what follows the first colon: for "shm:abc" the colon is at index 3 and mid(4) gives
    // "abc".
    QString key = QString::fromUtf8(mode.mid(mode.indexOf(':') + 1));
    const int result = VADEvuzore::checkSingleInstance(key);
    // _Exit runs no static destructors and no atexit handlers, which is how the segment stays
    // unreleased. The process still counts as a normal exit, so runHelper can read the code: 0
    // when the segment was taken, 3 otherwise.
    if (mode.startsWith("shm-crash:"))
        std::_Exit(result == 0 ? 0 : 3);
    if (mode.startsWith("shm-hold:")) {
        std::printf("%s\n", result == 0 ? "held" : "refused");
        // Output to a pipe is buffered in full, so without the flush the parent would wait for the
        // line until its timeout.
        std::fflush(stdout);
        char line[16];
        // fgets blocks until the parent closes its write channel, then returns null at end of
        // input. Any text received is thrown away.
        while (std::fgets(line, sizeof(line), stdin)) {
        }
        return 0;
    }
    // Keeps the two kinds of refusal apart: -1 (held by another process) becomes 3, while a
    // different failure such as -2 becomes 4.
    return result == -1 ? 3 : (result == 0 ? 0 : 4);
}

// Runs this binary once in the given mode and returns its exit code. A helper that fails to start,
// crashes or outlasts 30 seconds gives -1, which cannot be mistaken for a real exit code because
// those are 0 to 255 here.
int runHelper(const QByteArray& mode)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable goes only into the child's environment; this process keeps its own unchanged.
    env.insert(QLatin1String(kHelperVariable), QString::fromUtf8(mode));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), QStringList());
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// A file that cannot be opened yields "<missing>", so a comparison can tell it from an empty file.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Returns the raw bytes without decoding, for checks in which a leading byte order mark matters.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Processes running exactly this executable, from /proc.
int countRunning(const QString& executable)
{
    // Compares the target of each /proc/<pid>/exe link as plain text, so the path must be absolute
    // and spelled without symlinks. Entries that have no readable exe link give an empty target
    // and do not match. Not suited to counting this program itself, since /proc/self also leads to
    // the calling process.
    int count = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == executable)
            ++count;
    }
    return count;
}

// Polls about every 20 ms and blocks the thread without running an event loop. The condition is
// tested before the clock, so it is evaluated at least once even with a timeout of 0.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

// Qt Test runs the slots in the order declared here, with initTestCase first and cleanupTestCase
// last, and calls a _data slot before its namesake, which then runs once per row. The program
// copies in m_dir are shared between tests, so a test that starts one must also close it before it
// ends.
class tst_VADEvuzoreSystem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void autoRun();
    void autoRunEntryForAnotherProgram();

    void findAndCloseProcess();
    void openProcessOnlyOnce();
    void openProcessRefusesLongPath();

    void copyFileOntoItself_data();
    void copyFileOntoItself();
    void copyFileTargets();
    void failedCopyKeepsBothFiles();
    void makeDirFromPath_data();
    void makeDirFromPath();
    void deleteAllFiles();
    void deleteAllFilesRefuses_data();
    void deleteAllFilesRefuses();
    void changeFileToAnotherCode_data();
    void changeFileToAnotherCode();
    void changeFileToAnotherCodeFailures();
    void diskFreeSpace();

    void singleInstanceInOneProcess();
    void singleInstanceSeenByAnotherProcess();
    void singleInstanceHeldByAnotherProcess();
    void singleInstanceAfterCrash();
    void singleInstanceThatCannotBeMade();

    void showForm_data();
    void showForm();

private:
    // Holds the program copies and is deleted with the test object, after cleanupTestCase has
    // closed whatever still runs from it.
    QTemporaryDir m_dir;
    QString m_sleeper;
    // A copy of this binary. It acts as a helper only when started with the helper variable set.
    QString m_selfCopy;
};

void tst_VADEvuzoreSystem::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Unique copies, so that nothing else on the machine can match them.
    m_sleeper = m_dir.path() + QStringLiteral("/brennix-sleeper-%1").arg(QCoreApplication::applicationPid());
    // QFile::copy carries the permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), m_sleeper));
    m_selfCopy = m_dir.path() + QStringLiteral("/brennix-helper-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), m_selfCopy));
}

void tst_VADEvuzoreSystem::cleanupTestCase()
{
    // A failed QVERIFY leaves its test at once and may leave a copy running. The result is ignored
    // because CloseProcess returns false when nothing runs, which is the usual case here.
    for (const QString& program : {m_sleeper, m_selfCopy})
        VADEvuzore::CloseProcess(program, false);
}

void tst_VADEvuzoreSystem::autoRun()
{
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/") + QCoreApplication::applicationName() + QStringLiteral(".desktop");
    // Makes sure the entry lies under the home folder or a configured XDG folder before anything
    // is written or removed.
    QVERIFY(entry.startsWith(QDir::homePath()) || !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"));
    QVERIFY(!VADEvuzore::AutoRunWithSystem());
    VADEvuzore::AutoRunWithSystem(true);
    QVERIFY(QFile::exists(entry));
    // The path is expected in double quotes inside the Exec line.
    QVERIFY(readAll(entry).contains(QStringLiteral("Exec=\"%1\"").arg(QCoreApplication::applicationFilePath())));
    QVERIFY(VADEvuzore::AutoRunWithSystem());
    VADEvuzore::AutoRunWithSystem(true); // again: still one entry, still on
    QVERIFY(VADEvuzore::AutoRunWithSystem());
    VADEvuzore::AutoRunWithSystem(false);
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!VADEvuzore::AutoRunWithSystem());
    VADEvuzore::AutoRunWithSystem(false); // nothing to remove
    QVERIFY(!VADEvuzore::AutoRunWithSystem());
}

// Shows that the state is judged by the program named in the entry and not by the file's mere
// presence: the same file name gives false for another client's path and true for this one.
void tst_VADEvuzoreSystem::autoRunEntryForAnotherProgram()
{
    const QString entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/") + QCoreApplication::applicationName() + QStringLiteral(".desktop");
    QVERIFY(BrennixTest::writeFile(entry, "[Desktop Entry]\nType=Application\nExec=\"/opt/other/client\"\n"));
    QVERIFY(!VADEvuzore::AutoRunWithSystem());
    QVERIFY(BrennixTest::writeFile(entry, "[Desktop Entry]\nType=Application\nExec=\""
                                              + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\"\n"));
    QVERIFY(VADEvuzore::AutoRunWithSystem());
    // Removes the handwritten entry, so that none stays behind in the autostart folder.
    VADEvuzore::AutoRunWithSystem(false);
}

void tst_VADEvuzoreSystem::findAndCloseProcess()
{
    // The baseline: with nothing running, finding and closing both report false.
    QVERIFY(!VADEvuzore::FindProcess(m_sleeper));
    QVERIFY(!VADEvuzore::CloseProcess(m_sleeper, false));

    QProcess sleeper;
    sleeper.start(m_sleeper, {QStringLiteral("60")});
    QVERIFY(sleeper.waitForStarted());
    QVERIFY(waitFor([&] { return VADEvuzore::FindProcess(m_sleeper); }));

    // The next checks reach the same executable by other spellings, a symlink and a "/./" segment,
    // which must be resolved before comparing.
    const QString alias = m_dir.path() + QStringLiteral("/alias-of-sleeper");
    QVERIFY(QFile::link(m_sleeper, alias));
    QVERIFY(VADEvuzore::FindProcess(alias));
    QVERIFY(VADEvuzore::FindProcess(m_dir.path() + QStringLiteral("/./") + QFileInfo(m_sleeper).fileName()));
    // Linux paths are case-sensitive.
    QVERIFY(!VADEvuzore::FindProcess(m_sleeper.toUpper()));
    // One extra character must break the match, so a running path that is only a prefix of the one
    // asked for does not count.
    QVERIFY(!VADEvuzore::FindProcess(m_sleeper + QLatin1Char('x')));
    QVERIFY(!VADEvuzore::FindProcess(QString()));

    QVERIFY(VADEvuzore::CloseProcess(m_sleeper, true));
    // Waiting also reaps the child, so the lookup that follows cannot meet a half-dead process.
    // CrashExit means that a signal ended it.
    QVERIFY(sleeper.waitForFinished(5000));
    QCOMPARE(sleeper.exitStatus(), QProcess::CrashExit);
    QVERIFY(!VADEvuzore::FindProcess(m_sleeper));
    QVERIFY(!VADEvuzore::CloseProcess(m_sleeper, false));
}

void tst_VADEvuzoreSystem::openProcessOnlyOnce()
{
    // Set in this process because the started copy inherits its environment; without it the copy
    // would run the whole test program instead of sleeping. It stays set across both open calls,
    // so a wrongly started second copy would sleep too and be counted.
    qputenv(kHelperVariable, "sleep");
    const bool started = VADEvuzore::MyOpenProcess(m_selfCopy);
    QVERIFY(started);
    QVERIFY(waitFor([&] { return VADEvuzore::FindProcess(m_selfCopy); }));
    // Opening a program that already runs still reports success, but must not start a second one.
    QVERIFY(VADEvuzore::MyOpenProcess(m_selfCopy));
    // Gives an unwanted second copy time to appear in /proc before the count.
    QThread::msleep(300);
    qunsetenv(kHelperVariable);
    QCOMPARE(countRunning(m_selfCopy), 1);
    QVERIFY(VADEvuzore::CloseProcess(m_selfCopy, false));
    QVERIFY(waitFor([&] { return !VADEvuzore::FindProcess(m_selfCopy); }));
}

void tst_VADEvuzoreSystem::openProcessRefusesLongPath()
{
    // 256 characters: the program would have been started with a cut path.
    QString path = m_dir.path() + QLatin1Char('/');
    // Pads the file name until the whole path has 256 characters: after a folder prefix of 30
    // characters, 226 are added. The copy made there exists and can run, so a refusal can only
    // come from the length.
    path += QString(256 - path.size(), QLatin1Char('p'));
    QCOMPARE(path.size(), 256);
    QVERIFY(QFile::copy(m_sleeper, path));
    QVERIFY(!VADEvuzore::MyOpenProcess(path));
    QThread::msleep(200);
    QVERIFY(!VADEvuzore::FindProcess(path));
    QVERIFY(!VADEvuzore::MyOpenProcess(QString()));
    QVERIFY(!VADEvuzore::MyOpenProcess(m_dir.path() + QStringLiteral("/no-such-program")));
}

void tst_VADEvuzoreSystem::copyFileOntoItself_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("same path") << QStringLiteral("source.txt") << true;
    QTest::newRow("through ./") << QStringLiteral("./source.txt") << true;
    QTest::newRow("through a symlink") << QStringLiteral("link.txt") << true;
    QTest::newRow("through a linked folder") << QStringLiteral("folderlink/source.txt") << true;
    // Without overwrite, an existing target normally means refusal, as copyFileTargets checks.
    // Here the target is the source itself, so nothing needs copying and success is expected.
    QTest::newRow("through a symlink, no overwrite") << QStringLiteral("link.txt") << false;
}

// In each row the target resolves to the source. An implementation that emptied or removed the
// target before reading would destroy the only contents, so the text is checked as well as the
// result.
void tst_VADEvuzoreSystem::copyFileOntoItself()
{
    QFETCH(QString, target);
    QFETCH(bool, overwrite);
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/source.txt");
    QVERIFY(BrennixTest::writeFile(source, "precious"));
    QVERIFY(QFile::link(source, dir.path() + QStringLiteral("/link.txt")));
    QVERIFY(QFile::link(dir.path(), dir.path() + QStringLiteral("/folderlink")));
    QVERIFY(VADEvuzore::copyFile(source, dir.path() + QLatin1Char('/') + target, overwrite));
    QCOMPARE(readAll(source), QStringLiteral("precious"));
}

void tst_VADEvuzoreSystem::copyFileTargets()
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/a.txt");
    const QString target = dir.path() + QStringLiteral("/b.txt");
    QVERIFY(BrennixTest::writeFile(source, "new contents"));
    QVERIFY(!VADEvuzore::copyFile(dir.path() + QStringLiteral("/missing.txt"), target, true));
    QVERIFY(!QFile::exists(target));

    QVERIFY(VADEvuzore::copyFile(source, target, false));
    QCOMPARE(readAll(target), QStringLiteral("new contents"));

    // The old text has 34 characters and the new one 12, so a target written over without being
    // cut would show a tail of 22.
    QVERIFY(BrennixTest::writeFile(target, "old, longer contents of the target"));
    QVERIFY(!VADEvuzore::copyFile(source, target, false));
    QCOMPARE(readAll(target), QStringLiteral("old, longer contents of the target"));
    QVERIFY(VADEvuzore::copyFile(source, target, true));
    QCOMPARE(readAll(target), QStringLiteral("new contents"));

    // Backslashes separate folders, as in the paths clients hand in.
    QString windowsStyle = dir.path() + QStringLiteral("/c.txt");
    windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QVERIFY(VADEvuzore::copyFile(source, windowsStyle, false));
    QCOMPARE(readAll(dir.path() + QStringLiteral("/c.txt")), QStringLiteral("new contents"));
    // The three files are a.txt, b.txt and c.txt.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).size() == 3); // no temporary file left
}

void tst_VADEvuzoreSystem::failedCopyKeepsBothFiles()
{
    // Reading this file fails at once (EIO), even for the superuser.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/target.txt");
    QVERIFY(BrennixTest::writeFile(target, "keep me"));
    QVERIFY(!VADEvuzore::copyFile(unreadable, target, true));
    QCOMPARE(readAll(target), QStringLiteral("keep me"));
    // The failed read must leave neither a changed target nor a partial copy beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target.txt")});

    // A target that cannot be replaced: a folder.
    const QString source = dir.path() + QStringLiteral("/source.txt");
    QVERIFY(BrennixTest::writeFile(source, "source"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(!VADEvuzore::copyFile(source, dir.path() + QStringLiteral("/folder"), true));
    QCOMPARE(readAll(source), QStringLiteral("source"));
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/folder")).isDir());
}

void tst_VADEvuzoreSystem::makeDirFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("result");
    QTest::newRow("file path with backslashes") << QStringLiteral("\\rec\\2024\\clip.mp4") << QStringLiteral("/rec/2024") << true;
    QTest::newRow("folder without dot") << QStringLiteral("/snap/day/one") << QStringLiteral("/snap/day/one") << true;
    // A dot anywhere in this path makes the last part count as a file name, so "/v1.2/sub" creates
    // only "/v1.2".
    QTest::newRow("dot in a folder name loses the last part")
        << QStringLiteral("/v1.2/sub") << QStringLiteral("/v1.2") << true;
}

void tst_VADEvuzoreSystem::makeDirFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, made);
    QFETCH(bool, result);
    QTemporaryDir dir;
    QString prefix = dir.path();
    // Gives the temporary folder the same separator as the row, so the whole path uses one style.
    if (path.startsWith(QLatin1Char('\\')))
        prefix.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(VADEvuzore::MakeDirFromPath(prefix + path), result);
    QVERIFY(QFileInfo(dir.path() + made).isDir());
    // Where the last part is dropped, it must not exist at all; for the first row this proves that
    // clip.mp4 was not made as a folder. When both columns are equal, the path itself was checked
    // above.
    if (made != path)
        QVERIFY(!QFileInfo::exists(dir.path() + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
}

void tst_VADEvuzoreSystem::deleteAllFiles()
{
    QTemporaryDir dir;
    // Covers a plain file, a hidden one and two inside subfolders; writeFile is relied on to
    // create those subfolders.
    for (const char* name : {"/a.txt", "/.hidden", "/sub/inner.txt", "/keep/x"})
        QVERIFY(BrennixTest::writeFile(dir.path() + QLatin1String(name), "x"));
    // A link to a folder must not lead the deletion into that folder: keep/x has to survive.
    QVERIFY(QFile::link(dir.path() + QStringLiteral("/keep"), dir.path() + QStringLiteral("/folderlink")));
    QVERIFY(VADEvuzore::DeleteAllFileInPath(dir.path()));
    // Only files directly in the folder are listed, hidden ones included; subfolders are left out
    // because they may stay.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/sub/inner.txt")));
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/keep/x")));
}

void tst_VADEvuzoreSystem::deleteAllFilesRefuses_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative dot") << QStringLiteral(".");
    QTest::newRow("relative name") << QStringLiteral("Languages");
    QTest::newRow("missing") << QStringLiteral("/nonexistent-brennix-folder");
}

void tst_VADEvuzoreSystem::deleteAllFilesRefuses()
{
    QFETCH(QString, folder);
    // An empty or relative folder would resolve to the current directory, so the marker is placed
    // there to reveal a deletion that should have been refused.
    const QString marker = QDir::currentPath() + QStringLiteral("/marker.txt");
    QVERIFY(BrennixTest::writeFile(marker, "x"));
    QVERIFY(!VADEvuzore::DeleteAllFileInPath(folder));
    QVERIFY(QFile::exists(marker));
}

void tst_VADEvuzoreSystem::changeFileToAnotherCode_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii with backslashes") << QByteArray("path=C:\\rec\\a.mp4\n") << QStringLiteral("path=C:/rec/a.mp4\n");
    // The mark is not part of the expected text. The test puts exactly one in front, so a second
    // mark added to an already marked file would fail.
    QTest::newRow("already UTF-8 with mark") << QByteArray("\xEF\xBB\xBFname=\xD8\xA7\\x") << QStringLiteral(u"name=ا/x");
    // UTF-16 takes more bytes than the UTF-8 it becomes: nothing of the old
    // file may remain behind the new text.
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QStringLiteral(u"dir=D:\\video\\ضبط\\long enough to leave a tail");
    // Appends the code units in host byte order, which matches the FF FE mark on a little-endian
    // machine. The 44 units give 88 bytes plus 2 for the mark, 90 in all; the UTF-8 result is 47
    // plus 3, so 50, and a file not cut would keep 40 old bytes.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("UTF-16 shrinks") << utf16 << QStringLiteral(u"dir=D:/video/ضبط/long enough to leave a tail");
    // An empty file comes out holding just the three-byte mark.
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_VADEvuzoreSystem::changeFileToAnotherCode()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/setting.ini");
    // A file of the old fixed temporary name must not be touched.
    const QString bystander = dir.path() + QStringLiteral("/temp.temp");
    QVERIFY(BrennixTest::writeFile(bystander, "someone else's"));
    QVERIFY(BrennixTest::writeFile(path, content));
    // The named encoding must not override a mark in the file: the marked rows contain UTF-8 and
    // UTF-16 and still have to come out right.
    QVERIFY(VADEvuzore::ChangeFileToAnotherCode(path, "GBK"));
    QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
    QCOMPARE(readAll(bystander), QStringLiteral("someone else's"));
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would be
    // noticed.
    QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, (QStringList{QStringLiteral("setting.ini"), QStringLiteral("temp.temp")}));
}

void tst_VADEvuzoreSystem::changeFileToAnotherCodeFailures()
{
    QTemporaryDir dir;
    // A missing file must be reported as a failure and not created on the way; a folder in place
    // of a file is refused too.
    QVERIFY(!VADEvuzore::ChangeFileToAnotherCode(dir.path() + QStringLiteral("/missing.ini"), nullptr));
    QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/missing.ini")));
    QVERIFY(!VADEvuzore::ChangeFileToAnotherCode(dir.path(), nullptr));
}

void tst_VADEvuzoreSystem::diskFreeSpace()
{
    QString folder = m_dir.path();
    // The result is 1 for enough space and 0 for too little; asking for nothing succeeds and
    // asking for the largest 64-bit number fails.
    QCOMPARE(VADEvuzore::CheckDiskFreeSpace(folder, 0), 1);
    QCOMPARE(VADEvuzore::CheckDiskFreeSpace(folder, std::numeric_limits<quint64>::max()), 0);
    // Neither "later" nor "records" exists, yet the question must still be answered, so that space
    // can be checked before a folder is made.
    QString notYetMade = m_dir.path() + QStringLiteral("/later/records");
    QCOMPARE(VADEvuzore::CheckDiskFreeSpace(notYetMade, 0), 1);
    // A failed query is never "enough".
    QString empty;
    QCOMPARE(VADEvuzore::CheckDiskFreeSpace(empty, 0), 0);
}

void tst_VADEvuzoreSystem::singleInstanceInOneProcess()
{
    QString key = QStringLiteral("brennix-test-one-%1").arg(QCoreApplication::applicationPid());
    QCOMPARE(VADEvuzore::checkSingleInstance(key), 0);
    // A repeated check by the holder itself returns 0, because its own segment is not another
    // copy.
    QCOMPARE(VADEvuzore::checkSingleInstance(key), 0);
}

void tst_VADEvuzoreSystem::singleInstanceSeenByAnotherProcess()
{
    QString key = QStringLiteral("brennix-test-seen-%1").arg(QCoreApplication::applicationPid());
    // This helper takes the segment and gives it up on exit, otherwise the next line could not get
    // 0.
    QCOMPARE(runHelper("shm:" + key.toUtf8()), 0); // nobody holds it yet
    QCOMPARE(VADEvuzore::checkSingleInstance(key), 0);
    QCOMPARE(runHelper("shm:" + key.toUtf8()), 3);
    // Asked twice because a refused helper must not remove or release the holder's segment when it
    // exits.
    QCOMPARE(runHelper("shm:" + key.toUtf8()), 3);
}

void tst_VADEvuzoreSystem::singleInstanceHeldByAnotherProcess()
{
    QString key = QStringLiteral("brennix-test-held-%1").arg(QCoreApplication::applicationPid());
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kHelperVariable), QStringLiteral("shm-hold:") + key);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(), QStringList());
    // The helper prints only after its own check, so waiting for its line makes sure the segment
    // is taken before this process tries.
    QVERIFY(holder.waitForReadyRead(30000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
    QCOMPARE(VADEvuzore::checkSingleInstance(key), -1);
    // Closing the channel ends the helper's fgets loop. The wait that follows is needed because
    // the segment is free only once the helper has gone.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(VADEvuzore::checkSingleInstance(key), 0);
}

void tst_VADEvuzoreSystem::singleInstanceAfterCrash()
{
    QString key = QStringLiteral("brennix-test-crash-%1").arg(QCoreApplication::applicationPid());
    // An exit code of 0 proves that the helper really held the segment when it died.
    QCOMPARE(runHelper("shm-crash:" + key.toUtf8()), 0);
    // The dead copy's segment is left behind; it must not lock the client out.
    QCOMPARE(VADEvuzore::checkSingleInstance(key), 0);
    // Taking over must make this process a full holder, so a new helper is refused with 3.
    QCOMPARE(runHelper("shm:" + key.toUtf8()), 3);
}

void tst_VADEvuzoreSystem::singleInstanceThatCannotBeMade()
{
    // A segment that cannot be made (here: no key) says nothing of another copy.
    QString noKey;
    // Must come before the call that logs the warning; Qt Test also fails the test if the expected
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Single-instance segment cannot be made: .+")));
    // The code differs from -1, so a caller can tell a failed check from a running copy.
    QCOMPARE(VADEvuzore::checkSingleInstance(noKey), -2);
}

void tst_VADEvuzoreSystem::showForm_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("position");
    // Half of the space left over: (1920 - 400) / 2 = 760 and (1040 - 300) / 2 = 370.
    QTest::newRow("centred") << 0 << QPoint(760, 370);
    // All of the space left over: 1920 - 400 = 1520 and 1040 - 300 = 740.
    QTest::newRow("bottom right") << 1 << QPoint(1520, 740);
    // Type 7 must not move the form, so it keeps the 5, 6 set before the call.
    QTest::newRow("other type stays") << 7 << QPoint(5, 6);
}

void tst_VADEvuzoreSystem::showForm()
{
    QFETCH(int, type);
    QFETCH(QPoint, position);
    QWidget reference;
    // The reference starts at 0, 0, so the expected positions are plain offsets. Neither widget is
    // shown, so no window manager can shift them or add a frame.
    reference.setGeometry(0, 0, 1920, 1040);
    QWidget form;
    form.resize(400, 300);
    form.move(5, 6);
    VADEvuzore::showForm(&form, &reference, static_cast<EmShowFormType>(type));
    QCOMPARE(form.pos(), position);
    // A null form has to be tolerated; reaching the end of the test is the whole check.
    VADEvuzore::showForm(nullptr, &reference, EmShowFormCenter);
}

// A QApplication is needed because showForm creates widgets.
BRENNIX_TEST_MAIN_WITH_CHILD_APP(QApplication, kHelperVariable, helperMain, tst_VADEvuzoreSystem)

#include "tst_vadevuzoresystem.moc"
