// The machine-load figures of the title bar's load tiles: processor, memory
// and network load in percent. One sampler serves the whole process, so
// several tiles read the same measurement instead of taking turns at the
// previous counters (each would then see only the time since the other read).
//
// Threads: GUI thread only, like the tiles that read it.
#pragma once

#include "foundation/BrennixExport.h"
#include "platform/MachineLoadSource.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <memory>

namespace DURID {

class BRENNIX_EXPORT MachineLoadSampler
{
public:
    // A request sooner than this after the last measurement of that figure
    // gets the figure of that measurement (half the tiles' polling periods).
    static constexpr qint64 CpuFreshMs = 500;
    static constexpr qint64 MemoryFreshMs = 500;
    static constexpr qint64 NetworkFreshMs = 650;
    // Used when no counted interface reports a link speed.
    static constexpr quint64 DefaultLinkSpeedMbps = 1000;

    explicit MachineLoadSampler(std::shared_ptr<Platform::MachineLoadSource> source);

    // The process-wide sampler over /proc and /sys.
    static MachineLoadSampler* instance();

    // Replaces the source (null: back to /proc and /sys) and forgets every
    // previous reading.
    void setSource(std::shared_ptr<Platform::MachineLoadSource> source);

    // Each gives true with the figure (0..100), or false when there is no new
    // one - a failed read, no time passed, no earlier reading to compare
    // with - so the caller keeps what it shows rather than showing 0 %.
    // CPU: the share of non-idle time since the previous reading (the first
    // one measures since boot).
    bool cpuLoad(int* percent);
    bool memoryLoad(int* percent);
    // Bits per second of the counted interfaces over the smallest link speed
    // among them, from the byte counters' growth since the previous reading.
    bool networkLoad(int* percent);

private:
    struct Figure
    {
        bool valid = false;
        int percent = 0;
        qint64 at = 0;
        bool fresh(qint64 now, qint64 window) const { return valid && now - at >= 0 && now - at < window; }
    };
    struct Traffic
    {
        quint64 received = 0;
        quint64 sent = 0;
    };

    // The figure of the last measurement while it is fresh, else a new one.
    bool read(Figure& figure, qint64 window, const std::function<bool(qint64, int*)>& measure, int* percent);
    bool measureCpu(int* percent);
    bool measureNetwork(qint64 now, int* percent);

    std::shared_ptr<Platform::MachineLoadSource> m_source;
    Figure m_cpu;
    Figure m_memory;
    Figure m_network;
    // Since boot until the first reading.
    Platform::SystemTimeSplit m_prevTimes;
    bool m_haveTraffic = false;
    qint64 m_trafficAt = 0;
    QHash<QByteArray, Traffic> m_prevTraffic;
};

} // namespace DURID
