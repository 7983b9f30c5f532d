/*
 * Checks how FrameLessDialog ends, where it appears, how it masks a main window, and how it copes
 * with nested loops and with being deleted while it runs. As a modal exec blocks, a test first
 * queues its action with soon; the action runs inside the dialog's loop, stores what it sees in
 * locals and ends the dialog, and the checks follow once exec has returned. A Watchdog created
 * before exec rejects the dialogs if the loop goes on too long. Tests that need a main window put
 * a MainWindowMask on a plain widget, mostly through showMainWindow.
 */
#include "support/BrennixTest.h"

#include "framework/FrameLessDialog.h"
#include "framework/FrameLessTitleBar.h"
#include "framework/MainWindowMask.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

using DURID::FrameLessDialog;
using DURID::MainWindowMask;

namespace {

// Counts the cancel hook and can act from inside its own show.
class Dialog : public FrameLessDialog
{
public:
    explicit Dialog(QWidget* parent = nullptr)
        : FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    {
        // The fixed size gives the placement tests known numbers: half of it, 100 by 50, is what
        // centredOnTheMainWindow subtracts.
        resize(200, 100);
    }
    // Counts and then forwards, so the dialog still behaves as usual.
    // rejectAllClosesNestedDialogsInOrder relies on the count to show that rejecting all dialogs
    // does not go through this hook.
    void OnCancel() override
    {
        ++cancelCalls;
        FrameLessDialog::OnCancel();
    }
    int cancelCalls = 0;
    std::function<void(Dialog*)> onShow;

protected:
    void showEvent(QShowEvent* event) override
    {
        // The base class handles the event first, so onShow acts on a dialog that has done its own
        // show work, yet still before the show call has returned.
        FrameLessDialog::showEvent(event);
        if (onShow)
            onShow(this);
    }
};

// Ends every dialog loop if a test hangs, and says so.
class Watchdog
{
public:
    explicit Watchdog(int ms = 5000)
    {
        m_timer.setSingleShot(true);
        // Capturing this is fine because the timer is a member: destroying the Watchdog destroys
        // the timer and its connection, so a test that ends in time leaves nothing behind to fire.
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            fired = true;
            FrameLessDialog::RejectAllDialog();
        });
        m_timer.start(ms);
    }
    // A forced rejection makes exec return 0, just like a genuine one. Tests that expect 0 need
    // this flag to tell the two apart.
    bool fired = false;

private:
    QTimer m_timer;
};

// Runs action once the current loop spins.
void soon(std::function<void()> action)
{
    // The context is the application, not a dialog, so deleting a dialog does not cancel the
    // action. Actions capture the test's locals by reference, which holds because exec keeps the
    // test function on the stack meanwhile.
    QTimer::singleShot(0, qApp, std::move(action));
}

// A plain widget standing in for the main window, shown at geometry.
MainWindowMask* showMainWindow(QWidget& main, const QRect& geometry)
{
    auto* mask = new MainWindowMask(&main);
    main.setGeometry(geometry);
    main.show();
    // QVERIFY cannot be used here, as it returns without a value and this function has to return
    // the mask. A window that is not exposed therefore just leaves a warning in the log.
    if (!QTest::qWaitForWindowExposed(&main))
        qWarning("the main window was not exposed");
    return mask;
}

QPushButton* child(QWidget* dialog, const char* name)
{
    // The search is recursive and starts at the given widget, so passing the title bar limits it
    // to the buttons in there. It gives null when the name is not found.
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class tst_FrameLessDialog : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void execResults_data();
    void execResults();
    void altF4AndSystemCloseRefused();
    void closeFromCodeEndsTheLoop();
    void nonModalInsideTheMainWindow();
    void nonModalWithoutMainWindowKeepsParent();
    void centredOnTheMainWindow();
    void centredOnTheScreenWithoutMainWindow();
    void centredWithTheSizeItIsShownWith();
    void masksTheMainWindowWhileRunning();
    void nestedExecRefused();
    void rejectAllClosesNestedDialogsInOrder();
    void rejectAllSurvivesADialogDeletedOnTheWay();
    void deletedDuringItsOwnLoop();
    void parentDeletedDuringTheLoop();
    void acceptOrRejectDuringShow_data();
    void acceptOrRejectDuringShow();
    void defaultButtons_data();
    void defaultButtons();
    void buttonTextAndState();
    void listFollowsLifetime();
};

void tst_FrameLessDialog::construction()
{
    Dialog dialog;
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // Items 0, 1 and 2 are the title bar, the client and the button bar. The bar's pointer is kept
    // so that the end of the test can tell that changing the client leaves the same bar in last
    // place.
    QCOMPARE(dialog.layout()->count(), 3);
    QWidget* bar = dialog.layout()->itemAt(2)->widget();
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    QCOMPARE(child(&dialog, "btnCancel")->property("uitype").toString(), QStringLiteral("NagaitveButton"));
    QVERIFY(child(&dialog, "btnConfirm")->autoDefault());

    // Without a client the layout holds the title bar, a fresh client and the bar.
    dialog.SetMainWidget(nullptr, true);
    QWidget* client = dialog.GetMainWidget();
    QCOMPARE(dialog.layout()->count(), 3);
    QCOMPARE(dialog.layout()->itemAt(0)->widget(), dialog.GetTitleBar());
    QCOMPARE(dialog.layout()->itemAt(1)->widget(), client);
    QCOMPARE(dialog.layout()->itemAt(2)->widget(), bar);
}

void tst_FrameLessDialog::execResults_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");

    // The results are normalised: done(7) is expected to give 1, not 7. The value also serves as
    // the expected number of accepted signals in execResults.
    const QList<QPair<QString, int>> actions = {
        {QStringLiteral("Return"), 1},       {QStringLiteral("keypad Enter"), 1},
        {QStringLiteral("Escape"), 0},       {QStringLiteral("title-bar close"), 0},
        {QStringLiteral("done(7)"), 1},      {QStringLiteral("done(0)"), 0},
        {QStringLiteral("confirm button"), 1}, {QStringLiteral("cancel button"), 0},
        {QStringLiteral("accept"), 1},       {QStringLiteral("accept, then close"), 1},
    };
    // Mode 1 is application modal and mode 2 window modal. With ten actions that makes 20 rows.
    for (int mode : {1, 2}) {
        for (const auto& action : actions)
            QTest::addRow("mode %d, %s", mode, qPrintable(action.first)) << mode << action.first << action.second;
    }
}

void tst_FrameLessDialog::execResults()
{
    QFETCH(int, mode);
    QFETCH(QString, action);
    QFETCH(int, result);

    Dialog dialog;
    // 3 is confirm (1) plus cancel (2), so both buttons are up for the rows that click them.
    dialog.SetDefaultButton(3);
    QSignalSpy accepted(&dialog, &FrameLessDialog::accepted);
    QSignalSpy rejected(&dialog, &FrameLessDialog::rejected);
    Watchdog watchdog;
    bool wasModal = false;
    soon([&]() {
        // Has to be read before the action, which ends the dialog and hides it.
        wasModal = dialog.isVisible()
                   && dialog.windowModality() == (mode == 1 ? Qt::ApplicationModal : Qt::WindowModal);
        if (action == QLatin1String("Return"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (action == QLatin1String("keypad Enter"))
            QTest::keyClick(&dialog, Qt::Key_Enter, Qt::KeypadModifier);
        else if (action == QLatin1String("Escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == QLatin1String("title-bar close"))
            child(dialog.GetTitleBar(), "closebutton")->click();
        else if (action == QLatin1String("done(7)"))
            dialog.done(7);
        else if (action == QLatin1String("done(0)"))
            dialog.done(0);
        else if (action == QLatin1String("confirm button"))
            child(&dialog, "btnConfirm")->click();
        else if (action == QLatin1String("cancel button"))
            child(&dialog, "btnCancel")->click();
        else if (action == QLatin1String("accept"))
            dialog.accept();
        else if (action == QLatin1String("accept, then close")) {
            // The loop has not returned yet when the close button is clicked. The first ending
            // must win, so the result stays 1.
            dialog.accept();
            child(dialog.GetTitleBar(), "closebutton")->click();
        }
    });
    QCOMPARE(dialog.exec(mode), result);
    QVERIFY(!watchdog.fired);
    QVERIFY(wasModal);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.getErrorCode(), result);
    QCOMPARE(accepted.count(), result);
    // Closing from the title bar gives 0 without a rejected signal: "title-bar close" contains
    // none of the three texts, so a count of zero is expected. The comparison with 0 leaves open
    // how often the signal comes in the other cases.
    QCOMPARE(rejected.count() > 0, action.contains(QLatin1String("Escape")) || action.contains(QLatin1String("done(0)"))
                                       || action.contains(QLatin1String("cancel")));
}

void tst_FrameLessDialog::altF4AndSystemCloseRefused()
{
    Dialog dialog;
    Watchdog watchdog;
    bool visibleAfterAltF4 = false;
    bool visibleAfterSystemClose = false;
    soon([&]() {
        QTest::keyClick(&dialog, Qt::Key_F4, Qt::AltModifier);
        visibleAfterAltF4 = dialog.isVisible();
        QCloseEvent close;
        // As the window system sends it (sendEvent would clear the flag).
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(&dialog, &close);
        // A QCloseEvent starts out accepted, so finding it not accepted shows that the dialog
        // itself refused it.
        visibleAfterSystemClose = dialog.isVisible() && !close.isAccepted();
        dialog.accept();
    });
    QCOMPARE(dialog.exec(1), 1);
    QVERIFY(!watchdog.fired);
    QVERIFY(visibleAfterAltF4);
    QVERIFY(visibleAfterSystemClose);
}

void tst_FrameLessDialog::closeFromCodeEndsTheLoop()
{
    Dialog dialog;
    Watchdog watchdog;
    // Unlike the close in altF4AndSystemCloseRefused, this one is not spontaneous, so the dialog
    // must let it through and end its loop with 0.
    soon([&]() { QVERIFY(dialog.close()); });
    QCOMPARE(dialog.exec(2), 0);
    QVERIFY(!watchdog.fired);
    QVERIFY(!dialog.isVisible());
}

void tst_FrameLessDialog::nonModalInsideTheMainWindow()
{
    QWidget main;
    auto* mask = showMainWindow(main, QRect(40, 40, 600, 400));
    QWidget page(&main);
    Dialog dialog(&page);
    dialog.move(10, 20);

    // Mode 0 shows the dialog and returns -1 at once. No loop runs, so neither soon nor a Watchdog
    // is needed.
    QCOMPARE(dialog.exec(0), -1);
    // The dialog was created on page but is moved up to the main window, where it becomes an
    // ordinary child. It keeps the position set before exec instead of being centred.
    QCOMPARE(dialog.parentWidget(), &main);
    QVERIFY(!dialog.isWindow());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QCOMPARE(dialog.pos(), QPoint(10, 20));
    // A child inside the window does not lay the mask over itself.
    QVERIFY(!mask->IsMasked());
}

void tst_FrameLessDialog::nonModalWithoutMainWindowKeepsParent()
{
    QWidget owner;
    Dialog dialog(&owner);
    // No mask exists on owner here, so the dialog keeps both its parent and its place as a
    // separate window.
    QCOMPARE(dialog.exec(0), -1);
    QCOMPARE(dialog.parentWidget(), &owner);
    QVERIFY(dialog.isWindow());
    QVERIFY(dialog.isVisible());
}

void tst_FrameLessDialog::centredOnTheMainWindow()
{
    QWidget main;
    showMainWindow(main, QRect(100, 50, 500, 400));
    Dialog dialog(&main);
    Watchdog watchdog;
    QPoint shownAt;
    soon([&]() {
        shownAt = dialog.pos();
        dialog.reject();
    });
    QCOMPARE(dialog.exec(2), 0);
    // The middle of the 500 by 400 window is (250, 200); less half the dialog that leaves an
    // offset of (150, 150). The origin is asked from the window, since the window system may not
    // have put it at (100, 50).
    QCOMPARE(shownAt, main.mapToGlobal(QPoint(0, 0)) + QPoint(250 - 100, 200 - 50));
}

void tst_FrameLessDialog::centredOnTheScreenWithoutMainWindow()
{
    QWidget owner;
    Dialog dialog(&owner);
    // Odd sizes pin down the rounding: on a screen 1000 wide, (1000 - 201) / 2 gives 399, not 400.
    dialog.resize(201, 101);
    Watchdog watchdog;
    QPoint shownAt;
    soon([&]() {
        shownAt = dialog.pos();
        dialog.reject();
    });
    QCOMPARE(dialog.exec(1), 0);
    const QRect screen = owner.screen()->geometry();
    QCOMPARE(shownAt, QPoint(screen.left() + (screen.width() - 201) / 2, screen.top() + (screen.height() - 101) / 2));
}

void tst_FrameLessDialog::centredWithTheSizeItIsShownWith()
{
    QWidget main;
    showMainWindow(main, QRect(100, 50, 700, 500));
    // Never resized: Qt gives it its size only when it shows it.
    FrameLessDialog dialog(&main);
    // The size comes from the layout through this client, so a dialog centred with the size it had
    // before being shown would end up off the middle.
    dialog.GetMainWidget()->setFixedSize(150, 60);
    Watchdog watchdog;
    QRect shown;
    soon([&]() {
        shown = dialog.geometry();
        dialog.reject();
    });
    QCOMPARE(dialog.exec(1), 0);
    const QPoint centre = main.mapToGlobal(QPoint(350, 250));
    // One pixel is allowed because QRect::center rounds down: a width of 150 running from 275 to
    // 424 has its centre at 349, although it lies evenly around 350.
    QVERIFY2(qAbs(shown.center().x() - centre.x()) <= 1 && qAbs(shown.center().y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("shown at %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width())
                            .arg(shown.height())));
}

void tst_FrameLessDialog::masksTheMainWindowWhileRunning()
{
    QWidget main;
    auto* mask = showMainWindow(main, QRect(40, 40, 600, 400));
    Dialog dialog(&main);
    Watchdog watchdog;
    bool maskedInside = false;
    soon([&]() {
        // Asking for the masking form as well makes sure the mask is up for this dialog and not
        // for some other reason.
        maskedInside = mask->IsMasked() && mask->maskingForm() == &dialog;
        dialog.accept();
    });
    QCOMPARE(dialog.exec(1), 1);
    QVERIFY(maskedInside);
    QVERIFY(!mask->IsMasked());
}

void tst_FrameLessDialog::nestedExecRefused()
{
    Dialog dialog;
    Watchdog watchdog;
    int nested = 0;
    bool stillShown = false;
    soon([&]() {
        // A second exec on a running dialog must return -1 at once and leave the outer run alone,
        // which is why the dialog is still visible and can be accepted with 1 afterwards.
        nested = dialog.exec(1);
        stillShown = dialog.isVisible();
        dialog.accept();
    });
    QCOMPARE(dialog.exec(1), 1);
    QVERIFY(!watchdog.fired);
    QCOMPARE(nested, -1);
    QVERIFY(stillShown);
}

void tst_FrameLessDialog::rejectAllClosesNestedDialogsInOrder()
{
    Dialog first;
    Dialog second;
    Dialog third;
    QList<FrameLessDialog*> order;
    // d is captured by value because it changes with each turn of the loop, while order must be
    // the shared list.
    for (Dialog* d : {&first, &second, &third})
        connect(d, &FrameLessDialog::rejected, this, [&order, d]() { order.append(d); });
    Watchdog watchdog;
    int secondResult = -2;
    int thirdResult = -2;
    // Each action queues the next one before it blocks in exec, so the loops stack up: first runs
    // second, second runs third, and third's loop calls RejectAllDialog. The exec calls then
    // return from the inside out, although the rejections are reported from first to third.
    soon([&]() {
        soon([&]() {
            soon([&]() { FrameLessDialog::RejectAllDialog(); });
            thirdResult = third.exec(1);
        });
        secondResult = second.exec(2);
    });
    const int firstResult = first.exec(1);
    QVERIFY(!watchdog.fired);
    QCOMPARE(firstResult, 0);
    QCOMPARE(secondResult, 0);
    QCOMPARE(thirdResult, 0);
    QCOMPARE(order, (QList<FrameLessDialog*>{&first, &second, &third}));
    QCOMPARE(first.cancelCalls + second.cancelCalls + third.cancelCalls, 0);
    QVERIFY(!first.isVisible() && !second.isVisible() && !third.isVisible());
}

void tst_FrameLessDialog::rejectAllSurvivesADialogDeletedOnTheWay()
{
    Dialog first;
    auto* second = new Dialog;
    QPointer<Dialog> secondGuard(second);
    Dialog third;
    // Deletes the second dialog while RejectAllDialog is still at work on the first. The call must
    // neither touch the deleted one nor stop before the third. The guard turns a repeated signal
    // into a harmless delete of null.
    connect(&first, &FrameLessDialog::rejected, this, [&]() { delete secondGuard.data(); });
    QSignalSpy thirdRejected(&third, &FrameLessDialog::rejected);
    first.show();
    second->show();
    third.show();
    FrameLessDialog::RejectAllDialog();
    QVERIFY(secondGuard.isNull());
    QCOMPARE(thirdRejected.count(), 1);
    QVERIFY(!third.isVisible());
}

void tst_FrameLessDialog::deletedDuringItsOwnLoop()
{
    auto* dialog = new Dialog;
    QPointer<Dialog> guard(dialog);
    Watchdog watchdog;
    // exec is still on the stack when its dialog goes away. After the loop it has to find that out
    // before using any member, and return 0.
    soon([&]() { delete guard.data(); });
    QCOMPARE(dialog->exec(1), 0);
    QVERIFY(!watchdog.fired);
    QVERIFY(guard.isNull());
}

void tst_FrameLessDialog::parentDeletedDuringTheLoop()
{
    auto* owner = new QWidget;
    new MainWindowMask(owner);
    owner->show();
    auto* dialog = new Dialog(owner);
    QPointer<Dialog> guard(dialog);
    Watchdog watchdog;
    // Deleting a widget deletes its children, so the dialog goes with its owner, and the main
    // window to be unmasked is gone as well when exec resumes.
    soon([&]() { delete owner; });
    QCOMPARE(dialog->exec(2), 0);
    QVERIFY(!watchdog.fired);
    QVERIFY(guard.isNull());
}

void tst_FrameLessDialog::acceptOrRejectDuringShow_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accept") << true;
    QTest::newRow("reject") << false;
}

void tst_FrameLessDialog::acceptOrRejectDuringShow()
{
    QFETCH(bool, accept);
    QWidget main;
    auto* mask = new MainWindowMask(&main);
    main.show();
    Dialog dialog(&main);
    // Runs while exec is still showing the dialog, before there is a loop to quit. exec has to
    // notice that the dialog has already ended, or it would wait in a loop that nothing ends.
    dialog.onShow = [accept](Dialog* d) {
        d->onShow = nullptr;
        if (accept)
            d->accept();
        else
            d->reject();
    };
    Watchdog watchdog(2000);
    QCOMPARE(dialog.exec(1), accept ? 1 : 0);
    QVERIFY(!watchdog.fired);
    QVERIFY(dialog.isHidden());
    // Qt sends the show event before it shows the native window, so a dialog hidden from inside it
    // could still leave that window on screen. isHidden alone would not reveal this. The handle
    // may also not exist.
    QVERIFY(!dialog.windowHandle() || !dialog.windowHandle()->isVisible());
    QVERIFY(!mask->IsMasked());
    // The dialog runs normally afterwards.
    soon([&]() { dialog.accept(); });
    // Running the same dialog again shows that no result is left over: after the reject row
    // returned 0, this must return 1.
    QCOMPARE(dialog.exec(1), 1);
}

void tst_FrameLessDialog::defaultButtons_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("bar");

    QTest::newRow("none") << 0 << false << false << false;
    QTest::newRow("confirm") << 1 << true << false << true;
    QTest::newRow("cancel") << 2 << false << true << true;
    QTest::newRow("both") << 3 << true << true << true;
}

void tst_FrameLessDialog::defaultButtons()
{
    QFETCH(int, mask);
    QFETCH(bool, confirm);
    QFETCH(bool, cancel);
    QFETCH(bool, bar);
    Dialog dialog;
    // Starting with both buttons shown proves that a mask replaces the previous one: 0 has to hide
    // them again, and 1 has to hide cancel.
    dialog.SetDefaultButton(3);
    dialog.SetDefaultButton(mask);
    // The dialog is not shown in this test, so isVisible would be false for its children whatever
    // the mask. isHidden tells whether the button itself was hidden.
    QCOMPARE(!child(&dialog, "btnConfirm")->isHidden(), confirm);
    QCOMPARE(!child(&dialog, "btnCancel")->isHidden(), cancel);
    QCOMPARE(!dialog.layout()->itemAt(2)->widget()->isHidden(), bar);
}

void tst_FrameLessDialog::buttonTextAndState()
{
    Dialog dialog;
    dialog.SetDeButtonText(FrameLessDialog::ConfirmButton, QStringLiteral("Save"));
    dialog.SetDeButtonText(FrameLessDialog::CancelButton, QStringLiteral("Back"));
    dialog.SetDeButtonEnabled(FrameLessDialog::ConfirmButton, false);
    // 3 stands for no single button, so the call must leave both texts as they were set above.
    dialog.SetDeButtonText(static_cast<FrameLessDialog::DefaultButton>(3), QStringLiteral("x"));
    QCOMPARE(child(&dialog, "btnConfirm")->text(), QStringLiteral("Save"));
    QCOMPARE(child(&dialog, "btnCancel")->text(), QStringLiteral("Back"));
    QVERIFY(!child(&dialog, "btnConfirm")->isEnabled());
    QVERIFY(child(&dialog, "btnCancel")->isEnabled());
}

void tst_FrameLessDialog::listFollowsLifetime()
{
    // The list is static and shared by all dialogs, so the test compares with the size it finds
    // instead of assuming an empty list.
    const int before = FrameLessDialog::s_listDlg.size();
    auto* a = new Dialog;
    Dialog b;
    QCOMPARE(FrameLessDialog::s_listDlg.size(), before + 2);
    QCOMPARE(FrameLessDialog::s_listDlg.at(before), a);
    QCOMPARE(FrameLessDialog::s_listDlg.at(before + 1), &b);
    // a lives on the heap so that it can go before b. Removing its entry moves b up one place,
    // from before + 1 to before, which makes it the last.
    delete a;
    QCOMPARE(FrameLessDialog::s_listDlg.size(), before + 1);
    QCOMPARE(FrameLessDialog::s_listDlg.last(), &b);
}

BRENNIX_TEST_MAIN(tst_FrameLessDialog)
#include "tst_framelessdialog.moc"
