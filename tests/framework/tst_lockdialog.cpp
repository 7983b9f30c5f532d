// The lock bar and its password check: the bar sits on the main window's
// top-right corner, no key, close or RejectAllDialog ends the lock, only the
// logged-in user's password does; every window of the ring is blocked and
// covered meanwhile; repeated wrong passwords slow the next attempts.
#include "support/BrennixTest.h"

#include "DialogTestSupport.h"
#include "MainWindowFixtures.h"

#include "foundation/VADEvuzore.h"
#include "framework/CLogout.h"
#include "framework/LockDialog.h"
#include "framework/MainWindowMask.h"
#include "framework/UnlockThrottle.h"
#include "framework/notices/Notifier.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>

using DURID::FrameLessDialog;
using DURID::MainWindowMask;
using DURID::UnlockThrottle;

using DialogTestSupport::answerCheck;
using DialogTestSupport::dropNotices;
using DialogTestSupport::noticeShows;
using DialogTestSupport::pressUnlock;
using DialogTestSupport::whenVisible;

namespace {

MainWindowFixtures::TestApplication* testApp()
{
    return MainWindowFixtures::TestApplication::instance();
}

// Looks a key up in the loaded language. It depends on initTestCase: with no translation
// installed, translate returns the key itself.
QString text(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

// A top-level window with its mask, as a member of the ring. The default geometry has its right
// edge at 100 + 1400 = 1500, from which barGeometry gets its numbers.
struct Window
{
    explicit Window(QRect geometry = QRect(100, 50, 1400, 800))
        : widget(new QWidget)
    {
        widget->setGeometry(geometry);
        mask = new MainWindowMask(widget);
    }
    // The QPointer turns null if the widget was destroyed earlier, and deleting null does nothing.
    ~Window() { delete widget.data(); }
    QPointer<QWidget> widget;
    MainWindowMask* mask;
};

// Counts the window's WindowBlocked events: Qt sends one when a modal
// window starts blocking it.
class BlockWatch : public QObject
{
public:
    // Keeps the latest state, so a test can ask both during the lock and after it. Returning false
    // lets the events travel on to the window.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        return false;
    }
    bool blocked = false;
};

} // namespace

class tst_LockDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void barGeometry();
    void windowFlags_data();
    void windowFlags();
    void unlockWithPassword();
    void nothingElseUnlocks_data();
    void nothingElseUnlocks();
    void cancelledCheckKeepsLock();
    void ringIsBlockedAndCovered();
    void mainWindowGoesWhileLocked();

    void passwordCheck_data();
    void passwordCheck();
    void escapeClearsAndRejects();
    void delayAfterFailures();
    void checkWaitsOutTheDelay();

    void picture();

private:
    // Created in init and released in cleanup. The application gets the plain pointer, which a
    // test may clear to play "nobody logged in" without losing the object.
    IVMSDataUSR* m_user = nullptr;
    // The time in milliseconds that the throttle sees. It stands still until a test adds to it.
    qint64 m_now = 0;
};

void tst_LockDialog::initTestCase()
{
    // Titles and notices are compared with translated texts, so the language must be there before
    // the first test.
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
}

void tst_LockDialog::init()
{
    m_user = IVMSDataUSR::CreateObject();
    m_user->SetName("operator");
    m_user->SetPwd("s3cret-Pass");
    testApp()->user = m_user;
    m_now = 1000000;
    // The throttle is one object for all tests, and they rely on starting with no failures:
    // passwordCheck expects exactly 1 after one wrong password. With this clock the delays follow
    // m_now and not real time.
    UnlockThrottle::instance()->setClock([this]() { return m_now; });
}

// The order matters: dialogs a failed test left open go first, then the application forgets the
// user, and then the user is released, so nobody can reach it afterwards. Last, the throttle drops
// the clock, which captures this test object.
void tst_LockDialog::cleanup()
{
    FrameLessDialog::RejectAllDialog();
    dropNotices();
    testApp()->user = nullptr;
    m_user->Release();
    m_user = nullptr;
    UnlockThrottle::instance()->setClock(nullptr);
}

void tst_LockDialog::barGeometry()
{
    Window main;
    main.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.widget));
    auto* bar = new LockDialog(false, main.widget);
    // The bar ends where the window ends: 100 + 1400 - 300 = 1200, at the window's top of 50. The
    // place is right from construction on, before the bar is shown.
    QCOMPARE(bar->geometry(), QRect(1200, 50, 300, 63));
    QCOMPARE(bar->objectName(), QStringLiteral("framelessformbase"));

    // Placed again once the dialog base has centred it for its loop.
    QRect shown;
    // exec blocks in an event loop of its own, so everything that is to happen during the lock is
    // queued before it. The same pattern carries the other tests that run a dialog.
    whenVisible<LockDialog>([&shown](LockDialog* running) {
        shown = running->geometry();
        pressUnlock(running);
    });
    answerCheck(QStringLiteral("s3cret-Pass"));
    QCOMPARE(bar->exec(2), 1);
    QCOMPARE(shown, QRect(1200, 50, 300, 63));
    delete bar;

    // Without a main window the bar keeps its own geometry.
    LockDialog alone;
    QCOMPARE(alone.size(), QSize(300, 63));
}

void tst_LockDialog::windowFlags_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("flags");
    // In Qt's window flags 0x800 is the frameless hint; 0x0D is the tool tip type and 0x05 the
    // sheet type. The bar is frameless in both cases and differs in its type alone.
    QTest::newRow("tool tip in preview") << true << 0x80D;
    QTest::newRow("sheet otherwise") << false << 0x805;
}

void tst_LockDialog::windowFlags()
{
    QFETCH(bool, preview);
    LockDialog bar(preview);
    QTEST(int(bar.windowFlags()), "flags");
    // Switches an existing bar to the other state, so each row checks one type from the
    // constructor and the other from the setter.
    bar.setWindowTypeAccordingMainPagePreviewState(!preview);
    QCOMPARE(int(bar.windowFlags()), preview ? 0x805 : 0x80D);
}

void tst_LockDialog::unlockWithPassword()
{
    Window main;
    main.widget->show();
    QPointer<LockDialog> bar = new LockDialog(false, main.widget);
    bool maskedWhileLocked = false;
    // The state is stored in a local and checked after exec. A QVERIFY that fails inside the
    // lambda would leave the lambda only, with the lock still running.
    whenVisible<LockDialog>([&](LockDialog* running) {
        maskedWhileLocked = main.mask->IsMasked();
        pressUnlock(running);
    });
    answerCheck(QStringLiteral("s3cret-Pass"));
    QCOMPARE(bar->exec(2), 1);
    // Checks the way out as a whole: the password ends exec with 1, the bar reports itself
    // unlocked and hides, and the mask comes off the window.
    QVERIFY(bar->IsUnlocked());
    QVERIFY(maskedWhileLocked);
    QVERIFY(!bar->isVisible());
    QVERIFY(!main.mask->IsMasked());
    delete bar;
}

void tst_LockDialog::nothingElseUnlocks_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Return") << "return";
    QTest::newRow("keypad Enter") << "enter";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Alt+F4") << "altf4";
    QTest::newRow("RejectAllDialog") << "rejectall";
    QTest::newRow("close from code") << "close";
    QTest::newRow("hide") << "hide";
    QTest::newRow("done(1)") << "done";
    QTest::newRow("window-system close") << "systemclose";
}

void tst_LockDialog::nothingElseUnlocks()
{
    // The row's text picks one way of trying to end the lock. Afterwards the bar must still be
    // locking, and then the right password ends it, so that exec can return.
    QFETCH(QString, action);
    Window main;
    main.widget->show();
    QPointer<LockDialog> bar = new LockDialog(false, main.widget);
    // Gives up (deleting the bar, so exec returns 0) if the lock never ends.
    QTimer::singleShot(8000, bar, [bar]() { bar->deleteLater(); });

    bool lockedAfterwards = false;
    whenVisible<LockDialog>([&, bar](LockDialog* running) {
        // QTest sends a key straight to the widget it is given. The keys go to the focused child,
        // where a button could take Enter as a click, and to the bar, where a dialog handles Enter
        // and Escape.
        QWidget* focus = running->focusWidget() ? running->focusWidget() : running;
        if (action == QLatin1String("return")) {
            QTest::keyClick(focus, Qt::Key_Return);
            QTest::keyClick(running, Qt::Key_Return);
        } else if (action == QLatin1String("enter")) {
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(running, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (action == QLatin1String("escape")) {
            QTest::keyClick(focus, Qt::Key_Escape);
            QTest::keyClick(running, Qt::Key_Escape);
        } else if (action == QLatin1String("altf4")) {
            QTest::keyClick(running, Qt::Key_F4, Qt::AltModifier);
        } else if (action == QLatin1String("rejectall")) {
            FrameLessDialog::RejectAllDialog();
        } else if (action == QLatin1String("close")) {
            running->close();
        } else if (action == QLatin1String("hide")) {
            running->hide();
        } else if (action == QLatin1String("done")) {
            // 1 is also what exec returns after a real unlock, so the bar must not take the result
            // code as proof of a password.
            running->done(1);
        } else if (action == QLatin1String("systemclose")) {
            // close() sends an event that isn't marked spontaneous. One from the window system is,
            // and code may treat the two differently, so the event is marked by hand and delivered
            // directly.
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            qApp->notify(running, &close);
        }
        // Once the loops have turned, the bar is up again and still locks.
        QTimer::singleShot(100, running, [&, running]() {
            // Being visible is not enough: the bar must also be unconfirmed, keep the mask up and
            // be the active modal window, or the windows behind it would take input.
            lockedAfterwards = running->isVisible() && !running->IsUnlocked() && main.mask->IsMasked()
                && QApplication::activeModalWidget() == running;
            pressUnlock(running);
            answerCheck(QStringLiteral("s3cret-Pass"));
        });
    });
    // If the lock never ends, the 8 second timer deletes the bar and exec returns 0, so the test
    // fails here and doesn't hang.
    QCOMPARE(bar->exec(2), 1);
    QVERIFY(lockedAfterwards);
    delete bar;
}

// Three password checks run during one lock: the first ends with Escape after a wrong password,
// the second with Cancel, the third with the right password. The single failure brings no delay,
// since waiting starts with the third.
void tst_LockDialog::cancelledCheckKeepsLock()
{
    Window main;
    main.widget->show();
    QPointer<LockDialog> bar = new LockDialog(false, main.widget);
    QTimer::singleShot(8000, bar, [bar]() { bar->deleteLater(); });
    int checks = 0;
    whenVisible<LockDialog>([&](LockDialog* running) {
        pressUnlock(running);
        // First a wrong password and Escape, then Cancel, then the right one.
        whenVisible<CLogout>([&, running](CLogout* check) {
            ++checks;
            auto* edit = check->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
            edit->setText(QStringLiteral("wrong"));
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Escape);
            // This step runs while the first check is still finishing. The timer lets that dialog
            // end before the button is pressed again; with the bar as context, the step is dropped
            // if the bar is deleted.
            QTimer::singleShot(20, running, [&, running]() {
                pressUnlock(running);
                whenVisible<CLogout>([&, running](CLogout* second) {
                    ++checks;
                    second->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
                    QTimer::singleShot(20, running, [&, running]() {
                        ++checks;
                        pressUnlock(running);
                        answerCheck(QStringLiteral("s3cret-Pass"));
                    });
                });
            });
        });
    });
    QCOMPARE(bar->exec(2), 1);
    // Guards against a lock that ended early: exec returning 1 would not show whether the second
    // and third checks took place.
    QCOMPARE(checks, 3);
    delete bar;
}

// The bar is given the main window alone, yet the auxiliary window must be masked and blocked as
// well.
void tst_LockDialog::ringIsBlockedAndCovered()
{
    Window main;
    Window auxiliary(QRect(1600, 50, 600, 400));
    auto* button = new QPushButton(QStringLiteral("Record"), auxiliary.widget);
    button->setGeometry(10, 10, 100, 30);
    BlockWatch watch;
    auxiliary.widget->installEventFilter(&watch);
    main.widget->show();
    auxiliary.widget->show();
    // The clicks below go to the window's handle, so it has to exist and be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(auxiliary.widget));
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&clicks]() { ++clicks; });

    QPointer<LockDialog> bar = new LockDialog(false, main.widget);
    QTimer::singleShot(8000, bar, [bar]() { bar->deleteLater(); });
    bool blocked = false;
    bool covered = false;
    whenVisible<LockDialog>([&](LockDialog* running) {
        covered = auxiliary.mask->IsMasked() && main.mask->IsMasked();
        // Read during the lock, because the unblock event at the end resets it.
        blocked = watch.blocked;
        // A real click, through the window system path that modality filters.
        QTest::mouseClick(auxiliary.widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
        QTimer::singleShot(20, running, [running]() {
            pressUnlock(running);
            answerCheck(QStringLiteral("s3cret-Pass"));
        });
    });
    QCOMPARE(bar->exec(2), 1);
    QVERIFY(covered);
    QVERIFY(blocked);
    // The point (50, 25) lies on the button, which covers 10 to 109 by 10 to 39, so without the
    // block this click would have counted.
    QCOMPARE(clicks, 0);
    QVERIFY(!auxiliary.mask->IsMasked());
    QVERIFY(!main.mask->IsMasked());
    QTRY_VERIFY(!watch.blocked);
    // The same click at the same point now counts. This proves that the earlier one was held back
    // by the lock and didn't simply miss the button.
    QTest::mouseClick(auxiliary.widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    QCOMPARE(clicks, 1);
    delete bar;
}

void tst_LockDialog::mainWindowGoesWhileLocked()
{
    // On the heap because the test deletes it in the middle of the lock. The bar and the password
    // check go with it, so nothing is deleted at the end.
    auto* main = new Window;
    main->widget->show();
    QPointer<LockDialog> bar = new LockDialog(false, main->widget);
    whenVisible<LockDialog>([main](LockDialog* running) {
        pressUnlock(running);
        // The password check runs (a child of the main window) when it goes.
        whenVisible<CLogout>([main](CLogout*) { delete main; });
    });
    // Two nested dialog loops have to unwind although their dialogs are gone. The result is 0,
    // never 1: losing the window is not an unlock.
    QCOMPARE(bar->exec(2), 0);
    QVERIFY(!bar);
}

void tst_LockDialog::passwordCheck_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    // A result of 1 is an accepted password. Each refused row stays open after Return and is ended
    // with Cancel, which gives 0.
    QTest::newRow("right") << true << QByteArray("s3cret-Pass") << "s3cret-Pass" << 1;
    QTest::newRow("wrong case") << true << QByteArray("s3cret-Pass") << "S3CRET-PASS" << 0;
    QTest::newRow("empty") << true << QByteArray("s3cret-Pass") << "" << 0;
    // The user object stores bytes and the field gives text, so the two must be compared as UTF-8.
    // The next row types the same bytes read one by one as Latin-1, which is a different text and
    // must fail.
    QTest::newRow("UTF-8") << true << QStringLiteral("pässwörd€").toUtf8() << QStringLiteral("pässwörd€") << 1;
    QTest::newRow("UTF-8 read as Latin-1")
        << true << QStringLiteral("pässwörd€").toUtf8() << QString::fromLatin1(QStringLiteral("pässwörd€").toUtf8()) << 0;
    // With nobody logged in there is no password, and an empty field must not count as equal to
    // that.
    QTest::newRow("no user, empty password") << false << QByteArray() << "" << 0;
    QTest::newRow("no user, any password") << false << QByteArray() << "s3cret-Pass" << 0;
}

void tst_LockDialog::passwordCheck()
{
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(int, result);
    // Replaces the password from init, so each row sets what the typed text is compared with.
    m_user->SetPwd(stored.constData());
    if (!loggedIn)
        testApp()->user = nullptr;
    Window main;
    main.widget->show();
    CLogout check(main.widget);
    QCOMPARE(check.GetTitle(), text("K0511_Logout"));

    // A marker that can't be mistaken for an emptied field: if the lambda never reads the field,
    // the comparison with the empty string fails.
    QString leftInField = QStringLiteral("<not checked>");
    whenVisible<CLogout>([&](CLogout* running) {
        auto* edit = running->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // The right password has closed the dialog by now. Otherwise it is still open, and Cancel
        // has to end it or exec would not return.
        if (!running->isVisible())
            return;
        leftInField = edit->text();
        running->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    QCOMPARE(check.exec(2), result);
    if (result == 0) {
        // A wrong password is reported and not left in the field.
        QCOMPARE(leftInField, QString());
        QTRY_VERIFY(noticeShows(text("K0461_PasswordErr")));
        // A refused attempt counts as a failure even when the field was empty or nobody was logged
        // in, so the slowdown covers those too.
        QCOMPARE(UnlockThrottle::instance()->failures(), 1);
    } else {
        QCOMPARE(UnlockThrottle::instance()->failures(), 0);
    }
}

void tst_LockDialog::escapeClearsAndRejects()
{
    CLogout check;
    whenVisible<CLogout>([](CLogout* running) {
        auto* edit = running->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
        edit->setText(QStringLiteral("half typed"));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    // The field is read after exec: a half typed password must not stay in a dialog that was left.
    QCOMPARE(check.exec(2), 0);
    QCOMPARE(check.findChild<QLineEdit*>(QStringLiteral("m_editPassword"))->text(), QString());
    // Nothing was checked.
    QCOMPARE(UnlockThrottle::instance()->failures(), 0);
}

void tst_LockDialog::delayAfterFailures()
{
    UnlockThrottle* throttle = UnlockThrottle::instance();
    // The delay after the first failure, the second and so on. Two are free, the third costs 1000
    // ms, and each further one doubles it up to 16000; the eighth would give 32000 and is held at
    // 30000. The clock stands still, so the full delay remains each time.
    const qint64 expected[] = {0, 0, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000};
    for (qint64 delay : expected) {
        throttle->recordFailure();
        QCOMPARE(throttle->remainingDelay(), delay);
    }
    // Doubling on through 110 failures would overflow any integer, so the limit must hold however
    // high the count goes.
    for (int i = 0; i < 100; ++i)
        throttle->recordFailure();
    QCOMPARE(throttle->remainingDelay(), qint64(30000));
    // The remaining delay is measured from the last failure: 30000 less 29000 leaves 1000, and one
    // more second leaves 0, not a negative number.
    m_now += 29000;
    QCOMPARE(throttle->remainingDelay(), qint64(1000));
    m_now += 1000;
    QCOMPARE(throttle->remainingDelay(), qint64(0));
    // A right password starts the count again.
    throttle->recordFailure();
    throttle->recordSuccess();
    QCOMPARE(throttle->failures(), 0);
    // Two new failures cost nothing, as at the very start. Had the old count survived, the delay
    // would be 30000 again.
    throttle->recordFailure();
    throttle->recordFailure();
    QCOMPARE(throttle->remainingDelay(), qint64(0));
}

void tst_LockDialog::checkWaitsOutTheDelay()
{
    // Three failures are the smallest number that brings a delay, here 1000 ms.
    for (int i = 0; i < 3; ++i)
        UnlockThrottle::instance()->recordFailure();
    CLogout check;
    bool waited = false;
    whenVisible<CLogout>([&](CLogout* running) {
        auto* edit = running->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
        edit->setText(QStringLiteral("s3cret-Pass"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Not checked yet: the form waits with its input off.
        waited = running->isVisible() && !edit->isEnabled() && edit->text() == QLatin1String("s3cret-Pass");
        // The fake clock doesn't run by itself, so the wait can't end before this step. Adding
        // 1000 uses up the delay exactly, and the form must then check the kept password without
        // another key press.
        QTimer::singleShot(300, running, [this, running]() {
            if (running->isVisible())
                m_now += 1000;
        });
    });
    QCOMPARE(check.exec(2), 1);
    QVERIFY(waited);
    // The success also clears the three failures recorded at the start.
    QCOMPARE(UnlockThrottle::instance()->failures(), 0);
}

void tst_LockDialog::picture()
{
    VADEvuzore::setAppStyle(QStringLiteral("default"), QColor());
    Window main(QRect(0, 0, 760, 300));
    main.widget->show();
    QPointer<LockDialog> bar = new LockDialog(false, main.widget);
    QTimer::singleShot(8000, bar, [bar]() { bar->deleteLater(); });
    // What the user reads on each: the note and the button, the field's
    // label and both buttons.
    const auto readable = [](QWidget* dialog, std::initializer_list<const char*> names) {
        // One grab serves all the checks of a dialog. The ground must be dark, and something must
        // be drawn in the area of each named child; the first miss settles the result.
        const QImage picture = dialog->grab().toImage();
        bool all = BrennixTest::isDark(BrennixTest::groundColour(picture, picture.rect()));
        for (const char* name : names)
            all = all && BrennixTest::drawsIn(picture, BrennixTest::areaOf(dialog, dialog->findChild<QWidget*>(QLatin1String(name))));
        return all;
    };
    bool barReadable = false;
    bool checkReadable = false;
    whenVisible<LockDialog>([&](LockDialog* running) {
        // Both pictures are taken before the next step changes the screen: the bar before its
        // button is pressed, the password form before anything is typed.
        BrennixTest::grabToPng(running, QStringLiteral("lockdialog"));
        barReadable = readable(running, {"label_lockNote", "btn_unLock"});
        pressUnlock(running);
        whenVisible<CLogout>([&](CLogout* check) {
            BrennixTest::grabToPng(check, QStringLiteral("logout"));
            checkReadable = readable(check, {"labelpwd", "btnOK", "btnCancel"});
            auto* edit = check->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
            edit->setText(QStringLiteral("s3cret-Pass"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
    });
    QCOMPARE(bar->exec(2), 1);
    QVERIFY(barReadable);
    QVERIFY(checkReadable);
    delete bar;
    // The style sheet belongs to the application and would outlast this test.
    qApp->setStyleSheet(QString());
}

// The tests need this application class, because testApp() hands them its instance to set the
// logged-in user on.
BRENNIX_TEST_MAIN_WITH(MainWindowFixtures::TestApplication, tst_LockDialog)
#include "tst_lockdialog.moc"
