// The CPU share: the 250 ms gate and the share formula on injected times,
// failures that keep the last share, a concurrent caller that must not wait,
// and one run against the real /proc.
#include "support/BrennixTest.h"

#include "foundation/CpuUsage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>

#include <cerrno>
#include <future>
#include <mutex>
#include <unistd.h>

namespace {

// Times and clock set by the test; optionally blocks inside systemTimes() so
// a second caller can arrive while the first one measures.
class FakeSource : public Platform::CpuTimeSource
{
public:
    // Value that openProcess() hands back: 0 for success, otherwise the error that makes CpuUsage
    // invalid.
    int openError = 0;
    quint64 system = 0;
    quint64 process = 0;
    quint64 tick = 0;
    // While nonzero, the matching read returns false with this code in its error argument and
    // leaves the total unwritten.
    int failSystem = 0;
    int failProcess = 0;
    // Counts systemTimes() calls, failed ones included, so a test can tell a real measurement from
    // a stored share.
    int reads = 0;
    bool block = false;
    // A pair for holding a caller in place: entered tells the test that someone is inside
    // systemTimes(), and release keeps that caller there until the test lets go.
    QSemaphore entered;
    QSemaphore release;

    void set(quint64 atTick, quint64 systemTime, quint64 processTime)
    {
        tick = atTick;
        system = systemTime;
        process = processTime;
    }

    int openProcess(quint32) override { return openError; }
    bool systemTimes(quint64* total, int* error) override
    {
        ++reads;
        if (block) {
            entered.release();
            release.acquire();
        }
        if (failSystem) {
            *error = failSystem;
            return false;
        }
        *total = system;
        return true;
    }
    bool processTimes(quint32, quint64* total, int* error) override
    {
        if (failProcess) {
            *error = failProcess;
            return false;
        }
        *total = process;
        return true;
    }
    quint64 tickCount() override { return tick; }
};

// One call of GetUsageEx(): the clock and running totals set before it, the share it must return,
// and whether it must read the machine's times at all.
struct Step
{
    quint64 tick;
    quint64 system;
    quint64 process;
    quint64 expected;
    bool reads;
    // 0, or the call that fails: 1 the machine's times, 2 the process's.
    int fail;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class tst_CpuUsage : public QObject
{
    Q_OBJECT
private slots:
    void gate_data();
    void gate();
    void unopenableProcess();
    void concurrentCallerGetsLastValue();
    void copyContinuesFromSameBaseline();
    void realProc();
    void realProcMissingProcess();
};

void tst_CpuUsage::gate_data()
{
    QTest::addColumn<QVector<Step>>("steps");
    // At 1200 only 200 ms have passed, so nothing is read. At 1251 the difference runs from the
    // baseline at 1000, not from the skipped call: 200 of 2000 gives 10 percent.
    QTest::newRow("first call is the baseline, then 250 ms gate")
        << QVector<Step>{{1000, 1000, 100, 0, true, 0}, {1200, 2000, 200, 0, false, 0}, {1251, 3000, 300, 10, true, 0}};
    // The gate is strict: more than 250 ms must have passed. One tick later the same totals give
    // 500 of 1000, which is 50.
    QTest::newRow("exactly 250 ms does not measure")
        << QVector<Step>{{1000, 1000, 0, 0, true, 0}, {1250, 2000, 500, 0, false, 0}, {1251, 2000, 500, 50, true, 0}};
    QTest::newRow("idle process")
        << QVector<Step>{{1000, 1000, 50, 0, true, 0}, {1300, 2000, 50, 0, true, 0}};
    // 1000 of 3000 is 33.3 percent, returned as 33.
    QTest::newRow("truncated toward zero")
        << QVector<Step>{{1000, 0, 0, 0, true, 0}, {1300, 3000, 1000, 33, true, 0}};
    // The next interval still starts at 1300 with the times of then.
    QTest::newRow("no machine time passed keeps value and last run")
        << QVector<Step>{{1000, 1000, 0, 0, true, 0}, {1300, 2000, 500, 50, true, 0},
               {1600, 2000, 700, 50, true, 0}, {1700, 3000, 700, 20, true, 0}};
    // At 1600 the process total falls from 600 to 100. The share stays 10 and these totals become
    // the new baseline, so 1900 yields 200 of 1000, which is 20.
    QTest::newRow("process time went down starts anew")
        << QVector<Step>{{1000, 1000, 500, 0, true, 0}, {1300, 2000, 600, 10, true, 0},
               {1600, 3000, 100, 10, true, 0}, {1900, 4000, 300, 20, true, 0}};
    // After the failure at 1600 the call at 1650 reads again although only 50 ms have passed, and
    // it merely sets a baseline. Measured from 1300 it would give 100 of 1000, so 10 instead of
    // the kept 50.
    QTest::newRow("failed machine read keeps value and starts anew")
        << QVector<Step>{{1000, 1000, 0, 0, true, 0}, {1300, 2000, 500, 50, true, 0}, {1600, 0, 0, 50, true, 1},
               {1650, 3000, 600, 50, true, 0}, {1950, 4000, 700, 10, true, 0}};
    // The machine's times are still read in the failing step, so reads is true there. From the new
    // baseline at 1650, 200 of 1000 gives 20.
    QTest::newRow("failed process read keeps value and starts anew")
        << QVector<Step>{{1000, 1000, 0, 0, true, 0}, {1300, 2000, 500, 50, true, 0}, {1600, 3000, 0, 50, true, 2},
               {1650, 3000, 600, 50, true, 0}, {1950, 4000, 800, 20, true, 0}};
}

void tst_CpuUsage::gate()
{
    QFETCH(QVector<Step>, steps);
    // The test keeps its own pointer to the source so that it can move the clock after CpuUsage
    // has been given it.
    auto source = std::make_shared<FakeSource>();
    CpuUsage usage(42, source);
    QVERIFY(usage.IsValid());
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        source->set(step.tick, step.system, step.process);
        source->failSystem = step.fail == 1 ? EIO : 0;
        source->failProcess = step.fail == 2 ? ESRCH : 0;
        // The expected warning has to be registered before the call that logs it; QTest also fails
        // the test if the warning never comes.
        if (step.fail == 1)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^GetSystemTimes failed with error %1: .+").arg(EIO)));
        if (step.fail == 2)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^GetProcessTimes failed with error %1: .+").arg(ESRCH)));
        const int readsBefore = source->reads;
        QVERIFY2(usage.GetUsageEx() == step.expected, qPrintable(QStringLiteral("step %1").arg(i)));
        QVERIFY2((source->reads > readsBefore) == step.reads, qPrintable(QStringLiteral("step %1").arg(i)));
    }
}

void tst_CpuUsage::unopenableProcess()
{
    auto source = std::make_shared<FakeSource>();
    source->openError = ESRCH;
    // Registered ahead of the constructor, so that a warning logged during construction is already
    // expected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^OpenProcess failed with error %1: .+").arg(ESRCH)));
    CpuUsage usage(42, source);
    QVERIFY(!usage.IsValid());
    // The ticks lie 300 ms apart, so the gate cannot be what keeps the share at 0; the read count
    // below confirms that nothing was measured.
    for (quint64 tick : {1000u, 1300u, 1600u}) {
        source->tick = tick;
        source->system += 1000;
        source->process += 500;
        QCOMPARE(usage.GetUsageEx(), quint64(0));
    }
    QCOMPARE(source->reads, 0);
    QCOMPARE(usage.GetProcessNonIdleTimes(), quint64(0));
}

void tst_CpuUsage::concurrentCallerGetsLastValue()
{
    auto source = std::make_shared<FakeSource>();
    CpuUsage usage(42, source);
    source->set(1000, 1000, 0);
    usage.GetUsageEx();
    source->set(1300, 2000, 500);
    QCOMPARE(usage.GetUsageEx(), quint64(50));

    source->set(1600, 3000, 1500);
    // Set only after the baseline and the first measurement, which would otherwise hang waiting
    // for release.
    source->block = true;
    auto measuring = std::async(std::launch::async, [&usage]() { return usage.GetUsageEx(); });
    QVERIFY(source->entered.tryAcquire(1, 5000));

    // The second caller neither waits for the first nor measures itself.
    auto second = std::async(std::launch::async, [&usage]() { return usage.GetUsageEx(); });
    const bool answered = second.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Released before the result is checked: a failing QVERIFY returns at once, and the futures'
    // destructors would then wait for a thread still stuck in systemTimes().
    source->release.release();
    QVERIFY(answered);
    QCOMPARE(second.get(), quint64(50));
    // The process total went from 500 to 1500 while the machine's went from 2000 to 3000: 1000 of
    // 1000.
    QCOMPARE(measuring.get(), quint64(100));
    // Baseline, first measurement and the blocked one; the second caller added none.
    QCOMPARE(source->reads, 3);
}

void tst_CpuUsage::copyContinuesFromSameBaseline()
{
    auto source = std::make_shared<FakeSource>();
    CpuUsage usage(42, source);
    source->set(1000, 1000, 0);
    usage.GetUsageEx();
    source->set(1300, 2000, 300);
    QCOMPARE(usage.GetUsageEx(), quint64(30));

    CpuUsage copy(usage);
    source->set(1600, 3000, 500);
    // Both objects measure from the totals at 1300: 500 - 300 = 200 of 1000. Had the copy's call
    // moved the original's baseline, the original would be held by the gate at this same tick and
    // still answer 30.
    QCOMPARE(copy.GetUsageEx(), quint64(20));
    QCOMPARE(usage.GetUsageEx(), quint64(20));
}

void tst_CpuUsage::realProc()
{
    CpuUsage usage(::getpid());
    QVERIFY(usage.IsValid());
    QVERIFY(usage.GetSystemNonIdleTimes() > 0);
    const quint64 processBefore = usage.GetProcessNonIdleTimes();
    QCOMPARE(usage.GetUsageEx(), quint64(0));

    // Spins for 300 ms, longer than the gate, so that the next GetUsageEx() takes a real
    // measurement. The volatile sink keeps the loop from being optimised away.
    QElapsedTimer busy;
    busy.start();
    volatile quint64 sink = 0;
    while (busy.elapsed() < 300)
        sink = sink + 1;
    QVERIFY(usage.GetProcessNonIdleTimes() > processBefore);
    // The real load is unpredictable, so only the upper bound of the share is checked.
    QVERIFY(usage.GetUsageEx() <= 100);
}

void tst_CpuUsage::realProcMissingProcess()
{
    // No process has an id above the kernel's limit.
    QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
    QVERIFY(limit.open(QIODevice::ReadOnly));
    const unsigned long missing = limit.readAll().trimmed().toULong() + 1;
    // The real source reports ENOENT for a missing process, unlike the ESRCH injected in
    // unopenableProcess().
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^OpenProcess failed with error %1: .+").arg(ENOENT)));
    CpuUsage usage(missing);
    QVERIFY(!usage.IsValid());
    QCOMPARE(usage.GetUsageEx(), quint64(0));
}

BRENNIX_TEST_MAIN_CORE(tst_CpuUsage)
#include "tst_cpuusage.moc"
