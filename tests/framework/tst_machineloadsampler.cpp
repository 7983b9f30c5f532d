// The machine-load arithmetic behind the load tile, through a scripted
// source: processor share, memory load and network load over link speed,
// and what keeps a bar unchanged (failed reads, no interval, no earlier
// reading). One sampler serves every tile, so two readers see one figure.
#include "support/BrennixTest.h"

#include "framework/MachineLoadSampler.h"

#include <memory>

using DURID::MachineLoadSampler;
using Platform::NetInterface;

namespace {

// Gives back whatever the test has put in the public fields. A failing read returns false and
// leaves the caller's value untouched, and time passes only when a test moves the clock, so each
// interval is exact.
class ScriptedSource : public Platform::MachineLoadSource
{
public:
    bool systemTimes(Platform::SystemTimeSplit* out) override
    {
        // Counted before the failure check, so timeReads holds attempts, failed ones included;
        // netReads works the same way.
        ++timeReads;
        if (failTimes)
            return false;
        *out = times;
        return true;
    }
    bool memoryLoad(int* percent) override
    {
        if (failMemory)
            return false;
        *percent = memory;
        return true;
    }
    bool networkInterfaces(QList<NetInterface>* out) override
    {
        ++netReads;
        if (failNetwork)
            return false;
        *out = interfaces;
        return true;
    }
    qint64 tickCount() override { return now; }

    // Adds busy and idle ticks: kernel time holds idle time.
    void advance(qint64 ms, quint64 busy, quint64 idle)
    {
        // Busy 300 and idle 100 add 150 to user, 250 to kernel and 100 to idle. User plus kernel
        // is then the whole 400, and taking idle off leaves 300 busy, 75 %. An odd busy count
        // loses nothing, as the kernel part takes the remainder.
        now += ms;
        times.user += busy / 2;
        times.kernel += busy - busy / 2 + idle;
        times.idle += idle;
    }

    Platform::SystemTimeSplit times;
    int memory = 0;
    QList<NetInterface> interfaces;
    qint64 now = 100000;
    bool failTimes = false;
    bool failMemory = false;
    bool failNetwork = false;
    int timeReads = 0;
    int netReads = 0;
};

// Octet counters are running totals, not amounts per interval. A speed of 0 stands for a link that
// reports none.
NetInterface link(const char* name, quint64 received, quint64 sent, int type, quint64 speed)
{
    NetInterface entry;
    entry.name = name;
    entry.receivedOctets = received;
    entry.sentOctets = sent;
    entry.type = type;
    entry.speedMbps = speed;
    return entry;
}

} // namespace

// Lets QList<NetInterface> be a column type in network_data(). It has to stand at global scope and
// ahead of the first use as a column.
Q_DECLARE_METATYPE(Platform::NetInterface)

class tst_MachineLoadSampler : public QObject
{
    Q_OBJECT
private slots:
    void cpu_data();
    void cpu();
    void cpuFirstReadingSinceBoot();
    void cpuUnchanged();
    void memory();
    void network_data();
    void network();
    void networkUnchanged();
    void networkInterfaceComesAndGoes();
    void readersShareOneMeasurement();
    void processWideSampler();
};

void tst_MachineLoadSampler::cpu_data()
{
    QTest::addColumn<quint64>("busy");
    QTest::addColumn<quint64>("idle");
    QTest::addColumn<int>("percent");
    QTest::newRow("idle") << quint64(0) << quint64(400) << 0;
    QTest::newRow("fully busy") << quint64(400) << quint64(0) << 100;
    QTest::newRow("a quarter") << quint64(100) << quint64(300) << 25;
    QTest::newRow("rounds down") << quint64(2) << quint64(1) << 66;
}

void tst_MachineLoadSampler::cpu()
{
    QFETCH(quint64, busy);
    QFETCH(quint64, idle);
    auto source = std::make_shared<ScriptedSource>();
    // Ticks from before the sampler's first read must not weigh on the second figure. In the
    // quarter row 100 of 400 new ticks give 25; measured from the start it would be 5100 of 10400,
    // or 49.
    source->advance(0, 5000, 5000);
    MachineLoadSampler sampler(source);
    int percent = -1;
    QVERIFY(sampler.cpuLoad(&percent));
    // A second is long enough for the first figure to go stale. Inside the fresh window the
    // sampler would answer with the earlier 50 % again.
    source->advance(1000, busy, idle);
    QVERIFY(sampler.cpuLoad(&percent));
    QTEST(percent, "percent");
}

// Processor totals count from boot, so a first reading already has an interval: 300 busy of 400
// ticks is 75 %. The network load differs here, since its first reading gives no figure.
void tst_MachineLoadSampler::cpuFirstReadingSinceBoot()
{
    auto source = std::make_shared<ScriptedSource>();
    source->advance(0, 300, 100);
    MachineLoadSampler sampler(source);
    int percent = -1;
    QVERIFY(sampler.cpuLoad(&percent));
    QCOMPARE(percent, 75);
}

void tst_MachineLoadSampler::cpuUnchanged()
{
    auto source = std::make_shared<ScriptedSource>();
    source->advance(0, 300, 100);
    MachineLoadSampler sampler(source);
    int percent = -1;
    QVERIFY(sampler.cpuLoad(&percent));

    // No processor time passed.
    source->advance(1000, 0, 0);
    // With no ticks between two readings the share would be 0 divided by 0, so the call returns
    // false instead of a number.
    QVERIFY(!sampler.cpuLoad(&percent));
    // A failed read is no figure at all, not 0 %.
    source->advance(1000, 0, 400);
    source->failTimes = true;
    QVERIFY(!sampler.cpuLoad(&percent));
    // The next good reading covers the whole time since the last good one.
    source->failTimes = false;
    source->advance(1000, 400, 0);
    // The span holds the 400 idle ticks from before the failed read and the 400 busy ones after
    // it, so 400 of 800 is 50 %. Had the failed read moved the starting point, this would be 100
    // %.
    QVERIFY(sampler.cpuLoad(&percent));
    QCOMPARE(percent, 50);
}

void tst_MachineLoadSampler::memory()
{
    auto source = std::make_shared<ScriptedSource>();
    MachineLoadSampler sampler(source);
    int percent = -1;
    source->memory = 42;
    QVERIFY(sampler.memoryLoad(&percent));
    QCOMPARE(percent, 42);
    source->now += 1000;
    source->failMemory = true;
    // A second after a good reading, the failure has to come through rather than the earlier 42.
    QVERIFY(!sampler.memoryLoad(&percent));
}

// Load is the received and sent octets of the interval times 8, divided by its length and by the
// speed of the slowest counted link. Each row gives the counters at both ends of one interval.
void tst_MachineLoadSampler::network_data()
{
    QTest::addColumn<QList<NetInterface>>("before");
    QTest::addColumn<QList<NetInterface>>("after");
    QTest::addColumn<qint64>("intervalMs");
    QTest::addColumn<int>("percent");

    // 12.5 MB in one second are 100 Mbit/s.
    const quint64 mb = 1000000;
    // Both directions add up: 10 MB received and 2.5 MB sent make the 12.5 MB.
    QTest::newRow("10 % of 1000 Mbit/s") << QList<NetInterface>{link("eth0", 0, 0, 1, 1000)}
                                         << QList<NetInterface>{link("eth0", 10 * mb, 2500000, 1, 1000)}
                                         << qint64(1000) << 10;
    QTest::newRow("over the measured interval") << QList<NetInterface>{link("eth0", 0, 0, 1, 1000)}
                                                << QList<NetInterface>{link("eth0", 25 * mb, 0, 1, 1000)}
                                                << qint64(2000) << 10;
    // 1.25 MB in a second is 10 Mbit/s. It all passes over eth0, yet it is set against eth1's 100
    // Mbit/s and gives 10 %; eth0's own speed would give 1 %.
    QTest::newRow("slowest link counts") << QList<NetInterface>{link("eth0", 0, 0, 1, 1000), link("eth1", 0, 0, 1, 100)}
                                         << QList<NetInterface>{link("eth0", 1250000, 0, 1, 1000),
                                                                link("eth1", 0, 0, 1, 100)}
                                         << qint64(1000) << 10;
    QTest::newRow("no speed reported: 1000 Mbit/s")
        << QList<NetInterface>{link("wlan0", 0, 0, 1, 0)} << QList<NetInterface>{link("wlan0", 12500000, 0, 1, 0)}
        << qint64(1000) << 10;
    QTest::newRow("loopback not counted") << QList<NetInterface>{link("lo", 0, 0, 772, 0), link("eth0", 0, 0, 1, 100)}
                                          << QList<NetInterface>{link("lo", 1000 * mb, 1000 * mb, 772, 0),
                                                                 link("eth0", 0, 0, 1, 100)}
                                          << qint64(1000) << 0;
    // 100 MB in a second is 800 Mbit/s, eighty times what the link carries.
    QTest::newRow("clamped at 100") << QList<NetInterface>{link("eth0", 0, 0, 1, 10)}
                                    << QList<NetInterface>{link("eth0", 100 * mb, 0, 1, 10)} << qint64(1000) << 100;
    // The counter starts 1250000 below 2^64 and ends 1250000 past it. Unsigned subtraction gives
    // the true 2500000 octets, 20 Mbit/s or 2 %.
    QTest::newRow("counter wraps past 2^64")
        << QList<NetInterface>{link("eth0", ~quint64(0) - 1249999, 0, 1, 1000)}
        << QList<NetInterface>{link("eth0", 1250000, 0, 1, 1000)} << qint64(1000) << 2;
    // The same subtraction here would give almost 2^64 octets. So huge a step has to be taken for
    // a restarted counter and not for a wrap.
    QTest::newRow("counter reset is no traffic")
        << QList<NetInterface>{link("eth0", 5000 * mb, 0, 1, 1000)} << QList<NetInterface>{link("eth0", 10, 0, 1, 1000)}
        << qint64(1000) << 0;
    // 6.25 GB does not fit in 32 bits, so the octets must be summed in a wider type: 50 Gbit/s on
    // a 100 Gbit/s link.
    QTest::newRow("above 4 GiB per interval") << QList<NetInterface>{link("eth0", 0, 0, 1, 100000)}
                                              << QList<NetInterface>{link("eth0", 6250 * mb, 0, 1, 100000)}
                                              << qint64(1000) << 50;
}

void tst_MachineLoadSampler::network()
{
    QFETCH(QList<NetInterface>, before);
    QFETCH(QList<NetInterface>, after);
    QFETCH(qint64, intervalMs);
    auto source = std::make_shared<ScriptedSource>();
    MachineLoadSampler sampler(source);
    source->interfaces = before;
    int percent = -1;
    // The first reading has nothing to compare with.
    QVERIFY(!sampler.networkLoad(&percent));
    source->interfaces = after;
    source->now += intervalMs;
    QVERIFY(sampler.networkLoad(&percent));
    QTEST(percent, "percent");
}

void tst_MachineLoadSampler::networkUnchanged()
{
    auto source = std::make_shared<ScriptedSource>();
    MachineLoadSampler sampler(source);
    source->interfaces = {link("eth0", 0, 0, 1, 100)};
    int percent = -1;
    QVERIFY(!sampler.networkLoad(&percent));
    source->now += 1300;
    source->interfaces = {link("eth0", 1250000, 0, 1, 100)};
    QVERIFY(sampler.networkLoad(&percent));
    // 1250000 octets in 1.3 s are 7.69 Mbit/s, so 7 % of 100 Mbit/s after rounding down.
    QCOMPARE(percent, 7);

    // A failed read: no figure, and the next interval runs from the last good reading.
    source->now += 1300;
    source->failNetwork = true;
    QVERIFY(!sampler.networkLoad(&percent));
    source->failNetwork = false;
    source->now += 1300;
    // 3250000 octets are 26 Mbit, spread over the 2.6 s since the last good reading: 10 Mbit/s.
    // Counting only the last 1.3 s would give 20 %.
    source->interfaces = {link("eth0", 1250000 + 2 * 1625000, 0, 1, 100)};
    QVERIFY(sampler.networkLoad(&percent));
    QCOMPARE(percent, 10);
}

void tst_MachineLoadSampler::networkInterfaceComesAndGoes()
{
    auto source = std::make_shared<ScriptedSource>();
    MachineLoadSampler sampler(source);
    int percent = -1;
    source->interfaces = {link("eth0", 1000, 0, 1, 100)};
    QVERIFY(!sampler.networkLoad(&percent));
    // A new interface's whole counter is not traffic of this interval.
    source->now += 1000;
    // usb0 has no earlier counter to subtract, so it only sets its starting point here. Its 900 MB
    // taken as traffic would push the bar to 100.
    source->interfaces = {link("eth0", 1000, 0, 1, 100), link("usb0", 900000000, 0, 1, 100)};
    QVERIFY(sampler.networkLoad(&percent));
    QCOMPARE(percent, 0);
    source->now += 1000;
    // eth0 is gone and adds nothing, while usb0 is now measured from its own earlier counter:
    // 1250000 octets in a second are 10 % of 100 Mbit/s.
    source->interfaces = {link("usb0", 900000000 + 1250000, 0, 1, 100)};
    QVERIFY(sampler.networkLoad(&percent));
    QCOMPARE(percent, 10);
}

void tst_MachineLoadSampler::readersShareOneMeasurement()
{
    auto source = std::make_shared<ScriptedSource>();
    source->advance(0, 100, 100);
    MachineLoadSampler sampler(source);
    int first = -1;
    int second = -1;
    QVERIFY(sampler.cpuLoad(&first));
    source->advance(1000, 300, 100);
    QVERIFY(sampler.cpuLoad(&first));
    QCOMPARE(first, 75);
    // A second tile a moment later gets the same figure, not the share of
    // the few ticks since the first read.
    source->advance(300, 0, 1);
    QVERIFY(sampler.cpuLoad(&second));
    QCOMPARE(second, 75);
    QCOMPARE(source->timeReads, 2);
    // Past the fresh window a new measurement covers the time since the last.
    source->advance(MachineLoadSampler::CpuFreshMs, 1, 0);
    QVERIFY(sampler.cpuLoad(&second));
    QCOMPARE(source->timeReads, 3);
    // One idle tick fell inside the fresh window and one busy tick came after it, which makes 1 of
    // 2. Had the repeated answer moved the starting point, the idle tick would be lost and this
    // would be 100 %.
    QCOMPARE(second, 50);

    source->interfaces = {link("eth0", 0, 0, 1, 100)};
    QVERIFY(!sampler.networkLoad(&first));
    source->now += 1300;
    source->interfaces = {link("eth0", 1625000, 0, 1, 100)};
    QVERIFY(sampler.networkLoad(&first));
    source->now += 100;
    QVERIFY(sampler.networkLoad(&second));
    QCOMPARE(second, first);
    // The first reading, though it gave no figure, is one read and the measurement after 1300 ms
    // the second. The call 100 ms later adds none.
    QCOMPARE(source->netReads, 2);
}

void tst_MachineLoadSampler::processWideSampler()
{
    MachineLoadSampler* sampler = MachineLoadSampler::instance();
    QCOMPARE(MachineLoadSampler::instance(), sampler);
    int percent = -1;
    // This machine, through /proc: the first CPU reading measures since boot.
    QVERIFY(sampler->cpuLoad(&percent));
    // The real load can't be foreseen, so only the range is checked.
    QVERIFY(percent >= 0 && percent <= 100);
    QVERIFY(sampler->memoryLoad(&percent));
    QVERIFY(percent >= 0 && percent <= 100);
}

BRENNIX_TEST_MAIN_CORE(tst_MachineLoadSampler)
#include "tst_machineloadsampler.moc"
