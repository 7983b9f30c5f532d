/*
 * Makes or takes over a folder, then judges its kind, owner and mode in that order. Each step that
 * fails ends in a refusal with its reason.
 */
#include "platform/PrivateFolder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

bool ensurePrivateFolder(const QString& path, QString* reason)
{
    const auto refuse = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return refuse(QStringLiteral("no folder named"));
    // An existing entry is no error here, since the steps below decide whether it will do.
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    // Opened without following a link, then checked through the descriptor:
    // what is checked is what is there.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refuse(errno == ELOOP || errno == ENOTDIR ? QStringLiteral("not a folder")
                                                          : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info{};
    bool ok = ::fstat(fd, &info) == 0;
    // The owner is settled before the mode is touched, so another user's folder is never changed,
    // even when running as root.
    if (ok && info.st_uid != ::geteuid()) {
        ::close(fd);
        return refuse(QStringLiteral("the folder belongs to another user"));
    }
    // A mode of 0755 becomes 0700; one without group or other bits is left alone.
    if (ok && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        ok = ::fchmod(fd, S_IRWXU) == 0;
    ::close(fd);
    return ok ? true : refuse(QStringLiteral("the folder cannot be closed to other users"));
}

} // namespace Platform
