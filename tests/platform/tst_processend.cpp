// Finding and ending programs by executable, on copies of harmless programs
// started here under unique paths: a well-behaved one leaves on SIGTERM, one
// that ignores it is killed after the bounded wait.
#include "support/BrennixTest.h"

#include "platform/ProcessEnd.h"
#include "platform/ProcessScan.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

// QTest runs the private slots in declaration order, so the scan test sees a system where no copy
// has been started yet. The tests share only the two paths set in initTestCase; each starts its
// own children and waits for them to finish before it returns.
class tst_ProcessEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scanFindsOnlyExactExecutable();
    void endsOnTerm();
    void killsWhenTermIgnored();
    void leavesOtherExecutableAlone();

private:
    QTemporaryDir m_dir;
    QString m_sleep;
    QString m_shell;
};

void tst_ProcessEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString tag = QString::number(QCoreApplication::applicationPid());
    m_sleep = m_dir.path() + QStringLiteral("/brennix-sleep-") + tag;
    m_shell = m_dir.path() + QStringLiteral("/brennix-sh-") + tag;
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), m_sleep));
    QVERIFY(QFile::copy(QStringLiteral("/bin/sh"), m_shell));
}

void tst_ProcessEnd::cleanupTestCase()
{
    // A failed QVERIFY returns from its test at once and can skip the code that ends the children,
    // so whatever still runs from the copies is ended here.
    for (const QString& program : {m_sleep, m_shell}) {
        for (qint64 pid : Platform::processesRunning(program))
            Platform::endProcess(pid, Platform::canonicalExecutable(program), 100, 1000);
    }
}

void tst_ProcessEnd::scanFindsOnlyExactExecutable()
{
    QCOMPARE(Platform::processesRunning(m_sleep), QList<qint64>());
    QProcess first;
    QProcess second;
    first.start(m_sleep, {QStringLiteral("60")});
    second.start(m_sleep, {QStringLiteral("60")});
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    QList<qint64> expected{first.processId(), second.processId()};
    // The lists are compared element by element and the scan is expected in ascending order. Start
    // order is no substitute, since process ids can wrap round.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(Platform::processesRunning(m_sleep), expected);
    QCOMPARE(Platform::processExecutable(first.processId()), m_sleep);
    // Upper-casing changes the whole path, so a scan that ignored case would return both running
    // processes here.
    QCOMPARE(Platform::processesRunning(m_sleep.toUpper()), QList<qint64>());
    QCOMPARE(Platform::processesRunning(m_dir.path() + QStringLiteral("/missing")), QList<qint64>());
    for (qint64 pid : expected)
        QVERIFY(Platform::endProcess(pid, m_sleep));
    // The programs are children of this test, so QProcess still has to collect their exit after
    // endProcess has reported success.
    QVERIFY(first.waitForFinished(5000) && second.waitForFinished(5000));
}

void tst_ProcessEnd::endsOnTerm()
{
    QProcess sleeper;
    sleeper.start(m_sleep, {QStringLiteral("60")});
    QVERIFY(sleeper.waitForStarted());
    QVERIFY(Platform::endProcess(sleeper.processId(), m_sleep, 5000, 1000));
    QVERIFY(sleeper.waitForFinished(5000));
    // Ended by the request, not by the kill that follows when it is ignored.
    QCOMPARE(sleeper.exitStatus(), QProcess::CrashExit);
    // QProcess reports death by any signal as CrashExit and gives the signal number as exit code.
    // Only this line tells SIGTERM (15) from SIGKILL (9).
    QCOMPARE(sleeper.exitCode(), int(SIGTERM));
}

void tst_ProcessEnd::killsWhenTermIgnored()
{
    QProcess stubborn;
    // The empty trap makes the shell ignore SIGTERM, and "ready" is printed only after that. The
    // loop then blocks in the built-in read on the open input pipe; at end of input, sleep 1 keeps
    // it from spinning.
    stubborn.start(m_shell, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; while :; do read x || sleep 1; done")});
    // Waiting for the output, not just for the start, matters: a SIGTERM that arrived before the
    // trap was set would end the shell and the SIGKILL check below would fail.
    QVERIFY(stubborn.waitForReadyRead(5000));
    const qint64 pid = stubborn.processId();
    QVERIFY(Platform::endProcess(pid, m_shell, 300, 2000));
    QVERIFY(stubborn.waitForFinished(5000));
    QCOMPARE(stubborn.exitStatus(), QProcess::CrashExit);
    QCOMPARE(stubborn.exitCode(), int(SIGKILL));
}

void tst_ProcessEnd::leavesOtherExecutableAlone()
{
    QProcess sleeper;
    sleeper.start(m_sleep, {QStringLiteral("60")});
    QVERIFY(sleeper.waitForStarted());
    // The id now runs another executable than the one asked for.
    QVERIFY(!Platform::endProcess(sleeper.processId(), m_shell, 100, 100));
    // A false result alone could also mean that a signal was sent and the wait ran out, so the
    // process must be seen alive.
    QVERIFY(Platform::processAlive(sleeper.processId()));
    // The same id with the matching path is accepted, which shows that the refusal above came from
    // the path and not from the id.
    QVERIFY(Platform::endProcess(sleeper.processId(), m_sleep));
    QVERIFY(sleeper.waitForFinished(5000));
    // Id 0 must be refused: to kill() it means the caller's whole process group, which would
    // include this test.
    QVERIFY(!Platform::endProcess(0, m_sleep));
}

BRENNIX_TEST_MAIN_CORE(tst_ProcessEnd)
#include "tst_processend.moc"
