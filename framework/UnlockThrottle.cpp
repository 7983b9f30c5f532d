/*
 * Derives the wait from a failure count and the time of the last failure, both read against one
 * replaceable clock.
 */
#include "framework/UnlockThrottle.h"

#include <QElapsedTimer>

#include <memory>

namespace DURID {

UnlockThrottle::UnlockThrottle()
{
    setClock(nullptr);
}

UnlockThrottle* UnlockThrottle::instance()
{
    static UnlockThrottle throttle;
    return &throttle;
}

qint64 UnlockThrottle::remainingDelay() const
{
    if (m_failures < FreeAttempts)
        return 0;
    const int doublings = m_failures - FreeAttempts;
    // 3 failures give 1000 ms, 5 give 4000, 7 give 16000; from 8 on the maximum applies.
    const qint64 delay = doublings >= 5 ? MaximumDelayMs : qMin(MaximumDelayMs, FirstDelayMs << doublings);
    const qint64 waited = now() - m_lastFailure;
    // A clock that ran backwards counts as no time waited.
    return waited >= delay ? 0 : delay - qMax<qint64>(0, waited);
}

void UnlockThrottle::recordFailure()
{
    if (m_failures < 1000)
        ++m_failures;
    m_lastFailure = now();
}

void UnlockThrottle::recordSuccess()
{
    m_failures = 0;
    m_lastFailure = 0;
}

int UnlockThrottle::failures() const
{
    return m_failures;
}

void UnlockThrottle::setClock(std::function<qint64()> clock)
{
    if (clock) {
        m_clock = std::move(clock);
    } else {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_clock = [timer]() { return timer->elapsed(); };
    }
    // A time taken from the old clock means nothing on the new one.
    recordSuccess();
}

qint64 UnlockThrottle::now() const
{
    return m_clock();
}

} // namespace DURID
