/*
 * Turns raw system counters into percentages, measuring at most once per time window and figure.
 * The three public calls go through read(), which answers from the stored figure while it is fresh
 * and otherwise runs the matching measurement. Processor and network load come from the difference
 * to the previous counters, which the measurement then replaces; memory load is taken from the
 * source directly.
 */
#include "framework/MachineLoadSampler.h"

#include <QtGlobal>

namespace DURID {

namespace {

// Growth of a 64-bit counter. One that went back (the interface was reset or
// replaced under the same name) has no growth to report; a true wrap past
// 2^64 still gives the small difference.
quint64 growth(quint64 now, quint64 before)
{
    // Unsigned subtraction wraps: from 2^64 - 10 to 5 gives 15, while from 10 back to 5 gives 2^64
    // - 5, which is past the 2^63 limit and counts as 0.
    const quint64 difference = now - before;
    return difference >= (quint64(1) << 63) ? 0 : difference;
}

} // namespace

MachineLoadSampler::MachineLoadSampler(std::shared_ptr<Platform::MachineLoadSource> source)
    : m_source(std::move(source))
{
}

MachineLoadSampler* MachineLoadSampler::instance()
{
    static MachineLoadSampler sampler(Platform::procMachineLoadSource());
    return &sampler;
}

void MachineLoadSampler::setSource(std::shared_ptr<Platform::MachineLoadSource> source)
{
    m_source = source ? std::move(source) : Platform::procMachineLoadSource();
    // The stored figures must go too, or a fresh one from the old source would still be handed
    // out.
    m_cpu = Figure();
    m_memory = Figure();
    m_network = Figure();
    m_prevTimes = Platform::SystemTimeSplit();
    m_haveTraffic = false;
    m_trafficAt = 0;
    m_prevTraffic.clear();
}

bool MachineLoadSampler::read(Figure& figure, qint64 window, const std::function<bool(qint64, int*)>& measure,
                              int* percent)
{
    if (!m_source)
        return false;
    const qint64 now = m_source->tickCount();
    // With a 500 ms window, a figure taken at tick 1000 serves ticks 1000 to 1499. A tick before
    // 1000 also leads to a new measurement, so a clock that went back cannot freeze the figure.
    if (!figure.fresh(now, window)) {
        int measured = 0;
        if (!measure(now, &measured))
            return false;
        figure = Figure{true, qBound(0, measured, 100), now};
    }
    *percent = figure.percent;
    return true;
}

bool MachineLoadSampler::cpuLoad(int* percent)
{
    return read(m_cpu, CpuFreshMs, [this](qint64, int* measured) { return measureCpu(measured); }, percent);
}

bool MachineLoadSampler::memoryLoad(int* percent)
{
    return read(m_memory, MemoryFreshMs, [this](qint64, int* measured) { return m_source->memoryLoad(measured); },
                percent);
}

bool MachineLoadSampler::networkLoad(int* percent)
{
    return read(m_network, NetworkFreshMs,
                [this](qint64 now, int* measured) { return measureNetwork(now, measured); }, percent);
}

bool MachineLoadSampler::measureCpu(int* percent)
{
    Platform::SystemTimeSplit times;
    if (!m_source->systemTimes(&times))
        return false;
    const Platform::SystemTimeSplit before = m_prevTimes;
    if (times.idle < before.idle || times.kernel < before.kernel || times.user < before.user) {
        // Counters that went back (a new source) start a new series.
        m_prevTimes = times;
        return false;
    }
    const quint64 idle = times.idle - before.idle;
    // Idle time is taken as part of the kernel counter: growth of 60 idle, 80 kernel and 20 user
    // gives a total of 100 and a load of 40. The qMin below keeps the unsigned subtraction from
    // wrapping if idle grew by more than the total.
    const quint64 total = (times.kernel - before.kernel) + (times.user - before.user);
    if (total == 0)
        return false;
    m_prevTimes = times;
    *percent = int((total - qMin(idle, total)) * 100 / total);
    return true;
}

bool MachineLoadSampler::measureNetwork(qint64 now, int* percent)
{
    // The interval divides further down, so it has to be positive; the earlier baseline stays in
    // place for the next call.
    if (m_haveTraffic && now <= m_trafficAt)
        return false;
    QList<Platform::NetInterface> interfaces;
    if (!m_source->networkInterfaces(&interfaces))
        return false;

    quint64 octets = 0;
    quint64 speed = 0;
    QHash<QByteArray, Traffic> traffic;
    for (const Platform::NetInterface& entry : qAsConst(interfaces)) {
        if (!Platform::isCountedInterface(entry.type))
            continue;
        traffic.insert(entry.name, Traffic{entry.receivedOctets, entry.sentOctets});
        // The smallest reported speed wins and 0 means none was reported: 1000, 0 and 100 give
        // 100.
        if (entry.speedMbps && (!speed || entry.speedMbps < speed))
            speed = entry.speedMbps;
        // An interface that was not there before has no interval yet.
        const auto before = m_prevTraffic.constFind(entry.name);
        if (before != m_prevTraffic.constEnd())
            octets += growth(entry.receivedOctets, before->received) + growth(entry.sentOctets, before->sent);
    }
    const bool first = !m_haveTraffic;
    const qint64 interval = now - m_trafficAt;
    // The baseline is stored before the first-reading exit, so the second call has something to
    // compare with. Replacing the whole map also drops interfaces that have disappeared.
    m_prevTraffic = traffic;
    m_trafficAt = now;
    m_haveTraffic = true;
    if (first)
        return false;

    if (!speed)
        speed = DefaultLinkSpeedMbps;
    // bits per second * 100 / (speed * 10^6 bits per second); in long double
    // so that no product of large counters overflows.
    const long double bitsPerSecond = static_cast<long double>(octets) * 8.0L * 1000.0L / interval;
    // 1,250,000 octets in 1000 ms are 10^7 bits per second, which is 10 percent of a 100 Mbps
    // link. The cap comes before the conversion to int, as a value too large for int has no
    // defined result.
    const long double load = bitsPerSecond * 100.0L / (static_cast<long double>(speed) * 1e6L);
    *percent = load >= 100.0L ? 100 : int(load);
    return true;
}

} // namespace DURID
