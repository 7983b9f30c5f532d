// The /proc and /sys readers behind the title bar's machine load: the split
// of the processor times as Windows reports them, the memory load, the
// network counters, and the proc source over a fixture tree.
#include "support/BrennixTest.h"

#include "platform/MachineLoadSource.h"

#include <QDir>
#include <QTemporaryDir>

using Platform::NetInterface;

// The parser tests give fixed text to the functions for processor times, memory and network
// counters, and check both the values and which damage fails the whole text or just one line. The
// later tests ask a source object for the same data, first from a small tree of files written into
// a temporary folder, then from paths that do not exist, and last from the running system. The
// fixture text kNetDev serves both the parser tests and the tree, so the two levels are checked on
// the same counters.
class tst_MachineLoadSource : public QObject
{
    Q_OBJECT
private slots:
    void timeSplit_data();
    void timeSplit();
    void memoryLoad_data();
    void memoryLoad();
    void netDev();
    void netDevDamaged_data();
    void netDevDamaged();
    void countedInterfaces_data();
    void countedInterfaces();
    void fixtureTree();
    void missingTree();
    void realMachine();
};

void tst_MachineLoadSource::timeSplit_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("idle");
    QTest::addColumn<quint64>("kernel");
    QTest::addColumn<quint64>("user");
    //                               user nice system idle iowait irq softirq steal guest guest_nice
    QTest::newRow("full line") << QByteArray("cpu  10 20 30 400 50 6 7 8 90 100\ncpu0 1 2 3 4\n") << true
                               << quint64(400 + 50) << quint64(30 + 6 + 7 + 8 + 400 + 50) << quint64(10 + 20);
    // Fields an old kernel does not print count as zero: idle is 4 and kernel 3 + 4 = 7.
    QTest::newRow("four fields") << QByteArray("cpu 1 2 3 4\n") << true << quint64(4) << quint64(3 + 4)
                                 << quint64(1 + 2);
    QTest::newRow("per-CPU line") << QByteArray("cpu0 1 2 3 4\n") << false << quint64(0) << quint64(0) << quint64(0);
    QTest::newRow("damaged") << QByteArray("cpu 1 2 x 4 5\n") << false << quint64(0) << quint64(0) << quint64(0);
}

void tst_MachineLoadSource::timeSplit()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    Platform::SystemTimeSplit times;
    QCOMPARE(Platform::parseSystemTimeSplit(text, &times), ok);
    if (!ok)
        return;
    QTEST(times.idle, "idle");
    QTEST(times.kernel, "kernel");
    QTEST(times.user, "user");
    // The CPU share's sum is untouched: kernel + user is every counted field.
    quint64 total = 0;
    // The same text goes through the other parser too, which ties the two together: 501 + 30 is
    // its 531. A field moved from one share to another passes this check, but a field lost or
    // counted twice does not.
    QVERIFY(Platform::parseSystemTimes(text, &total));
    QCOMPARE(times.kernel + times.user, total);
}

void tst_MachineLoadSource::memoryLoad_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("percent");
    // Used is total less available, 250 of 1000. MemFree plays no part; going by its 100 would
    // give 90 percent.
    QTest::newRow("quarter used") << QByteArray("MemTotal:  1000 kB\nMemFree: 100 kB\nMemAvailable:   750 kB\n")
                                  << true << 25;
    QTest::newRow("rounds down") << QByteArray("MemTotal: 3 kB\nMemAvailable: 1 kB\n") << true << 66;
    // Available above total would make the used part negative, or huge in unsigned arithmetic; it
    // is held at 0 percent and still counts as a good reading.
    QTest::newRow("available above total") << QByteArray("MemTotal: 100 kB\nMemAvailable: 120 kB\n") << true << 0;
    QTest::newRow("no MemAvailable") << QByteArray("MemTotal: 100 kB\nMemFree: 50 kB\n") << false << 0;
    // With nothing to divide by, the text is refused before a share is computed.
    QTest::newRow("zero total") << QByteArray("MemTotal: 0 kB\nMemAvailable: 0 kB\n") << false << 0;
    QTest::newRow("damaged") << QByteArray("MemTotal: x kB\nMemAvailable: 1 kB\n") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
    // Totals near 2^63 kB: the share must not overflow on the way.
    QTest::newRow("huge total, nothing free") << QByteArray("MemTotal: 9223372036854775807 kB\nMemAvailable: 0 kB\n")
                                              << true << 100;
    QTest::newRow("huge total, half free")
        << QByteArray("MemTotal: 9223372036854775806 kB\nMemAvailable: 4611686018427387903 kB\n") << true << 50;
    // One more than the largest signed 64-bit value, so it is refused, not wrapped or cut down to
    // the limit.
    QTest::newRow("total past 2^63") << QByteArray("MemTotal: 9223372036854775808 kB\nMemAvailable: 0 kB\n") << false << 0;
    QTest::newRow("negative available") << QByteArray("MemTotal: 100 kB\nMemAvailable: -5 kB\n") << false << 0;
}

void tst_MachineLoadSource::memoryLoad()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    int percent = -1;
    QCOMPARE(Platform::parseMemoryLoad(text, &percent), ok);
    if (ok)
        QTEST(percent, "percent");
}

// Two header lines, then one interface to a line. The first number after the colon is the octets
// received and the ninth the octets sent. The eth0 counter lies just below 2^64, so reading it as
// a signed number would fail.
static const QByteArray kNetDev =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
    "    lo:  123456     100    0    0    0     0          0         0   123456     100    0    0    0     0       0          0\n"
    "  eth0:18446744073709551000 5 0 0 0 0 0 0 7000000000 9 0 0 0 0 0 0\n";

void tst_MachineLoadSource::netDev()
{
    QList<NetInterface> interfaces;
    QVERIFY(Platform::parseNetDev(kNetDev, &interfaces));
    QCOMPARE(interfaces.size(), 2);
    QCOMPARE(interfaces.at(0).name, QByteArray("lo"));
    QCOMPARE(interfaces.at(0).receivedOctets, quint64(123456));
    // 64-bit counters, with no space after the colon.
    QCOMPARE(interfaces.at(1).name, QByteArray("eth0"));
    QCOMPARE(interfaces.at(1).receivedOctets, quint64(18446744073709551000ull));
    QCOMPARE(interfaces.at(1).sentOctets, quint64(7000000000ull));
}

void tst_MachineLoadSource::netDevDamaged_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    // Text that yields no interface counts as a failure. The -1 stands for that in this table; it
    // is not a number the parser returns.
    QTest::newRow("headers only") << kNetDev.left(kNetDev.indexOf("    lo")) << -1;
    // Nine numbers are the least a line needs, as the ninth is the octets sent. A bad line costs
    // just its own interface, so b is still found.
    QTest::newRow("short line skipped") << QByteArray("a: 1 2 3\nb: 1 2 3 4 5 6 7 8 9\n") << 1;
    QTest::newRow("damaged number skipped") << QByteArray("a: x 2 3 4 5 6 7 8 9\nb: 1 2 3 4 5 6 7 8 9\n") << 1;
}

void tst_MachineLoadSource::netDevDamaged()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    QList<NetInterface> interfaces;
    QCOMPARE(Platform::parseNetDev(text, &interfaces), count > 0);
    if (count > 0) {
        QCOMPARE(interfaces.size(), count);
        QCOMPARE(interfaces.first().name, QByteArray("b"));
        QCOMPARE(interfaces.first().sentOctets, quint64(9));
    }
}

void tst_MachineLoadSource::countedInterfaces_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("counted");
    QTest::newRow("ethernet and wireless") << 1 << true;
    QTest::newRow("ppp") << 512 << true;
    QTest::newRow("loopback") << 772 << false;
    // What goes through a tunnel also leaves through the adapter that carries it, so counting both
    // would count the same traffic twice.
    QTest::newRow("ip tunnel") << 768 << false;
    QTest::newRow("none (tun)") << 65534 << false;
    // -1 is no real link type; an interface whose type is not known is left out.
    QTest::newRow("unknown") << -1 << false;
}

void tst_MachineLoadSource::countedInterfaces()
{
    QFETCH(int, type);
    QTEST(Platform::isCountedInterface(type), "counted");
}

void tst_MachineLoadSource::fixtureTree()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString proc = dir.filePath(QStringLiteral("proc"));
    const QString sys = dir.filePath(QStringLiteral("sys"));
    QVERIFY(BrennixTest::writeFile(proc + "/stat", "cpu  1 2 3 4 5 6 7 8 0 0\n"));
    QVERIFY(BrennixTest::writeFile(proc + "/meminfo", "MemTotal: 200 kB\nMemAvailable: 50 kB\n"));
    QVERIFY(BrennixTest::writeFile(proc + "/net/dev", kNetDev));
    QVERIFY(BrennixTest::writeFile(sys + "/class/net/lo/type", "772\n"));
    QVERIFY(BrennixTest::writeFile(sys + "/class/net/eth0/type", "1\n"));
    QVERIFY(BrennixTest::writeFile(sys + "/class/net/eth0/speed", "1000\n"));

    // Both roots are parameters, so the source reads the files above instead of the real /proc and
    // /sys.
    auto source = Platform::procMachineLoadSource(proc, sys);
    Platform::SystemTimeSplit times;
    QVERIFY(source->systemTimes(&times));
    QCOMPARE(times.user, quint64(3));
    // Idle 4 and iowait 5; the user value above is 1 + 2.
    QCOMPARE(times.idle, quint64(9));
    int percent = -1;
    QVERIFY(source->memoryLoad(&percent));
    QCOMPARE(percent, 75);
    QList<NetInterface> interfaces;
    QVERIFY(source->networkInterfaces(&interfaces));
    QCOMPARE(interfaces.size(), 2);
    QCOMPARE(interfaces.at(0).type, 772);
    // Loopback has no speed file: unknown, not an error.
    QCOMPARE(interfaces.at(0).speedMbps, quint64(0));
    QCOMPARE(interfaces.at(1).type, 1);
    QCOMPARE(interfaces.at(1).speedMbps, quint64(1000));

    // A link that is down reports -1 (or fails to read): no speed.
    QVERIFY(BrennixTest::writeFile(sys + "/class/net/eth0/speed", "-1\n"));
    // The same list is passed again and index 1 must show the new speed. That holds if the call
    // replaces the old entries; if it added to them, index 1 would still be the 1000 from before.
    // It also shows that the speed is read anew on each call.
    QVERIFY(source->networkInterfaces(&interfaces));
    // Taken as an unsigned number, -1 would be an enormous speed.
    QCOMPARE(interfaces.at(1).speedMbps, quint64(0));
}

void tst_MachineLoadSource::missingTree()
{
    auto source = Platform::procMachineLoadSource(QStringLiteral("/nonexistent/proc"),
                                                  QStringLiteral("/nonexistent/sys"));
    Platform::SystemTimeSplit times;
    int percent = -1;
    QList<NetInterface> interfaces;
    // Each reading fails by its return value, so a missing file cannot pass for a machine with no
    // load.
    QVERIFY(!source->systemTimes(&times));
    QVERIFY(!source->memoryLoad(&percent));
    QVERIFY(!source->networkInterfaces(&interfaces));
}

void tst_MachineLoadSource::realMachine()
{
    auto source = Platform::procMachineLoadSource();
    Platform::SystemTimeSplit times;
    QVERIFY(source->systemTimes(&times));
    // Idle time is part of kernel time, so this holds for a real reading as well.
    QVERIFY(times.kernel >= times.idle);
    int percent = -1;
    QVERIFY(source->memoryLoad(&percent));
    QVERIFY(percent >= 0 && percent <= 100);
    QList<NetInterface> interfaces;
    QVERIFY(source->networkInterfaces(&interfaces));
    // Even without a network there is normally the loopback interface, so an empty list would mean
    // the reading went wrong.
    QVERIFY(!interfaces.isEmpty());
    // A clock in milliseconds that moves on.
    const qint64 before = source->tickCount();
    // The macro keeps trying for up to five seconds, so a coarse clock or a busy machine does not
    // fail the test.
    QTRY_VERIFY(source->tickCount() - before >= 15);
}

BRENNIX_TEST_MAIN_CORE(tst_MachineLoadSource)
#include "tst_machineloadsource.moc"
