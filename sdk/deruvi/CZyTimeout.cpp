/*
 * Measures how long ago a start mark was set and compares that with an interval, both read from
 * one replaceable millisecond clock. The mark belongs to the clock that was active when it was
 * taken, so Refresh is needed after SetClock.
 */
#include "sdk/deruvi/CZyTimeout.h"

#include <mutex>

#include <QElapsedTimer>

namespace {

std::mutex s_clockMutex;
std::function<qint64()> s_clock;

qint64 systemNow()
{
    // The first call sets the origin, so only differences between readings mean anything.
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

} // namespace

CZyTimeout::CZyTimeout(qint64 intervalMs)
    : m_start(Now())
    , m_interval(intervalMs)
{
}

void CZyTimeout::SetInterval(qint64 intervalMs)
{
    m_interval.store(intervalMs);
}

void CZyTimeout::Refresh()
{
    m_start.store(Now());
}

qint64 CZyTimeout::Elapsed() const
{
    return Now() - m_start.load();
}

bool CZyTimeout::IsTimeout() const
{
    // An interval of 0 has run out at once.
    return Elapsed() >= m_interval.load();
}

qint64 CZyTimeout::Remaining() const
{
    const qint64 left = m_interval.load() - Elapsed();
    return left > 0 ? left : 0;
}

void CZyTimeout::SetClock(std::function<qint64()> clock)
{
    std::lock_guard<std::mutex> lock(s_clockMutex);
    s_clock = std::move(clock);
}

qint64 CZyTimeout::Now()
{
    {
        std::lock_guard<std::mutex> lock(s_clockMutex);
        if (s_clock)
            return s_clock();
    }
    return systemNow();
}
