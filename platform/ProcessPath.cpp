/*
 * Resolves the running program through its /proc link, with no need for Qt's application object.
 */
#include "platform/ProcessPath.h"

#include <QFileInfo>

#include <limits.h>
#include <unistd.h>

namespace Platform {

QString executablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return QString();
    // readlink adds no terminating NUL, so the length must be passed along.
    return QString::fromLocal8Bit(buffer, int(length));
}

QString executableFolder()
{
    const QString path = executablePath();
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).absolutePath();
}

} // namespace Platform
