/*
 * Turns the text of kernel counter files into processor, memory and network figures. The source
 * object joins paths to its two root folders and reads the files afresh on each call, while free
 * functions parse the text and so need no file. Interface names and byte counters come from one
 * file; type and speed are then looked up for each interface in a second tree.
 */
#include "platform/MachineLoadSource.h"

#include "platform/TickCount.h"

#include <QFile>

namespace Platform {

namespace {

// ARPHRD_* values of <linux/if_arp.h>.
constexpr int kArphrdEther = 1;
constexpr int kArphrdPpp = 512;

// content is filled even when reading breaks off midway, so callers must go by the result and not
// by the text.
bool readFile(const QString& path, QByteArray* content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // /proc and /sys files report size 0; readAll reads until the end anyway.
    *content = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// A small decimal number of a /sys file; false when it cannot be read (the
// speed of a link that is down reads as an error, of some drivers as -1).
bool readNumber(const QString& path, qint64* value)
{
    QByteArray text;
    if (!readFile(path, &text))
        return false;
    bool ok = false;
    *value = text.trimmed().toLongLong(&ok);
    return ok;
}

class ProcMachineLoadSource : public MachineLoadSource
{
public:
    ProcMachineLoadSource(const QString& procRoot, const QString& sysRoot)
        : m_proc(procRoot)
        , m_sys(sysRoot)
    {
    }

    bool systemTimes(SystemTimeSplit* times) override
    {
        QByteArray text;
        return readFile(m_proc + QStringLiteral("/stat"), &text) && parseSystemTimeSplit(text, times);
    }

    bool memoryLoad(int* percent) override
    {
        QByteArray text;
        return readFile(m_proc + QStringLiteral("/meminfo"), &text) && parseMemoryLoad(text, percent);
    }

    bool networkInterfaces(QList<NetInterface>* interfaces) override
    {
        QByteArray text;
        // Filled locally and handed over at the end, so the caller's list stays as it was on
        // failure.
        QList<NetInterface> found;
        if (!readFile(m_proc + QStringLiteral("/net/dev"), &text) || !parseNetDev(text, &found))
            return false;
        for (NetInterface& entry : found) {
            const QString folder = m_sys + QStringLiteral("/class/net/") + QString::fromLocal8Bit(entry.name);
            qint64 value = 0;
            entry.type = readNumber(folder + QStringLiteral("/type"), &value) ? int(value) : -1;
            // value is looked at only after a successful read, so the type left in it by the line
            // before cannot pass for a speed.
            entry.speedMbps = readNumber(folder + QStringLiteral("/speed"), &value) && value > 0 ? quint64(value) : 0;
        }
        *interfaces = found;
        return true;
    }

    qint64 tickCount() override { return qint64(tickCount64()); }

private:
    QString m_proc;
    QString m_sys;
};

} // namespace

std::shared_ptr<MachineLoadSource> procMachineLoadSource(const QString& procRoot, const QString& sysRoot)
{
    return std::make_shared<ProcMachineLoadSource>(procRoot, sysRoot);
}

bool parseMemoryLoad(const QByteArray& meminfo, int* percent)
{
    // -1 marks a line not yet seen, which keeps a missing MemAvailable apart from a real 0.
    qint64 total = -1;
    qint64 available = -1;
    for (const QByteArray& line : meminfo.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.left(colon);
        qint64* target = key == "MemTotal" ? &total : key == "MemAvailable" ? &available : nullptr;
        if (!target)
            continue;
        // "   16000 kB" becomes "16000" and "kB". The unit can be dropped because both figures
        // share it and only their ratio counts.
        const QList<QByteArray> value = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        *target = value.first().toLongLong(&ok);
        if (!ok)
            return false;
    }
    // A positive total also keeps the division below from dividing by zero. With total 16000 and
    // available 4000, used is 12000 and the load 75; fractions are cut off.
    if (total <= 0 || available < 0)
        return false;
    // MemAvailable is an estimate and may exceed the total for a moment.
    const qint64 used = qBound<qint64>(0, total - available, total);
    // used * 100 passes 64 bits for totals above 2^56 kB.
    *percent = int(static_cast<unsigned __int128>(used) * 100 / static_cast<unsigned __int128>(total));
    return true;
}

bool parseNetDev(const QByteArray& netDev, QList<NetInterface>* interfaces)
{
    // Receive: bytes packets errs drop fifo frame compressed multicast, then
    // transmit: bytes ...
    constexpr int kReceivedBytes = 0;
    constexpr int kSentBytes = 8;
    QList<NetInterface> found;
    for (const QByteArray& line : netDev.split('\n')) {
        // The two header lines hold no colon, so this test drops them.
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        // The sent bytes are the ninth field, so a line with eight or fewer cannot be indexed
        // there.
        if (fields.size() <= kSentBytes)
            continue;
        NetInterface entry;
        entry.name = line.left(colon).trimmed();
        bool receivedOk = false;
        bool sentOk = false;
        entry.receivedOctets = fields.at(kReceivedBytes).toULongLong(&receivedOk);
        entry.sentOctets = fields.at(kSentBytes).toULongLong(&sentOk);
        // A line that cannot be parsed costs only its own interface; the whole call fails only
        // when none is left.
        if (entry.name.isEmpty() || !receivedOk || !sentOk)
            continue;
        found.append(entry);
    }
    if (found.isEmpty())
        return false;
    *interfaces = found;
    return true;
}

// The -1 of an unreadable type matches neither constant, so such an interface is not counted.
bool isCountedInterface(int type)
{
    return type == kArphrdEther || type == kArphrdPpp;
}

} // namespace Platform
