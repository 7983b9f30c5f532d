/*
 * Re-runs a test binary from a throwaway folder tree and gives the tests helpers for files,
 * pictures of widgets and event timing. The first process copies the program, starts the copy as a
 * child and waits for its exit code; the child recognises itself by an environment variable, which
 * also tells the folder functions where the tree is. The picture helpers build on one another: an
 * area is chosen, its commonest colour is found, and pixels are compared with that. The waiting
 * helpers need a running application object, since they work through timers on the event loop.
 */
#include "support/BrennixTest.h"

#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BrennixTest {

namespace {

// Holds the root of the temporary tree in the child; being non-empty is what marks a process as
// already staged.
const char kStagedVariable[] = "BRENNIX_TEST_STAGED";

// A source that does not exist counts as copied, so optional folders may be absent; a failed copy
// ends the walk with false. Folders are made only for the files in them, so empty ones are not
// reproduced.
bool copyTree(const QString& from, const QString& to)
{
    QFileInfo info(from);
    if (!info.exists())
        return true;
    if (info.isFile()) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        return QFile::copy(from, to);
    }
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The rest of the path keeps its leading slash: with from "/s/res" and file
        // "/s/res/a/b.css", "/a/b.css" is appended to the target.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

QString stagedRoot()
{
    return QString::fromLocal8Bit(qgetenv(kStagedVariable));
}

} // namespace

// Call this before an application object exists, because it forks. False means "carry on, this is
// the staged child"; true means the caller must return *exitCode, whether the child ran or staging
// failed.
bool stage(int argc, char** argv, int* exitCode)
{
    if (!qEnvironmentVariableIsEmpty(kStagedVariable))
        return false;

    // mkdtemp overwrites the X characters in place, so this must be a writable array; afterwards
    // it holds the real path.
    char pattern[] = "/tmp/brennix-test-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        *exitCode = 1;
        return true;
    }
    const QString root = QString::fromLocal8Bit(pattern);
    const QString app = root + QStringLiteral("/app");
    const QString work = root + QStringLiteral("/work");
    const QString home = root + QStringLiteral("/home");
    const QString runtime = root + QStringLiteral("/runtime");
    for (const QString& dir : {app, work, home + QStringLiteral("/.config"), runtime})
        QDir().mkpath(dir);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);

    const QString source = QStringLiteral(BRENNIX_TEST_SOURCE_APP_DIR);
    // Resolved through /proc because argv[0] may be relative or a bare name found through PATH.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString copy = app + QLatin1Char('/') + QFileInfo(self).fileName();
    // The binary is copied directly, not through copyTree, so that its absence would be a failure.
    // The style sheets go under the working folder, where the child's relative paths start.
    const bool copied = QFile::copy(self, copy)
        && copyTree(source + QStringLiteral("/vudoroz.xdll"), app + QStringLiteral("/vudoroz.xdll"))
        && copyTree(source + QStringLiteral("/Languages"), app + QStringLiteral("/Languages"))
        && copyTree(source + QStringLiteral("/res"), work + QStringLiteral("/res"));
    if (!copied) {
        std::fprintf(stderr, "cannot stage the test in %s\n", pattern);
        *exitCode = 1;
        return true;
    }
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Encoded before the fork and kept in a named variable, since argv[0] and execv use its
    // buffer.
    const QByteArray copyPath = QFile::encodeName(copy);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::chdir(QFile::encodeName(work).constData()) != 0)
            ::_exit(127);
        ::setenv(kStagedVariable, pattern, 1);
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
        ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")).constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime).constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        argv[0] = const_cast<char*>(copyPath.constData());
        ::execv(copyPath.constData(), argv);
        std::perror("execv");
        ::_exit(127);
    }
    Q_UNUSED(argc);
    int status = 0;
    // A signal handled in this process can interrupt the wait; it is then resumed.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A normal exit code passes through unchanged. Death by a signal follows the shell's
    // convention: signal 11 gives 139.
    if (WIFEXITED(status)) {
        *exitCode = WEXITSTATUS(status);
    } else {
        std::fprintf(stderr, "test process died by signal %d\n", WTERMSIG(status));
        *exitCode = 128 + WTERMSIG(status);
    }
    if (qEnvironmentVariableIsEmpty("BRENNIX_TEST_KEEP"))
        QDir(root).removeRecursively();
    else
        std::fprintf(stderr, "test folders kept in %s\n", pattern);
    return true;
}

// Meaningful only in the staged child, as is workingFolder(): elsewhere the root is empty.
QString applicationFolder()
{
    return stagedRoot() + QStringLiteral("/app");
}

QString workingFolder()
{
    return stagedRoot() + QStringLiteral("/work");
}

QString fixtureFolder()
{
    return QStringLiteral(BRENNIX_TEST_FIXTURE_DIR);
}

QString dataFolder()
{
    return QStringLiteral(BRENNIX_TEST_DATA_DIR);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Absolute, so that relative and absolute spellings of one path share an entry in the table.
    const QString key = QFileInfo(path).absoluteFilePath();
    // QSettings keeps a parsed copy of each file and reloads it only when its
    // size or time changed, even when the file was deleted and made anew in
    // between: every write of a path gets a later time than the one before.
    static QHash<QString, QDateTime> lastWritten;
    QDateTime previous = lastWritten.value(key);
    const QFileInfo before(key);
    // Takes the later of the remembered time and the one on disk, which covers files that
    // something else wrote. The remembered time still counts after the file was deleted.
    if (before.exists() && (!previous.isValid() || before.lastModified() > previous))
        previous = before.lastModified();
    QFile file(key);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Flushed before the time is read or set, as a later write from the buffer would stamp the
    // file anew.
    if (file.write(content) != content.size() || !file.flush())
        return false;
    QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    // With a previous time of 10:00:00, a write at 10:00:00.4 is stamped 10:00:02, and one
    // straight after it 10:00:04. Stamps can therefore run ahead of the clock.
    if (previous.isValid() && written <= previous.addSecs(1)) {
        written = previous.addSecs(2);
        file.setFileTime(written, QFileDevice::FileModificationTime);
    }
    lastWritten.insert(key, written);
    return true;
}

QString grabToPng(QWidget* widget, const QString& name)
{
    if (!widget)
        return QString();
    QString folder = qEnvironmentVariable("BRENNIX_TEST_ARTIFACTS");
    if (folder.isEmpty())
        folder = workingFolder() + QStringLiteral("/artifacts");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget->grab().save(path) ? path : QString();
}

QRect areaOf(QWidget* widget, QWidget* part)
{
    if (!widget)
        return QRect();
    if (!part || part == widget)
        return widget->rect();
    // part must be a descendant of widget for mapTo to work. The intersection cuts off what lies
    // outside widget, so the result can be empty.
    return QRect(part->mapTo(widget, QPoint(0, 0)), part->size()) & widget->rect();
}

// Counts each colour with alpha forced to opaque, so pixels differing only in alpha count as one.
// An empty area gives black; a tie goes to whichever colour the hash yields first.
QColor groundColour(const QImage& picture, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    return QColor::fromRgb(ground);
}

bool drawsIn(const QImage& picture, const QRect& area)
{
    const QRect inside = area & picture.rect();
    if (inside.isEmpty())
        return false;
    const QColor ground = groundColour(picture, inside);
    int standingOut = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = QColor::fromRgb(picture.pixel(x, y));
            const int difference = qAbs(pixel.red() - ground.red()) + qAbs(pixel.green() - ground.green())
                + qAbs(pixel.blue() - ground.blue());
            // The difference is summed over three channels: on ground (30,30,30), a pixel
            // (70,70,70) gives exactly 120 and does not count, while (71,70,70) does. The sixth
            // such pixel ends the search.
            if (difference > 120 && ++standingOut >= 6)
                return true;
        }
    }
    return false;
}

// Lightness is the mean of the largest and smallest channel: (40,40,80) gives 60 and is dark.
bool isDark(const QColor& colour)
{
    return colour.lightness() < 90;
}

bool runEventsPast(int ms)
{
    QTimer probe;
    probe.setSingleShot(true);
    // A coarse timer may fire somewhat early, ahead of timers due before it.
    probe.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&probe, &QTimer::timeout);
    probe.start(ms);
    // The extra minute is only a limit for a stalled loop; wait returns as soon as the probe
    // fires, and false if it never does.
    return fired.wait(ms + 60000);
}

void settleWindowSystem()
{
    // On X11 the pointer query waits for the server's reply, which comes
    // after the events of every request made before it.
    (void)QCursor::pos();
    runEventsPast(50);
}

// Returns at once; the polling happens later, whenever an event loop runs. Call it before opening
// a modal box that blocks the caller.
void whenShown(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer(qApp);
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + timeoutMs;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        const QList<QWidget*> widgets = QApplication::topLevelWidgets();
        for (QWidget* widget : widgets) {
            if (widget->isVisible() && widget->objectName() == objectName) {
                // Stopped before action runs, because action may spin an event loop of its own and
                // a further tick would call it again.
                timer->stop();
                timer->deleteLater();
                action(widget);
                // Leaves the loop at once: action may have destroyed widgets that the list still
                // points to.
                return;
            }
        }
        // Checked after the search, so even a timeout of 0 gets one look.
        if (QDateTime::currentMSecsSinceEpoch() > deadline) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void closeWhenShown(const QString& objectName, int result, int timeoutMs)
{
    whenShown(objectName, [result](QWidget* widget) {
        // Only a dialog can carry result back to its exec(); for other widgets it is ignored.
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->done(result);
        else
            widget->close();
    }, timeoutMs);
}

} // namespace BrennixTest
