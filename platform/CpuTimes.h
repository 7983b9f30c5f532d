// Processor times of the machine and of one process, read from /proc, and the
// seam through which CpuUsage gets them, so tests can supply their own.
// Times are in 100-ns units like Windows' FILETIME.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

namespace Platform {

class CpuTimeSource
{
public:
    virtual ~CpuTimeSource() = default;
    // 0 when the process can be measured, else an errno value.
    virtual int openProcess(quint32 processId) = 0;
    // Every time field of the whole machine, idle and iowait included: the
    // share formula divides by all the time that passed, as Windows' kernel
    // time (which contains idle) plus user time does. False with *error set.
    virtual bool systemTimes(quint64* total, int* error) = 0;
    // User + system time of the process, without its children.
    virtual bool processTimes(quint32 processId, quint64* total, int* error) = 0;
    // Milliseconds of a monotonic clock.
    virtual quint64 tickCount() = 0;
};

// The source backed by /proc and the monotonic clock.
std::shared_ptr<CpuTimeSource> procCpuTimeSource();

// Sum of the time fields of the first ("cpu") line of /proc/stat, in clock
// ticks. guest and guest_nice are left out: the kernel already counts them
// in user and nice.
bool parseSystemTimes(const QByteArray& procStat, quint64* ticks);

// The first line of /proc/stat split as Windows' GetSystemTimes reports it,
// in clock ticks: kernel time includes idle time there, and the machine-load
// formula relies on that.
struct SystemTimeSplit
{
    quint64 idle = 0;   // idle + iowait
    quint64 kernel = 0; // system + irq + softirq + steal + idle + iowait
    quint64 user = 0;   // user + nice
};
bool parseSystemTimeSplit(const QByteArray& procStat, SystemTimeSplit* times);
// utime + stime of a /proc/<pid>/stat text, in clock ticks. The fields are
// counted from the last ')' because the command name may hold spaces and ')'.
bool parseProcessTimes(const QByteArray& pidStat, quint64* ticks);

} // namespace Platform
