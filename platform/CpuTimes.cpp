/*
 * Turns the tick counters of /proc into totals in 100-ns units. ProcCpuTimeSource reads the file
 * afresh on each call, hands the text to a parser that does no I/O, and scales the result with
 * ticksTo100ns. Both system parsers go through systemFields, so they accept and refuse the same
 * lines. Errors of open and read are passed on as their errno, while text that cannot be parsed
 * becomes EINVAL. The counters only accumulate, so a load figure needs the difference of two
 * readings.
 */
#include "platform/CpuTimes.h"

#include "platform/TickCount.h"

#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

// The fields after the first line's "cpu" that are not already part of
// another: user nice system idle iowait irq softirq steal.
constexpr int kSystemFields = 8;
// Kernels before 2.6 give only user nice system idle.
constexpr int kMinimumSystemFields = 4;
// Counted from the state field, the first one after the command name.
constexpr int kUtimeField = 11;
// In the file, state is field 3, utime field 14 and stime field 15, hence 14 - 3 = 11 and 15 - 3 =
// 12.
constexpr int kStimeField = 12;

bool toNumber(const QByteArray& token, quint64* value)
{
    bool ok = false;
    *value = token.toULongLong(&ok);
    return ok;
}

// Reads up to the buffer size from the start of a /proc file: enough for the
// first line of /proc/stat and for the whole of /proc/<pid>/stat.
bool readProcFile(const QByteArray& path, QByteArray* content, int* error)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    char buffer[4096];
    ssize_t total = 0;
    for (;;) {
        // One read may return less than asked for, so reading goes on until the end of the file or
        // a full buffer.
        const ssize_t got = ::read(fd, buffer + total, sizeof(buffer) - size_t(total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = errno;
            ::close(fd);
            return false;
        }
        // total grows only when got is above 0. Leaving on a full buffer keeps the next read from
        // being asked for 0 bytes, which would look like the end of the file.
        if (got == 0 || (total += got) == ssize_t(sizeof(buffer)))
            break;
    }
    ::close(fd);
    *content = QByteArray(buffer, int(total));
    return true;
}

// The fields of the first ("cpu") line that are present; missing ones stay 0.
bool systemFields(const QByteArray& procStat, quint64 (&values)[kSystemFields])
{
    const int end = procStat.indexOf('\n');
    // simplified() folds the double space after "cpu", which split() would otherwise turn into an
    // empty field.
    const QList<QByteArray> fields = procStat.left(end < 0 ? procStat.size() : end).simplified().split(' ');
    if (fields.size() < 1 + kMinimumSystemFields || fields.first() != "cpu")
        return false;
    for (int i = 1; i < fields.size() && i <= kSystemFields; ++i) {
        if (!toNumber(fields.at(i), &values[i - 1]))
            return false;
    }
    return true;
}

quint64 ticksTo100ns(quint64 ticks)
{
    static const long perSecond = ::sysconf(_SC_CLK_TCK);
    // At 100 ticks a second, also the fallback when sysconf fails, one tick is 10000000 / 100 =
    // 100000 units.
    return ticks * (10000000u / quint64(perSecond > 0 ? perSecond : 100));
}

class ProcCpuTimeSource : public CpuTimeSource
{
public:
    int openProcess(quint32 processId) override
    {
        QByteArray content;
        int error = 0;
        // Reads the file instead of only looking for it, so a refusal by open or by read is
        // reported here with its errno.
        return readProcFile(statPath(processId), &content, &error) ? 0 : error;
    }

    bool systemTimes(quint64* total, int* error) override
    {
        QByteArray content;
        if (!readProcFile(QByteArrayLiteral("/proc/stat"), &content, error))
            return false;
        quint64 ticks = 0;
        if (!parseSystemTimes(content, &ticks)) {
            *error = EINVAL;
            return false;
        }
        *total = ticksTo100ns(ticks);
        return true;
    }

    bool processTimes(quint32 processId, quint64* total, int* error) override
    {
        QByteArray content;
        if (!readProcFile(statPath(processId), &content, error))
            return false;
        quint64 ticks = 0;
        if (!parseProcessTimes(content, &ticks)) {
            *error = EINVAL;
            return false;
        }
        *total = ticksTo100ns(ticks);
        return true;
    }

    quint64 tickCount() override { return tickCount64(); }

private:
    static QByteArray statPath(quint32 processId)
    {
        return QByteArrayLiteral("/proc/") + QByteArray::number(processId) + QByteArrayLiteral("/stat");
    }
};

} // namespace

std::shared_ptr<CpuTimeSource> procCpuTimeSource()
{
    return std::make_shared<ProcCpuTimeSource>();
}

bool parseSystemTimes(const QByteArray& procStat, quint64* ticks)
{
    quint64 values[kSystemFields] = {};
    if (!systemFields(procStat, values))
        return false;
    quint64 sum = 0;
    for (quint64 value : values)
        sum += value;
    *ticks = sum;
    return true;
}

bool parseSystemTimeSplit(const QByteArray& procStat, SystemTimeSplit* times)
{
    quint64 v[kSystemFields] = {};
    if (!systemFields(procStat, v))
        return false;
    enum { User, Nice, System, Idle, IoWait, Irq, SoftIrq, Steal };
    times->idle = v[Idle] + v[IoWait];
    // For "cpu 10 2 5 100 3 1 1 0" idle is 103, kernel 5 + 1 + 1 + 0 + 103 = 110 and user 12.
    // Kernel plus user is 122, the same sum parseSystemTimes gives, so idle must not be added
    // again.
    times->kernel = v[System] + v[Irq] + v[SoftIrq] + v[Steal] + times->idle;
    times->user = v[User] + v[Nice];
    return true;
}

bool parseProcessTimes(const QByteArray& pidStat, quint64* ticks)
{
    const int close = pidStat.lastIndexOf(')');
    if (close < 0)
        return false;
    // In "42 (a) b) S 1 ..." the text after the last ')' begins with the state, so S gets index 0.
    const QList<QByteArray> fields = pidStat.mid(close + 1).simplified().split(' ');
    if (fields.size() <= kStimeField)
        return false;
    quint64 user = 0;
    quint64 system = 0;
    if (!toNumber(fields.at(kUtimeField), &user) || !toNumber(fields.at(kStimeField), &system))
        return false;
    *ticks = user + system;
    return true;
}

} // namespace Platform
