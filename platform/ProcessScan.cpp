/*
 * Compares the exe link of each numeric /proc entry with the wanted path as plain strings. That
 * works only because the wanted path is first resolved to the link-free form the kernel reports.
 */
#include "platform/ProcessScan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits.h>
#include <unistd.h>

namespace Platform {

QString canonicalExecutable(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).canonicalFilePath();
}

QString processExecutable(qint64 pid)
{
    if (pid <= 0)
        return QString();
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof(buffer));
    // A completely filled buffer may hold a cut-off path, so it counts as unreadable.
    if (length <= 0 || length >= ssize_t(sizeof(buffer)))
        return QString();
    return QFile::decodeName(QByteArray(buffer, int(length)));
}

QList<qint64> processesRunning(const QString& path)
{
    QList<qint64> pids;
    const QString wanted = canonicalExecutable(path);
    // Without this return an empty path would equal the empty result of every process whose link
    // cannot be read, and all of those would be listed.
    if (wanted.isEmpty())
        return pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || pid <= 0)
            continue;
        if (processExecutable(pid) == wanted)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

} // namespace Platform
