// The busy indicator: its mask and spinner over a widget, the worker that
// runs a caller's method and hands the result back once, what happens when
// the object or the widget goes while the worker runs, input blocked while
// busy, and the application waiting for a worker as it quits.
#include "support/BrennixTest.h"

#include "LastWindowCheck.h"
#include "foundation/ChildProcessTest.h"
#include "framework/notices/BusyLoading.h"
#include "framework/notices/VMSWorker.h"
#include "sdk/Gate.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>

using DURID::BusyLoading;

namespace {

// Environment variable that makes main() run quitChild instead of the tests.
const char kChildVariable[] = "BRENNIX_BUSYLOADING_CHILD";

// What a blocked method shares with the test; the method touches nothing else.
struct Run
{
    // Holds the method on the worker thread until the test opens it, so the test decides what
    // happens while the method runs.
    Gate gate;
    // Set after the gate as the method's last access to this struct. Once it is true, the struct
    // may go out of scope.
    std::atomic<bool> done{false};
    // Null until the method has started, so it also serves as the sign that the worker is running.
    std::atomic<QThread*> thread{nullptr};
};

// The object whose methods the worker calls. Its counters are atomic because the worker thread
// writes them and the GUI thread reads them.
class Job : public QObject
{
public:
    explicit Job(int result = 0)
        : m_result(result)
    {
    }
    int answer(void*)
    {
        ranOn = QThread::currentThread();
        ++calls;
        return m_result;
    }
    // Waits at the run's gate; never touches the job itself.
    int blocked(void* arg)
    {
        auto* run = static_cast<Run*>(arg);
        run->thread = QThread::currentThread();
        run->gate.wait();
        run->done = true;
        // A fixed value, independent of m_result, so a delivered 7 can be told from the default
        // result 0.
        return 7;
    }

    std::atomic<QThread*> ranOn{nullptr};
    std::atomic<int> calls{0};

private:
    int m_result;
};

// Turns a method of Job into the type the worker takes. The cast changes only the pointer's type,
// so the result must be paired with an object that really is a Job.
VMSWorker::Method method(int (Job::*member)(void*))
{
    return static_cast<VMSWorker::Method>(member);
}

// Finds the mask as the direct child with a graphics effect that is not the indicator. With a null
// indicator no child is left out, and null is returned if none has an effect.
QWidget* maskOf(QWidget* parent, BusyLoading* indicator)
{
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != indicator && child->graphicsEffect())
            return child;
    }
    return nullptr;
}

} // namespace

// Every test starts with a fresh active form with focus in its first edit. Tests with a worker use
// Job::answer for a method that returns at once, or Job::blocked with a Run to hold it at the gate
// while they stop the indicator or delete objects. Quitting needs an application object of its
// own, so that test runs this program again as a child process.
class tst_BusyLoading : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void needsAParent();
    void coversAndCentresOnItsParent();
    void result_data();
    void result();
    void stoppedEarlyStillDeliversOnce();
    void workerOutlivesObjectOrParent_data();
    void workerOutlivesObjectOrParent();
    void inputBlockedWhileBusy_data();
    void inputBlockedWhileBusy();
    void tickRunsNoPendingEvents();
    void progressShowsTheWholePercent();
    void closingNeverQuits_data();
    void closingNeverQuits();
    void quittingWaitsForTheWorker();
    void grab();

private:
    // Owns the three widgets below, whose pointers are valid only as long as the form exists.
    QWidget* m_form = nullptr;
    QLineEdit* m_edit = nullptr;
    QLineEdit* m_other = nullptr;
    QPushButton* m_button = nullptr;
};

void tst_BusyLoading::init()
{
    m_form = new QWidget;
    m_form->setGeometry(60, 40, 420, 300);
    auto* layout = new QVBoxLayout(m_form);
    m_edit = new QLineEdit(m_form);
    m_other = new QLineEdit(m_form);
    m_button = new QPushButton(QStringLiteral("Refresh"), m_form);
    layout->addWidget(m_edit);
    layout->addWidget(m_other);
    layout->addWidget(m_button);
    m_form->show();
    QApplication::setActiveWindow(m_form);
    // Focus and shortcuts work only in the active window, so the input tests depend on this.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

void tst_BusyLoading::cleanup()
{
    // A test that deleted the form itself has left a null pointer here, for which delete does
    // nothing.
    delete m_form;
    m_form = nullptr;
}

void tst_BusyLoading::needsAParent()
{
    Job job(7);
    QCOMPARE(BusyLoading::animate(nullptr), nullptr);
    QCOMPARE(BusyLoading::animate(nullptr, &job, method(&Job::answer), nullptr), nullptr);
}

void tst_BusyLoading::coversAndCentresOnItsParent()
{
    QPointer<BusyLoading> busy = BusyLoading::animate(m_form);
    QVERIFY(busy->isVisible());
    QWidget* mask = maskOf(m_form, busy);
    QVERIFY(mask && mask->isVisible());
    QVERIFY(!busy->size().isEmpty());
    // The spinner lies over the mask, the mask over the form's own widgets.
    QCOMPARE(m_form->childAt(busy->geometry().center()), mask);
    // childAt passes over widgets that are transparent for mouse events, which is how the mask can
    // be the answer even at the spinner's centre.
    QCOMPARE(m_form->childAt(m_button->geometry().center()), mask);

    m_form->resize(801, 603);
    QCOMPARE(mask->geometry(), QRect(0, 0, 801, 603));
    // Each half is rounded down by itself: a spinner of 100 by 100 belongs at 400 - 50 = 350 and
    // 301 - 50 = 251.
    QCOMPARE(busy->pos(), QPoint(801 / 2 - busy->width() / 2, 603 / 2 - busy->height() / 2));

    busy->stop();
    QVERIFY(!busy->isVisible());
    // stop() hides the indicator at once, but the object may go later, when events are processed.
    QTRY_VERIFY(busy.isNull());
    QCOMPARE(maskOf(m_form, nullptr), nullptr);
}

void tst_BusyLoading::result_data()
{
    QTest::addColumn<bool>("withObject");
    QTest::addColumn<bool>("withMethod");
    QTest::addColumn<int>("methodResult");
    QTest::addColumn<int>("expected");
    QTest::newRow("returns 7") << true << true << 7 << 7;
    QTest::newRow("returns 0") << true << true << 0 << 0;
    QTest::newRow("returns -5") << true << true << -5 << -5;
    // Nothing ran: a failure, never the 0 of success.
    QTest::newRow("no object") << false << true << 7 << -1;
    QTest::newRow("no method") << true << false << 7 << -1;
}

void tst_BusyLoading::result()
{
    QFETCH(bool, withObject);
    QFETCH(bool, withMethod);
    QFETCH(int, methodResult);
    QFETCH(int, expected);
    Job job(methodResult);
    QPointer<BusyLoading> busy = BusyLoading::animate(m_form, withObject ? &job : nullptr,
                                                      withMethod ? method(&Job::answer) : nullptr, nullptr);
    QVERIFY(busy);
    QPointer<QWidget> mask = maskOf(m_form, busy);
    QList<int> results;
    bool spinnerGone = false;
    QThread* deliveredOn = nullptr;
    // Connected only after animate() has returned. The result must therefore arrive through the
    // event loop, even when there is nothing to run, or it would be missed here.
    connect(busy.data(), &BusyLoading::returned, this, [&](int rcode) {
        results.append(rcode);
        // Looked at inside the handler: spinner and mask must be hidden by the time the result is
        // handed out, not some time after.
        spinnerGone = !busy->isVisible() && (!mask || !mask->isVisible());
        deliveredOn = QThread::currentThread();
    });
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results.first(), expected);
    QVERIFY(spinnerGone);
    QCOMPARE(deliveredOn, QThread::currentThread());
    QCOMPARE(job.calls.load(), withObject && withMethod ? 1 : 0);
    if (job.calls > 0) {
        QVERIFY(job.ranOn != nullptr);
        QVERIFY(job.ranOn != QThread::currentThread());
    }
    QTRY_VERIFY(busy.isNull());
    QVERIFY(mask.isNull());
    // Checked again after the indicator is gone, to catch a second delivery.
    QCOMPARE(results.size(), 1);
}

void tst_BusyLoading::stoppedEarlyStillDeliversOnce()
{
    Job job;
    Run run;
    QPointer<BusyLoading> busy = BusyLoading::animate(m_form, &job, method(&Job::blocked), &run);
    QSignalSpy returned(busy.data(), &BusyLoading::returned);
    // The method is still held at the gate, so this stops the display but not the work.
    busy->stop();
    QVERIFY(!busy->isVisible());
    QCoreApplication::processEvents();
    // Hidden but not deleted: the indicator still has to emit the result of the running method.
    QVERIFY(busy);
    run.gate.open();
    QTRY_COMPARE(returned.count(), 1);
    QCOMPARE(returned.first().first().toInt(), 7);
    QTRY_VERIFY(busy.isNull());
    QCOMPARE(returned.count(), 1);
}

void tst_BusyLoading::workerOutlivesObjectOrParent_data()
{
    QTest::addColumn<bool>("deleteObject");
    QTest::addColumn<bool>("deleteParent");
    QTest::newRow("object deleted") << true << false;
    QTest::newRow("parent deleted") << false << true;
    QTest::newRow("both deleted") << true << true;
}

void tst_BusyLoading::workerOutlivesObjectOrParent()
{
    QFETCH(bool, deleteObject);
    QFETCH(bool, deleteParent);
    auto* job = new Job;
    Run run;
    BusyLoading* busy = BusyLoading::animate(m_form, job, method(&Job::blocked), &run);
    QSignalSpy returned(busy, &BusyLoading::returned);
    // Waits until the method is really running. Deleting earlier could hit a worker that has not
    // started, which is a different case.
    QTRY_VERIFY(run.thread != nullptr);
    // Taken while the gate holds the method, so the thread object still exists. The pointer turns
    // null when the thread is deleted.
    QPointer<QThread> worker = run.thread.load();
    if (deleteObject)
        delete job;
    if (deleteParent) {
        delete m_form;
        // Keeps cleanup() from deleting the form a second time.
        m_form = nullptr;
    }
    run.gate.open();
    // run lives on this function's stack, so the test must not return before the method has
    // finished with it.
    QTRY_VERIFY(run.done);
    // The thread is gone once the GUI thread has had the worker's signals.
    QTRY_VERIFY(worker.isNull());
    // The indicator goes with the form and then nothing is left to emit. Losing just the object
    // does not suppress the result, since the method had already started.
    QCOMPARE(returned.count(), deleteParent ? 0 : 1);
    if (!deleteObject)
        delete job;
}

enum Input { Letters, Return, Tab, Shortcut, Click };
// Lets the enum travel through the test table as a QVariant.
Q_DECLARE_METATYPE(Input)

void tst_BusyLoading::inputBlockedWhileBusy_data()
{
    QTest::addColumn<Input>("input");
    QTest::newRow("letters") << Letters;
    QTest::newRow("return") << Return;
    QTest::newRow("tab") << Tab;
    QTest::newRow("shortcut") << Shortcut;
    QTest::newRow("click") << Click;
}

void tst_BusyLoading::inputBlockedWhileBusy()
{
    QFETCH(Input, input);
    auto* action = new QAction(m_form);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_form->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    QSignalSpy returnPressed(m_edit, &QLineEdit::returnPressed);
    QSignalSpy clicked(m_button, &QPushButton::clicked);
    // Input goes to the window, not to a widget, so it takes the normal way through focus,
    // shortcuts and the widget under the mouse. Sent straight to a widget it would bypass the
    // mask.
    QWindow* window = m_form->windowHandle();
    const auto send = [&]() {
        switch (input) {
        case Letters:
            QTest::keyClick(window, Qt::Key_A);
            QTest::keyClick(window, Qt::Key_B);
            break;
        case Return:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case Tab:
            QTest::keyClick(window, Qt::Key_Tab);
            break;
        case Shortcut:
            QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
            break;
        case Click:
            // The button is a direct child of the form, so its geometry is already in window
            // coordinates.
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, m_button->geometry().center());
            break;
        }
    };
    // Adds up the traces of all five kinds of input, so one number serves every row. A Tab that
    // gets through gives 0 + 0 + 1 + 0 + 0 = 1, and 0 means that nothing did.
    const auto effects = [&]() {
        return int(!m_edit->text().isEmpty()) + returnPressed.count() + int(m_other->hasFocus()) + triggered.count()
               + clicked.count();
    };

    QPointer<BusyLoading> busy = BusyLoading::animate(m_form);
    send();
    QCoreApplication::processEvents();
    QCOMPARE(effects(), 0);

    busy->stop();
    QTRY_VERIFY(busy.isNull());
    // The focus is back where it was, and the same input works again.
    QTRY_VERIFY(m_edit->hasFocus());
    // Shows that the input has an effect when nothing is busy; without it the 0 above could come
    // from input that never arrives.
    send();
    QTRY_VERIFY(effects() > 0);
}

void tst_BusyLoading::tickRunsNoPendingEvents()
{
    QPointer<BusyLoading> busy = BusyLoading::animate(m_form);
    bool ran = false;
    QMetaObject::invokeMethod(this, [&ran]() { ran = true; }, Qt::QueuedConnection);
    // Called directly while the queued call is pending. Were events processed inside the tick, ran
    // would already be true on the next line.
    busy->updateAnimation();
    QVERIFY(!ran);
    // The queued call does run once the event loop turns, so the check before was not empty.
    QTRY_VERIFY(ran);
    busy->stop();
}

void tst_BusyLoading::progressShowsTheWholePercent()
{
    BusyLoading* busy = BusyLoading::animate(m_form);
    // No event loop runs between these pictures, so no timer turns the spinner and differences
    // come from the progress text alone.
    const auto picture = [busy](double percent) {
        busy->percent(percent);
        return busy->grab().toImage();
    };
    const QImage plain = picture(42.9);
    busy->EnableProgress(true);
    const QImage fortyTwo = picture(42.9);
    QVERIFY(fortyTwo != plain);
    // The fraction is cut off, not rounded: 42.9 looks like 42.0, where rounding would show 43.
    QCOMPARE(picture(42.0), fortyTwo);
    QVERIFY(picture(43.0) != fortyTwo);
    busy->EnableProgress(false);
    // With progress switched off the percentage has no influence on the picture, so 43.0 looks
    // like the first picture at 42.9.
    QCOMPARE(picture(43.0), plain);
    busy->stop();
}

void tst_BusyLoading::closingNeverQuits_data()
{
    QTest::addColumn<bool>("mask");
    QTest::newRow("indicator") << false;
    QTest::newRow("mask") << true;
}

void tst_BusyLoading::closingNeverQuits()
{
    QFETCH(bool, mask);
    // A page the user cannot see (tray only) finishing its query, no other window.
    m_form->hide();
    QPointer<BusyLoading> busy = BusyLoading::animate(m_form);
    QPointer<QWidget> cover = maskOf(m_form, busy);
    // The close has to happen inside exec(), since that is where closing the last window could end
    // the application.
    QCOMPARE(LastWindowCheck::lastWindowClosedDuring([&]() {
                 if (mask)
                     cover->close();
                 else
                     busy->close();
             }),
             0);
    // Closing may have removed the indicator already; if not, it is stopped here so that it goes.
    if (busy)
        busy->stop();
    QTRY_VERIFY(busy.isNull());
}

void tst_BusyLoading::quittingWaitsForTheWorker()
{
    // Starts this same executable again; the variable leads its main() into quitChild.
    const ChildProcessTest::Result child =
        ChildProcessTest::run(QCoreApplication::applicationFilePath(), kChildVariable, QStringLiteral("quit"));
    // Destroying a QThread that still runs aborts the process, which would show up here as a
    // crash.
    QCOMPARE(child.status, QProcess::NormalExit);
    QVERIFY2(child.code == 0, child.errors.constData());
    QVERIFY(!child.errors.contains("QThread: Destroyed while thread is still running"));
}

void tst_BusyLoading::grab()
{
    BusyLoading* busy = BusyLoading::animate(m_form);
    busy->EnableProgress(true);
    busy->percent(64.5);
    QVERIFY(!BrennixTest::grabToPng(m_form, QStringLiteral("busyloading")).isEmpty());
    busy->stop();
}

// The child: a method still running as the application object goes. The
// application must wait for it, so the method has finished by the time
// the application is gone.
static int quitChild(int argc, char** argv)
{
    // Declared outside the block so that it outlives the application object: the method may still
    // write to it during the destructors, and done is read after them.
    Run run;
    {
        QApplication app(argc, argv);
        QWidget page;
        Job job;
        BusyLoading::animate(&page, &job, method(&Job::blocked), &run);
        // Spins without an event loop until the method has started, so that there is a running
        // worker to wait for.
        while (!run.thread)
            QThread::yieldCurrentThread();
        // Opened right before the block ends. Job, page and application are then destroyed in that
        // order, possibly while the method is still finishing.
        run.gate.open();
    }
    // 3 tells the parent process that the application was gone before the method had finished.
    return run.done ? 0 : 3;
}

int main(int argc, char** argv)
{
    // Decided before any application object is made, because a process can have only one and the
    // child creates and destroys its own.
    if (qEnvironmentVariableIsSet(kChildVariable))
        return quitChild(argc, argv);
    int exitCode = 0;
    if (BrennixTest::stage(argc, argv, &exitCode))
        return exitCode;
    DURID::Applicatioin app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_BusyLoading test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_busyloading.moc"
