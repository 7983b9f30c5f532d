// The /proc readers behind the CPU share: fixture texts with the awkward
// cases (command names with spaces and ')', short or damaged lines), then
// the real files, and the monotonic clock.
#include "support/BrennixTest.h"

#include "platform/CpuTimes.h"
#include "platform/TickCount.h"

#include <QThread>

#include <cerrno>
#include <unistd.h>

// Two table-driven tests feed fixed text to the system and process time parsers, comparing the
// returned flag first and then, for good input alone, the tick sum. Two more drive the proc
// source: openProcess comes first, then pairs of systemTimes and processTimes readings whose
// differences are compared, or the errors for a process that is not there. The last measures a
// sleep with tickCount64, the clock that also bounds the busy loop in realProc.
class tst_CpuTimes : public QObject
{
    Q_OBJECT
private slots:
    void systemTimes_data();
    void systemTimes();
    void processTimes_data();
    void processTimes();
    void realProc();
    void missingProcess();
    void tickCountIsMonotonicMilliseconds();
};

void tst_CpuTimes::systemTimes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("ticks");
    // The sum is 531. The last two fields, 90 and 100, are guest times the kernel has already put
    // into user and nice, so adding them would give 721.
    QTest::newRow("ten fields, guest not counted twice")
        << QByteArray("cpu  10 20 30 400 50 6 7 8 90 100\ncpu0 1 2 3 4 5 6 7 8 9 10\nintr 1 2 3\n") << true
        << quint64(10 + 20 + 30 + 400 + 50 + 6 + 7 + 8);
    QTest::newRow("old kernel, four fields") << QByteArray("cpu 1 2 3 4\n") << true << quint64(10);
    QTest::newRow("no newline") << QByteArray("cpu 1 2 3 4 5 6 7") << true << quint64(28);
    // A line for one processor would pass for the whole machine if the label were matched by its
    // first three letters alone.
    QTest::newRow("per-CPU line first") << QByteArray("cpu0 1 2 3 4\n") << false << quint64(0);
    QTest::newRow("too few fields") << QByteArray("cpu 1 2 3\n") << false << quint64(0);
    QTest::newRow("damaged number") << QByteArray("cpu 1 2 x 4\n") << false << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0);
}

void tst_CpuTimes::systemTimes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(quint64, ticks);
    quint64 parsed = 0;
    QCOMPARE(Platform::parseSystemTimes(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, ticks);
}

void tst_CpuTimes::processTimes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("ticks");
    //                           state ppid pgrp sess tty tpgid flags minflt cminflt majflt cmajflt utime stime
    const QByteArray fields = " S 1 1234 1234 0 -1 4194560 1000 0 5 0 170 30 0 0 20 0 4 0 12345 1000000 500\n";
    QTest::newRow("plain name") << QByteArray("1234 (client)") + fields << true << quint64(200);
    QTest::newRow("spaces in name") << QByteArray("1234 (my client 2)") + fields << true << quint64(200);
    // The name ends at the last ')'. Stopping at the first would take 7 for the state and shift
    // the later fields, so the two times would be read from the wrong places.
    QTest::newRow("parenthesis in name") << QByteArray("1234 (a) 7 8 (b))") + fields << true << quint64(200);
    QTest::newRow("no parenthesis") << QByteArray("1234 client S 1 2 3") << false << quint64(0);
    // utime is there but stime is missing; half a sum must not pass for a result.
    QTest::newRow("cut short") << QByteArray("1234 (client) S 1 1234 1234 0 -1 4194560 1000 0 5 0 170") << false
                               << quint64(0);
    QTest::newRow("damaged time") << QByteArray("1234 (client) S 1 1234 1234 0 -1 4194560 1000 0 5 0 17x 30 0")
                                  << false << quint64(0);
}

void tst_CpuTimes::processTimes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(quint64, ticks);
    quint64 parsed = 0;
    QCOMPARE(Platform::parseProcessTimes(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, ticks);
}

void tst_CpuTimes::realProc()
{
    auto source = Platform::procCpuTimeSource();
    const quint32 self = quint32(::getpid());
    QCOMPARE(source->openProcess(self), 0);
    quint64 systemBefore = 0;
    quint64 processBefore = 0;
    int error = 0;
    QVERIFY(source->systemTimes(&systemBefore, &error));
    QVERIFY(source->processTimes(self, &processBefore, &error));
    QThread::msleep(50);
    // Ticks are coarse, commonly 10 ms, so 200 ms of spinning puts about 20 of them on this
    // process, where the sleep alone would add next to none. The volatile keeps the compiler from
    // dropping the loop's work.
    volatile quint64 sink = 0;
    const quint64 until = Platform::tickCount64() + 200;
    while (Platform::tickCount64() < until)
        sink = sink + 1;
    quint64 systemAfter = 0;
    quint64 processAfter = 0;
    QVERIFY(source->systemTimes(&systemAfter, &error));
    QVERIFY(source->processTimes(self, &processAfter, &error));
    QVERIFY(systemAfter > systemBefore);
    QVERIFY(processAfter > processBefore);
    // The machine's time includes this process's, so the share stays a share.
    QVERIFY(processAfter - processBefore <= systemAfter - systemBefore);
}

void tst_CpuTimes::missingProcess()
{
    auto source = Platform::procCpuTimeSource();
    // Far above the largest process id Linux hands out, so no process can have it.
    const quint32 missing = 0x7fffffff;
    QCOMPARE(source->openProcess(missing), ENOENT);
    quint64 total = 0;
    int error = 0;
    QVERIFY(!source->processTimes(missing, &total, &error));
    QCOMPARE(error, ENOENT);
}

void tst_CpuTimes::tickCountIsMonotonicMilliseconds()
{
    const quint64 before = Platform::tickCount64();
    QThread::msleep(120);
    const quint64 elapsed = Platform::tickCount64() - before;
    // The upper bound leaves room for a loaded machine yet catches a wrong unit: microseconds
    // would give at least 120000.
    QVERIFY2(elapsed >= 120 && elapsed < 5000, qPrintable(QString::number(elapsed)));
}

BRENNIX_TEST_MAIN_CORE(tst_CpuTimes)
#include "tst_cputimes.moc"
