#include "support/XServer.h"

#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace BrennixTest {

namespace {

// Long enough for a loaded machine; a server that takes longer is broken.
constexpr int kStartTimeoutMs = 30000;
constexpr int kAttempts = 3;

qint64 nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Whether the server of that display number takes a connection on its
// local socket.
bool acceptsConnections(const QByteArray& number)
{
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

} // namespace

XServer::~XServer()
{
    stop();
}

QByteArray XServer::display() const
{
    return m_display;
}

void XServer::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    m_pid = -1;
    m_display.clear();
}

bool XServer::start(QString* why)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        *why = QStringLiteral("Xvfb is not installed");
        return false;
    }
    // A server that dies while it starts (two servers racing for one
    // display's lock) is started again; it picks another number.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (startOnce(why))
            return true;
        stop();
    }
    return false;
}

bool XServer::startOnce(QString* why)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        *why = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(fds[0]);
        // The write end stays open across exec for Xvfb to report on.
        ::fcntl(fds[1], F_SETFD, 0);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
        }
        const std::string fd = std::to_string(fds[1]);
        // -noreset: a server with no client left resets itself, refusing
        // connections meanwhile; the readiness check below is such a client.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        *why = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    // Xvfb writes its display number and a line feed once it listens; read
    // until the line is whole, not just the first bytes that arrive.
    QByteArray line;
    const qint64 deadline = nowMs() + kStartTimeoutMs;
    while (!line.contains('\n')) {
        const qint64 left = deadline - nowMs();
        if (left <= 0)
            break;
        pollfd waitFor{fds[0], POLLIN, 0};
        const int ready = ::poll(&waitFor, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[32];
        const ssize_t got = ::read(fds[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the server ended without a number
        line.append(buffer, int(got));
    }
    ::close(fds[0]);
    const QByteArray number = line.trimmed();
    bool numeric = false;
    number.toInt(&numeric);
    if (!line.contains('\n') || !numeric) {
        *why = QStringLiteral("Xvfb reported no display");
        return false;
    }
    // Ready means taking connections; checked, not assumed.
    while (!acceptsConnections(number)) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            *why = QStringLiteral("Xvfb ended after it started");
            return false;
        }
        if (nowMs() > deadline) {
            *why = QStringLiteral("Xvfb on :%1 takes no connections").arg(QString::fromLatin1(number));
            return false;
        }
        ::usleep(10000);
    }
    m_display = ':' + number;
    return true;
}

bool useOwnXServer(XServer& server)
{
    QString why;
    if (server.start(&why)) {
        ::setenv("DISPLAY", server.display().constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        return true;
    }
    if (qEnvironmentVariableIntValue("BRENNIX_REQUIRE_XVFB") != 0) {
        std::fprintf(stderr, "this test needs its own X server: %s\n", qPrintable(why));
        return false;
    }
    std::fprintf(stderr, "no X server of its own (%s): running offscreen\n", qPrintable(why));
    return true;
}

} // namespace BrennixTest
