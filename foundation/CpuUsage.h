// Share of the machine's processor time that one process used since the
// previous measurement, in percent, cheap enough to poll from a timer: it
// measures at most once per 250 ms, whatever the polling rate.
//
// Threads: any thread may call GetUsageEx() on one object. The run count lets
// one caller at a time measure; only that caller touches the previous times,
// the last run and the failure flag, and it publishes m_usage (atomic). Every
// other caller returns m_usage at once; no lock is held. Copying must not
// race with a measurement.
#pragma once

#include "foundation/BrennixExport.h"
#include "platform/CpuTimes.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

class BRENNIX_EXPORT CpuUsage
{
public:
    // Measures the process through /proc. A process that cannot be opened is
    // logged ("OpenProcess failed with error %d: ..."); the object then stays
    // at 0 and IsValid() is false.
    explicit CpuUsage(unsigned long processId);
    // The same with times from the given source.
    CpuUsage(unsigned long processId, std::shared_ptr<Platform::CpuTimeSource> source);
    // The copy shares the time source.
    CpuUsage(const CpuUsage& other);
    CpuUsage& operator=(const CpuUsage& other);
    ~CpuUsage();

    // The share in percent of the last measurement; 0 until two measurements
    // 250 ms apart exist. A failed read keeps the last share and starts anew.
    quint64 GetUsageEx();
    // Time of the whole machine (idle included, see CpuTimeSource) and of the
    // process, in 100-ns units; 0 when they cannot be read.
    quint64 GetSystemNonIdleTimes();
    quint64 GetProcessNonIdleTimes();
    // False when the process could not be opened.
    bool IsValid() const;

private:
    static quint64 SubtractTimes(quint64 a, quint64 b) { return a - b; }
    bool EnoughTimePassed(quint64 now) const;
    bool IsFirstRun() const { return m_lastRun == 0; }
    void measure(quint64 now, quint64* answer);
    void reportFailure(const char* call, int error);

    quint64 m_prevSystemTime = 0;
    quint64 m_prevProcessTime = 0;
    std::atomic<quint64> m_usage{0};
    quint64 m_lastRun = 0;
    unsigned long m_processId = 0;
    bool m_valid = false;
    // Reads that failed since the last good one are logged once.
    bool m_failing = false;
    std::atomic<int> m_runCount{0};
    std::shared_ptr<Platform::CpuTimeSource> m_source;
};
