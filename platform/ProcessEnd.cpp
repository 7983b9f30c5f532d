/*
 * Ends a process in two stages and reports whether it is gone. The executable is compared again
 * before the second signal because the id may have passed to another program during the wait,
 * which polls /proc.
 */
#include "platform/ProcessEnd.h"

#include "platform/ProcessScan.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace Platform {

namespace {

bool waitGone(qint64 pid, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Life is tested before time, so even a timeout of 0 gets one check.
    while (processAlive(pid)) {
        if (timer.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only probes; a refusal for lack of permission still proves that the process exists.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    // The state is the field after the parenthesised command name.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The name may itself contain parentheses: in "7 (a) b) S 1" only the last one leads to the
    // state S.
    const int close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return true;
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

bool endProcess(qint64 pid, const QString& executable, int graceMs, int killWaitMs)
{
    if (pid <= 0 || executable.isEmpty())
        return false;
    if (processExecutable(pid) != executable)
        return !processAlive(pid);
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return errno == ESRCH;
    if (waitGone(pid, graceMs))
        return true;
    if (processExecutable(pid) != executable)
        return !processAlive(pid);
    if (::kill(pid_t(pid), SIGKILL) != 0)
        return errno == ESRCH;
    return waitGone(pid, killWaitMs);
}

} // namespace Platform
