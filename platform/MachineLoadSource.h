// The machine's processor, memory and network counters, read from /proc and
// /sys, and the seam through which the machine-load sampler gets them, so
// tests can supply their own. The parsers work on the files' text.
#pragma once

#include "platform/CpuTimes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Platform {

// One network interface: byte counters (64-bit, as the kernel keeps them),
// its hardware type (ARPHRD_* of /sys/class/net/<name>/type, -1 unknown) and
// link speed in Mbit/s (0 when the driver reports none).
struct NetInterface
{
    QByteArray name;
    quint64 receivedOctets = 0;
    quint64 sentOctets = 0;
    int type = -1;
    quint64 speedMbps = 0;
};

class MachineLoadSource
{
public:
    virtual ~MachineLoadSource() = default;
    virtual bool systemTimes(SystemTimeSplit* times) = 0;
    // (MemTotal - MemAvailable) * 100 / MemTotal.
    virtual bool memoryLoad(int* percent) = 0;
    // Every interface the kernel lists, counted or not.
    virtual bool networkInterfaces(QList<NetInterface>* interfaces) = 0;
    // Milliseconds of a monotonic clock.
    virtual qint64 tickCount() = 0;
};

// The source backed by <procRoot>/stat, <procRoot>/meminfo, <procRoot>/net/dev
// and <sysRoot>/class/net/<name>/{type,speed}.
std::shared_ptr<MachineLoadSource> procMachineLoadSource(const QString& procRoot = QStringLiteral("/proc"),
                                                         const QString& sysRoot = QStringLiteral("/sys"));

// Memory load of a /proc/meminfo text. False without a positive MemTotal or
// without MemAvailable (kernels before 3.14).
bool parseMemoryLoad(const QByteArray& meminfo, int* percent);
// Names and byte counters of a /proc/net/dev text (two header lines, then
// "name: rx_bytes rx_packets ... tx_bytes ..."). False when no line can be read.
bool parseNetDev(const QByteArray& netDev, QList<NetInterface>* interfaces);
// Interfaces whose traffic counts as the machine's: Ethernet-like and
// point-to-point links, as Windows' interface types below 24 are; loopback,
// tunnels and the like are left out.
bool isCountedInterface(int type);

} // namespace Platform
