/*
 * Opens, checks and starts a program through one descriptor, so the check and the start mean the
 * same file even if the path is replaced in between. The caller owns the descriptor and closes it
 * with closeFile after the start.
 */
#include "platform/DetachedStart.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

int openForStart(const QString& path)
{
    // No O_CLOEXEC: the started program reaches its file through this very
    // descriptor ("/proc/self/fd/N"), which an interpreter line needs too.
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat info;
    // The mode is set through the descriptor too, and becomes read and execute for the owner only.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fchmod(fd, S_IRUSR | S_IXUSR) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

qint64 openFileSize(int fd)
{
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return -1;
    return qint64(info.st_size);
}

bool checkOpenFile(int fd, bool (*check)(const uchar* data, qint64 size, void* context), void* context)
{
    const qint64 size = openFileSize(fd);
    // mmap() refuses a length of 0, so an empty file fails before check is called.
    if (size <= 0)
        return false;
    void* mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return false;
    // The mapping ends right after this call, so check must not keep the data pointer.
    const bool ok = check(static_cast<const uchar*>(mapped), size, context);
    ::munmap(mapped, size_t(size));
    return ok;
}

bool startDetachedFile(int fd, qint64* pid)
{
    if (fd < 0)
        return false;
    // The child inherits the descriptor and resolves the path itself, so fd must still be open
    // here.
    return QProcess::startDetached(QStringLiteral("/proc/self/fd/%1").arg(fd), QStringList(), QString(), pid);
}

void closeFile(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace Platform
