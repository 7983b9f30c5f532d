// Start with the desktop session, other programs by their executable, file
// and folder chores, the single-instance segment and window placement. The
// operating-system calls live in platform/.
#include "foundation/VADEvuzore.h"

#include "platform/AutoStart.h"
#include "platform/DiskSpace.h"
#include "platform/ProcessEnd.h"
#include "platform/ProcessScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSaveFile>
#include <QScreen>
#include <QSharedMemory>
#include <QTextCodec>
#include <QWidget>

#include <map>
#include <memory>

namespace {

// The longest path the client's launch buffer ever held.
const int kMaxLaunchPath = 255;

QString forwardSlashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool copyContents(QFile& source, QSaveFile& target)
{
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = source.read(buffer, sizeof(buffer));
        if (got < 0)
            return false;
        if (got == 0)
            return source.atEnd() || source.error() == QFileDevice::NoError;
        if (target.write(buffer, got) != got)
            return false;
    }
}

} // namespace

void VADEvuzore::AutoRunWithSystem(bool on)
{
    if (!Platform::setAutostart(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath(), on))
        qWarning("Could not %s the autostart entry of %s", on ? "write" : "remove",
                 qPrintable(QCoreApplication::applicationName()));
}

bool VADEvuzore::AutoRunWithSystem()
{
    return Platform::autostartNames(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath());
}

bool VADEvuzore::FindProcess(QString path)
{
    return !Platform::processesRunning(path).isEmpty();
}

bool VADEvuzore::MyOpenProcess(QString path)
{
    if (path.isEmpty())
        return false;
    if (path.size() > kMaxLaunchPath) {
        qWarning("Refusing to start a program whose path is longer than %d characters", kMaxLaunchPath);
        return false;
    }
    if (FindProcess(path))
        return true;
    return QProcess::startDetached(path, QStringList());
}

bool VADEvuzore::CloseProcess(QString path, bool notify)
{
    // The close request to the program's window (notify) has no counterpart
    // here; SIGTERM is the polite request.
    Q_UNUSED(notify);
    const QList<qint64> pids = Platform::processesRunning(path);
    if (pids.isEmpty())
        return false;
    return Platform::endProcess(pids.first(), Platform::canonicalExecutable(path));
}

bool VADEvuzore::copyFile(QString from, QString to, bool overwrite)
{
    from = forwardSlashes(from);
    to = forwardSlashes(to);
    if (from == to)
        return true;
    const QFileInfo source(from);
    if (!source.isFile())
        return false;
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink()) {
        // "./a" and a link to a are a itself: copying would destroy it.
        if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath())
            return true;
        if (!overwrite || target.isDir())
            return false;
    }
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!copyContents(in, out)) {
        out.cancelWriting(); // the target stays as it was
        return false;
    }
    if (!out.commit())
        return false;
    QFile::setPermissions(to, source.permissions());
    return true;
}

bool VADEvuzore::MakeDirFromPath(QString path)
{
    path = forwardSlashes(path);
    QString folder = path;
    if (path.contains(QLatin1Char('.'))) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return false;
        folder = path.left(slash);
    }
    if (folder.isEmpty())
        return false;
    return QDir().mkpath(folder);
}

bool VADEvuzore::DeleteAllFileInPath(QString folder)
{
    // The working folder is the application folder: a relative or empty path
    // would empty the installation.
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return false;
    bool ok = true;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            continue; // a link to a folder: the folder's contents stay
        if (!QFile::remove(entry.absoluteFilePath()))
            ok = false;
    }
    return ok;
}

bool VADEvuzore::ChangeFileToAnotherCode(QString path, const char* codec)
{
    Q_UNUSED(codec);
    QFile file(path);
    if (!QFileInfo(path).isWritable() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray raw = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();
    // Local 8-bit unless the file starts with a Unicode byte-order mark.
    QTextCodec* reader = QTextCodec::codecForUtfText(raw, QTextCodec::codecForLocale());
    QString text = reader->toUnicode(raw);
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("\xEF\xBB\xBF", 3);
    out.write(text.toUtf8());
    return out.commit();
}

int VADEvuzore::CheckDiskFreeSpace(QString& path, quint64 bytes)
{
    const qint64 free = Platform::freeDiskBytes(path);
    if (free < 0) {
        qWarning("Could not query the free space for %s", qPrintable(path));
        return 0;
    }
    return quint64(free) > bytes ? 1 : 0;
}

qint64 VADEvuzore::CompareFileTime(Platform::FILETIME a, Platform::FILETIME b)
{
    return qint64(Platform::fileTimeValue(b) - Platform::fileTimeValue(a));
}

int VADEvuzore::checkSingleInstance(QString& key)
{
    // Segments stay attached until the process ends, when their destructors
    // release them; a second copy of the client then fails to create one.
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<QSharedMemory>> held;
    QMutexLocker lock(&mutex);
    if (held.count(key))
        return 0;
    auto segment = std::make_unique<QSharedMemory>(key);
    // A segment left by a crashed copy has no users: attaching and detaching
    // removes it, while one that a running copy holds stays.
    if (segment->attach())
        segment->detach();
    if (!segment->create(200)) {
        // Only a segment that exists means another copy holds the key.
        if (segment->error() == QSharedMemory::AlreadyExists)
            return -1;
        qWarning("Single-instance segment cannot be made: %s", qPrintable(segment->errorString()));
        return -2;
    }
    held.emplace(key, std::move(segment));
    return 0;
}

void VADEvuzore::showForm(QWidget* form, QWidget* reference, EmShowFormType type)
{
    if (!form)
        return;
    QRect area;
    if (reference) {
        area = reference->geometry();
    } else {
        QWidget* holder = form->parentWidget() ? form->parentWidget() : form;
        QScreen* screen = holder->screen();
        if (!screen)
            return;
        area = screen->availableGeometry();
    }
    switch (type) {
    case EmShowFormCenter:
        form->move(area.left() + (area.width() - form->width()) / 2,
                   area.top() + (area.height() - form->height()) / 2);
        break;
    case EmShowFormBottomRight:
        form->move(area.left() + area.width() - form->width(), area.top() + area.height() - form->height());
        break;
    default:
        break; // other placements: the window stays where it is
    }
}

void VADEvuzore::AdjustCboxControl(QComboBox*) {}
