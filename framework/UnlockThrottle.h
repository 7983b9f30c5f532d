// Slows down guessing at the lock: after three wrong passwords in a row each
// further check waits 1 s, 2 s, 4 s ... (at most 30 s) after the previous
// failure; a right password starts the count again. One per process, so a
// new password dialog or lock bar does not reset it.
//
// Threads: GUI thread only.
#pragma once

#include "foundation/BrennixExport.h"

#include <QtGlobal>

#include <functional>

namespace DURID {

class BRENNIX_EXPORT UnlockThrottle
{
public:
    static constexpr int FreeAttempts = 3;
    static constexpr qint64 FirstDelayMs = 1000;
    static constexpr qint64 MaximumDelayMs = 30000;

    static UnlockThrottle* instance();

    // Milliseconds to wait before the next check may run; 0 when it may now.
    qint64 remainingDelay() const;
    void recordFailure();
    void recordSuccess();
    int failures() const;

    // The clock in milliseconds (a monotonic one unless replaced); a null
    // function restores it. Resets the count.
    void setClock(std::function<qint64()> clock);

private:
    UnlockThrottle();
    qint64 now() const;

    std::function<qint64()> m_clock;
    int m_failures = 0;
    qint64 m_lastFailure = 0;
};

} // namespace DURID
