// A time-out on a monotonic clock: Refresh() starts the interval again and
// IsTimeout() tells whether it has run out. Tests inject the clock.
#pragma once

#include <atomic>
#include <functional>

#include <QtGlobal>

#include "sdk/deruvi/DeruviExport.h"

// Threads: Refresh, IsTimeout and Remaining may be called from any threads at
// once (a player thread refreshes, the GUI thread checks); the start and
// interval are atomics.
class DERUVI_EXPORT CZyTimeout
{
public:
    // A new time-out starts now.
    explicit CZyTimeout(qint64 intervalMs = 0);

    void SetInterval(qint64 intervalMs);
    qint64 GetInterval() const { return m_interval.load(); }
    // Starts the interval again from now.
    void Refresh();
    // true when at least the interval has passed since the last Refresh.
    bool IsTimeout() const;
    // Milliseconds left (0 once run out).
    qint64 Remaining() const;
    qint64 Elapsed() const;

    // The monotonic clock in milliseconds; null restores the system one.
    static void SetClock(std::function<qint64()> clock);
    static qint64 Now();

private:
    std::atomic<qint64> m_start;
    std::atomic<qint64> m_interval;
};
