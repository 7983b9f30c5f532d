// progressWidget: its texts through a run, a worker on another thread that
// fails some items, one the user cancels, and one that outlives its dialog.
#include "support/BrennixTest.h"

#include "widgets/progressWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QThread>

#include <memory>

namespace {

// A client's import or export worker. It reports through signals of its own;
// when paced it takes one item per release of its gate.
class Worker : public QThread
{
    Q_OBJECT
public:
    // The failing set holds item numbers counted from 1, and paced decides whether the gate is
    // used. With 10 items and {3, 7, 8} a full run reports 7 successes and 3 failures.
    Worker(int items, QSet<int> failing, bool paced)
        : m_items(items)
        , m_failing(std::move(failing))
        , m_paced(paced)
    {
    }
    ~Worker() override
    {
        // A QThread must not be destroyed while it runs. The interruption has to come before the
        // wait, or a paced worker with no permits left would never finish. Doing both here keeps
        // the gate and the set alive until run() has returned.
        requestInterruption();
        wait();
    }
    void release(int items) { m_gate.release(items); }

    // Wires the worker to a dialog the way a client does.
    void attach(progressWidget* dialog)
    {
        // The worker emits from its own thread while the dialog lives in the test's, so these
        // calls are queued and take effect when the test's event loop runs.
        connect(this, &Worker::range, dialog, &progressWidget::setprogressrange);
        connect(this, &Worker::progress, dialog, &progressWidget::setValue);
        connect(this, &Worker::counts, dialog, &progressWidget::setSuccessAndFail);
        connect(this, &Worker::done, dialog, &progressWidget::end);
        // The Worker object belongs to the thread that created it, so this runs right where the
        // dialog emits. That matters because run() has no event loop to receive a queued call;
        // requestInterruption() just sets a flag that run() polls.
        connect(dialog, &progressWidget::canceled, this, [this]() { requestInterruption(); });
    }

signals:
    void range(int max);
    void progress(int value);
    void counts(int success, int fail);
    void done();

protected:
    void run() override
    {
        emit range(m_items);
        int success = 0;
        int fail = 0;
        for (int item = 1; item <= m_items; ++item) {
            // The 10 ms timeout lets a worker waiting at the gate notice an interruption. An
            // unpaced worker never touches the gate.
            while (m_paced && !m_gate.tryAcquire(1, 10)) {
                if (isInterruptionRequested())
                    return;
            }
            // This catches an unpaced worker, and a paced one that got its permit just as it was
            // interrupted.
            if (isInterruptionRequested())
                return;
            // The conditional picks the counter itself, so exactly one of the two goes up for each
            // item.
            ++(m_failing.contains(item) ? fail : success);
            emit counts(success, fail);
            emit progress(item);
            // Counted after the signals, so the dialog may show an item before it is included
            // here; tests read the value after wait().
            ++m_done;
        }
        // An interrupted run returns earlier and never reports done, so the dialog does not switch
        // to its finished state.
        emit done();
    }

public:
    QAtomicInt m_done;

private:
    int m_items;
    QSet<int> m_failing;
    bool m_paced;
    QSemaphore m_gate;
};

QString text(progressWidget& dialog, const char* name)
{
    // Labels are tried first, then push buttons; the name must belong to one of the two, since the
    // second lookup is not checked.
    if (auto* label = dialog.findChild<QLabel*>(QLatin1String(name)))
        return label->text();
    return dialog.findChild<QPushButton*>(QLatin1String(name))->text();
}

int bar(progressWidget& dialog)
{
    return dialog.findChild<QProgressBar*>()->value();
}

} // namespace

class tst_ProgressWidget : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void ownSignalsFromAThread();
    void workerWithFailures();
    void cancelReachesWorker_data();
    void cancelReachesWorker();
    void okAfterEndIsNoCancel();
    void workerOutlivesDialog();
};

void tst_ProgressWidget::texts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fail");
    QTest::addColumn<QString>("closing");
    QTest::newRow("export") << 0 << 0 << "K4715_ExportComplete";
    QTest::newRow("import") << 1 << 0 << "K4716_ImportSuccess";
    QTest::newRow("export with failures") << 0 << 2 << "K4715_ExportIncomplete";
    QTest::newRow("import with failures") << 1 << 1 << "K4716_ImportIncomplete";
    // A type that is neither 0 nor 1 leaves the closing text empty.
    QTest::newRow("another type") << 7 << 0 << "";
}

void tst_ProgressWidget::texts()
{
    QFETCH(int, type);
    QFETCH(int, fail);
    QFETCH(QString, closing);
    progressWidget dialog;
    QCOMPARE(dialog.size(), QSize(395, 241));
    QCOMPARE(text(dialog, "label_success"), QStringLiteral("K4712_Success"));
    QCOMPARE(text(dialog, "label_fail"), QStringLiteral("K4711_Fail"));
    QCOMPARE(text(dialog, "pushButton"), QStringLiteral("K4713_Cancel"));
    dialog.setType(type);
    dialog.setprogressrange(10);
    dialog.setValue(10);
    dialog.setSuccessAndFail(10 - fail, fail);
    QCOMPARE(text(dialog, "label_success_2"), QString::number(10 - fail));
    QCOMPARE(text(dialog, "label_fail_2"), QString::number(fail));
    dialog.end();
    QCOMPARE(text(dialog, "label"), closing);
    QCOMPARE(text(dialog, "pushButton"), QStringLiteral("K4714_OK"));
    // 0 starts the next run.
    dialog.setValue(0);
    QCOMPARE(text(dialog, "pushButton"), QStringLiteral("K4713_Cancel"));
}

void tst_ProgressWidget::ownSignalsFromAThread()
{
    progressWidget dialog;
    // Emitting the dialog's own signals from another thread must be enough to update it, with no
    // worker object or extra connections.
    QThread* thread = QThread::create([&dialog]() {
        emit dialog.progressrange(4);
        emit dialog.successandfailupdate(3, 1);
        emit dialog.progressupdate(4);
    });
    thread->start();
    // The waiting macro runs the event loop that delivers the queued calls. The progress value is
    // emitted last, so once the bar shows 4 the range and the counts have arrived too.
    QTRY_COMPARE(bar(dialog), 4);
    QCOMPARE(dialog.findChild<QProgressBar*>()->maximum(), 4);
    QCOMPARE(text(dialog, "label_fail_2"), QStringLiteral("1"));
    thread->wait();
    delete thread;
}

void tst_ProgressWidget::workerWithFailures()
{
    progressWidget dialog;
    dialog.setType(progressWidget::Import);
    Worker worker(10, {3, 7, 8}, false);
    worker.attach(&dialog);
    QSignalSpy canceled(&dialog, &progressWidget::canceled);
    dialog.show();
    worker.start();
    // OK appears through end(), the last call queued by the run, so the checks below see final
    // values.
    QTRY_COMPARE(text(dialog, "pushButton"), QStringLiteral("K4714_OK"));
    QCOMPARE(bar(dialog), 10);
    QCOMPARE(text(dialog, "label_success_2"), QStringLiteral("7"));
    QCOMPARE(text(dialog, "label_fail_2"), QStringLiteral("3"));
    QCOMPARE(text(dialog, "label"), QStringLiteral("K4716_ImportIncomplete"));
    BrennixTest::grabToPng(&dialog, QStringLiteral("progresswidget-failures"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(canceled.count(), 0);
}

void tst_ProgressWidget::cancelReachesWorker_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("title-bar close") << "close";
    QTest::newRow("Escape") << "escape";
}

void tst_ProgressWidget::cancelReachesWorker()
{
    QFETCH(QString, how);
    progressWidget dialog;
    // Of 100 items two are released, which holds the worker at the gate before item 3 while the
    // dialog is cancelled.
    Worker worker(100, {}, true);
    worker.attach(&dialog);
    QSignalSpy canceled(&dialog, &progressWidget::canceled);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    worker.start();
    worker.release(2);
    QTRY_COMPARE(bar(dialog), 2);
    if (how == QLatin1String("button"))
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    else if (how == QLatin1String("close"))
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(canceled.count(), 1);
    // The worker stops at its next item instead of running to the end.
    QVERIFY(worker.wait(30000));
    // Item 3 never got a permit, so the count stays at 2. Reading it after wait() makes sure that
    // item 2 has been counted.
    QCOMPARE(int(worker.m_done), 2);
    QCOMPARE(dialog.result(), 0);
}

void tst_ProgressWidget::okAfterEndIsNoCancel()
{
    progressWidget dialog;
    QSignalSpy canceled(&dialog, &progressWidget::canceled);
    // exec() blocks, so the click is scheduled beforehand and happens once the dialog's event loop
    // is running.
    QTimer::singleShot(0, &dialog, [&dialog]() {
        dialog.end();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    });
    // If the click fails to close the dialog, this ends exec() with -1 after ten seconds, so the
    // test fails instead of hanging.
    QTimer::singleShot(10000, &dialog, [&dialog]() { dialog.done(-1); });
    QCOMPARE(dialog.exec(), 0);
    // A cancelled dialog also has result 0, so the signal is what tells OK from Cancel.
    QCOMPARE(canceled.count(), 0);
    // A new run may be cancelled again.
    dialog.setValue(0);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
    QCOMPARE(canceled.count(), 1);
}

void tst_ProgressWidget::workerOutlivesDialog()
{
    // Created on the heap so that it can be deleted while the worker is still running.
    auto* dialog = new progressWidget;
    Worker worker(5, {2}, true);
    worker.attach(dialog);
    dialog->show();
    worker.start();
    worker.release(1);
    QTRY_COMPARE(bar(*dialog), 1);
    // Destroying the dialog cuts its connections and discards calls still queued for it, so the
    // worker can go on emitting.
    delete dialog;
    // The rest of the run reports to nobody.
    worker.release(4);
    QVERIFY(worker.wait(30000));
    // Both outcomes count as done, so the failing item 2 is among the five.
    QCOMPARE(int(worker.m_done), 5);
    // Gives any call still queued a chance to run, so that a delivery to the deleted dialog would
    // show up in this test.
    QCoreApplication::processEvents();
}

BRENNIX_TEST_MAIN_QAPP(tst_ProgressWidget)
#include "tst_progresswidget.moc"
