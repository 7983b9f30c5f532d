/*
 * Works out a process's share of machine time from the differences between two successive samples
 * of a time source. GetUsageEx() lets one caller at a time into measure(), which replaces the
 * previous samples and publishes the new share atomically. A last-run time of 0 means there is no
 * baseline, so the next successful measurement only records one.
 */
#include "foundation/CpuUsage.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>

namespace {

// Measuring more often would mostly measure the measuring.
constexpr quint64 kMinimumIntervalMs = 250;

} // namespace

CpuUsage::CpuUsage(unsigned long processId)
    : CpuUsage(processId, Platform::procCpuTimeSource())
{
}

CpuUsage::CpuUsage(unsigned long processId, std::shared_ptr<Platform::CpuTimeSource> source)
    : m_processId(processId)
    , m_source(std::move(source))
{
    // A null source counts as EINVAL and leaves m_valid false; later code relies on that flag
    // before it dereferences m_source.
    const int error = m_source ? m_source->openProcess(quint32(processId)) : EINVAL;
    m_valid = error == 0;
    if (!m_valid)
        reportFailure("OpenProcess", error);
}

// The run count is not copied: it counts callers inside the other object's GetUsageEx(), and a
// copied nonzero count would never fall back to 0 here.
CpuUsage::CpuUsage(const CpuUsage& other)
    : m_prevSystemTime(other.m_prevSystemTime)
    , m_prevProcessTime(other.m_prevProcessTime)
    , m_usage(other.m_usage.load())
    , m_lastRun(other.m_lastRun)
    , m_processId(other.m_processId)
    , m_valid(other.m_valid)
    , m_failing(other.m_failing)
    , m_source(other.m_source)
{
}

CpuUsage& CpuUsage::operator=(const CpuUsage& other)
{
    if (this != &other) {
        m_prevSystemTime = other.m_prevSystemTime;
        m_prevProcessTime = other.m_prevProcessTime;
        m_usage.store(other.m_usage.load());
        m_lastRun = other.m_lastRun;
        m_processId = other.m_processId;
        m_valid = other.m_valid;
        m_failing = other.m_failing;
        m_source = other.m_source;
    }
    return *this;
}

CpuUsage::~CpuUsage() = default;

bool CpuUsage::IsValid() const
{
    return m_valid;
}

quint64 CpuUsage::GetSystemNonIdleTimes()
{
    quint64 total = 0;
    int error = 0;
    return m_source && m_source->systemTimes(&total, &error) ? total : 0;
}

quint64 CpuUsage::GetProcessNonIdleTimes()
{
    quint64 total = 0;
    int error = 0;
    return m_valid && m_source->processTimes(quint32(m_processId), &total, &error) ? total : 0;
}

bool CpuUsage::EnoughTimePassed(quint64 now) const
{
    // Strictly more than the minimum: after a run at tick 1000, tick 1250 is refused and 1251
    // measures.
    return now - m_lastRun > kMinimumIntervalMs;
}

quint64 CpuUsage::GetUsageEx()
{
    quint64 answer = m_usage.load(std::memory_order_acquire);
    // Only the caller that raises the count from 0 measures; the others take
    // the last published share without waiting.
    if (m_runCount.fetch_add(1, std::memory_order_acq_rel) == 0 && m_valid) {
        const quint64 now = m_source->tickCount();
        if (EnoughTimePassed(now))
            measure(now, &answer);
    }
    // Balances the increment, which ran for every caller because it stands left of the &&.
    // Returning before this line would leave the count above 0 and stop all later measurements.
    m_runCount.fetch_sub(1, std::memory_order_acq_rel);
    return answer;
}

void CpuUsage::measure(quint64 now, quint64* answer)
{
    quint64 system = 0;
    quint64 process = 0;
    int error = 0;
    if (!m_source->systemTimes(&system, &error)) {
        reportFailure("GetSystemTimes", error);
        // Drops the baseline, so the next good read only stores new samples and no share is
        // computed across the failed one.
        m_lastRun = 0;
        return;
    }
    if (!m_source->processTimes(quint32(m_processId), &process, &error)) {
        reportFailure("GetProcessTimes", error);
        m_lastRun = 0;
        return;
    }
    m_failing = false;

    // A process time that went down belongs to another process under a
    // reused id: start the interval anew from here.
    if (IsFirstRun() || process < m_prevProcessTime || system < m_prevSystemTime) {
        m_prevSystemTime = system;
        m_prevProcessTime = process;
        m_lastRun = now;
        return;
    }
    const quint64 systemDelta = SubtractTimes(system, m_prevSystemTime);
    // Avoids a division by zero. The old samples and last run stay, so the interval simply goes on
    // growing.
    if (systemDelta == 0)
        return;
    // The fraction is cut off: deltas of 50 and 400 make 12.5, published as 12.
    const quint64 usage = quint64(double(SubtractTimes(process, m_prevProcessTime)) * 100.0 / double(systemDelta));
    m_prevSystemTime = system;
    m_prevProcessTime = process;
    m_lastRun = now;
    m_usage.store(usage, std::memory_order_release);
    *answer = usage;
}

void CpuUsage::reportFailure(const char* call, int error)
{
    if (m_failing)
        return;
    m_failing = true;
    qWarning("%s failed with error %d: %s", call, error, qPrintable(qt_error_string(error)));
}
