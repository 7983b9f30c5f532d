// The lock and the password change as a user drives them: the main window's
// lock button, its account menu, the lock bar and the password check, against
// the client library's simulated site. Only the right password ends the
// lock, also when the application leaves its event loops meanwhile (which
// poisons every later loop of a process until it runs its own again: this
// binary runs that case last and starts a loop of its own afterwards).
#include "support/BrennixTest.h"

#include "DialogTestSupport.h"
#include "MainWindowFixtures.h"

#include "foundation/VADEvuzore.h"
#include "framework/CLogout.h"
#include "framework/LockDialog.h"
#include "framework/ModifyPassword.h"
#include "framework/PageMainWindow.h"
#include "framework/UnlockThrottle.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using DURID::UnlockThrottle;
using DialogTestSupport::answerCheck;
using DialogTestSupport::dropNotices;
using DialogTestSupport::noticeShows;
using DialogTestSupport::pressUnlock;
using DialogTestSupport::whenVisible;
using MainWindowFixtures::TestApplication;
using MainWindowFixtures::TestMainWindow;

namespace {

// Host and port must match the server entry of the site file written in initTestCase.
const char kUrl[] = "http://127.0.0.1:9000/longpolling";
// The password the site starts with. init logs in with it before each case, so a case that changes
// it has to change it back.
const char kPassword[] = "Lock-pass1";
const char kNewPassword[] = "Lock-pass2!";

TestApplication* testApp()
{
    return TestApplication::instance();
}

QPushButton* lockButton(DURID::PageMainWindow* window)
{
    return window->findChild<QPushButton*>(QStringLiteral("btnLockInterface"));
}

// Looks for a visible bar, because a closed one may still be a child of the window. Null means
// that no lock bar is showing.
LockDialog* lockBarOf(DURID::PageMainWindow* window)
{
    for (LockDialog* bar : window->findChildren<LockDialog*>()) {
        if (bar->isVisible())
            return bar;
    }
    return nullptr;
}

} // namespace

class tst_PageMainWindowLock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockAndUnlock();
    void changedPasswordUnlocks();
    // Last: leaves the event loops.
    void leavingTheLoopsKeepsTheLock();

private:
    TestMainWindow* m_main = nullptr;
    // Handle of the login session: filled by ZyCCreateServer in init, given back to
    // ZyCDestroyServer in cleanup.
    void* m_server = nullptr;
    IVMSDataUSR* m_user = nullptr;
};

void tst_PageMainWindowLock::initTestCase()
{
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
    const QString path = QDir(BrennixTest::workingFolder()).filePath(QStringLiteral("site.json"));
    // The site's only user. The file holds a hash of the password, while the login in init sends
    // the plain one.
    const QJsonObject user{{"id", 2},
                           {"name", "operator"},
                           {"accountType", 3},
                           {"authority", QJsonArray{1, 4}},
                           {"passwordHash", ZyCSiteFile::HashPassword(kPassword, 1000)}};
    const QJsonObject site{{"server", QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}}}, {"users", QJsonArray{user}}};
    QVERIFY(BrennixTest::writeFile(path, QJsonDocument(site).toJson()));
    // Set once for the whole run, so changes made on the site carry over from one case to the
    // next.
    QCOMPARE(ZyCSetSiteFile(QFile::encodeName(path).constData()), 0);
}

void tst_PageMainWindowLock::init()
{
    // The order matters: the login comes first, the user is filled from its session, and both are
    // handed to the application before the main window is created and can ask for them.
    QCOMPARE(ZyCCreateServer(&m_server, kUrl, "operator", kPassword, 0), 0);
    m_user = IVMSDataUSR::CreateObject();
    QCOMPARE(ZyCGetLoginUser(m_server, m_user), 0);
    testApp()->user = m_user;
    testApp()->server = m_server;
    m_main = new TestMainWindow;
    testApp()->main = m_main;
    m_main->setGeometry(40, 30, 1100, 700);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void tst_PageMainWindowLock::cleanup()
{
    dropNotices();
    // The window goes before the user and the session it works with; the application's pointers
    // are cleared before what they point to is released.
    delete m_main;
    m_main = nullptr;
    testApp()->main = nullptr;
    testApp()->user = nullptr;
    testApp()->server = nullptr;
    m_user->Release();
    m_user = nullptr;
    ZyCDestroyServer(m_server);
    m_server = nullptr;
    // The throttle is one object for the whole process. Without this a wrong password tried in one
    // case could delay unlocking in the next.
    UnlockThrottle::instance()->recordSuccess();
}

void tst_PageMainWindowLock::lockAndUnlock()
{
    bool lockedMeanwhile = false;
    bool maskedMeanwhile = false;
    bool refusedWrongOne = false;
    // Registered before the click, because the click returns only when the lock has ended. What
    // happens meanwhile is carried out in the three flags and checked afterwards.
    whenVisible<LockDialog>([&](LockDialog* bar) {
        lockedMeanwhile = m_main->IsLocked();
        maskedMeanwhile = m_main->IsMasked();
        // This comes back before the password check is answered, so the handler for the check can
        // still be registered after it.
        pressUnlock(bar);
        // A wrong password first: the check stays up, the lock too.
        whenVisible<CLogout>([&, bar](CLogout* check) {
            auto* edit = check->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
            edit->setText(QStringLiteral("wrong"));
            QTest::keyClick(edit, Qt::Key_Return);
            // Three things together: the check is still open, the lock still holds and the user is
            // told why.
            refusedWrongOne = check->isVisible() && m_main->IsLocked()
                && noticeShows(QCoreApplication::translate("QObject", "K0461_PasswordErr"));
            // Escape gives up the check but not the lock, so the bar can ask for the password a
            // second time.
            QTest::keyClick(edit, Qt::Key_Escape);
            UnlockThrottle::instance()->recordSuccess(); // no wait before the next try
            pressUnlock(bar);
            answerCheck(QLatin1String(kPassword));
        });
    });
    lockButton(m_main)->click();
    QVERIFY(lockedMeanwhile);
    QVERIFY(maskedMeanwhile);
    QVERIFY(refusedWrongOne);
    QVERIFY(!m_main->IsLocked());
    QVERIFY(!m_main->IsMasked());
    // Ending the lock must also take the bar away, not just clear the lock and the mask.
    QVERIFY(!lockBarOf(m_main));
}

void tst_PageMainWindowLock::changedPasswordUnlocks()
{
    // The account menu's first entry changes the password on the site.
    whenVisible<ModifyPassword>([](ModifyPassword* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditOldPassword"))->setText(QLatin1String(kPassword));
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditPassword"))->setText(QLatin1String(kNewPassword));
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditConfirmPassword"))->setText(QLatin1String(kNewPassword));
        dialog->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->click();
    });
    QMenu* account = m_main->findChild<QPushButton*>(QStringLiteral("m_btnAccountInfo"))->menu();
    QVERIFY(account);
    account->actions().at(0)->trigger();
    // The user object in memory has to follow the change on the site at once, without a new login.
    QCOMPARE(QByteArray(m_user->GetPwd().GetText()), QByteArray(kNewPassword));

    // The old password no longer unlocks; the new one does.
    bool oldRefused = false;
    whenVisible<LockDialog>([&](LockDialog* bar) {
        pressUnlock(bar);
        whenVisible<CLogout>([&, bar](CLogout* check) {
            auto* edit = check->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
            edit->setText(QLatin1String(kPassword));
            QTest::keyClick(edit, Qt::Key_Return);
            // A check that had accepted the old password would be closed by now.
            oldRefused = check->isVisible() && m_main->IsLocked();
            QTest::keyClick(edit, Qt::Key_Escape);
            UnlockThrottle::instance()->recordSuccess();
            pressUnlock(bar);
            answerCheck(QLatin1String(kNewPassword));
        });
    });
    lockButton(m_main)->click();
    QVERIFY(oldRefused);
    QVERIFY(!m_main->IsLocked());
    QVERIFY(!m_main->IsMasked());

    // Put the site's password back for the next case.
    whenVisible<ModifyPassword>([](ModifyPassword* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditOldPassword"))->setText(QLatin1String(kNewPassword));
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditPassword"))->setText(QLatin1String(kPassword));
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditConfirmPassword"))->setText(QLatin1String(kPassword));
        dialog->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->click();
    });
    // The next init logs in with the first password and would fail if the site still had the new
    // one.
    account->actions().at(0)->trigger();
    QCOMPARE(QByteArray(m_user->GetPwd().GetText()), QByteArray(kPassword));
}

void tst_PageMainWindowLock::leavingTheLoopsKeepsTheLock()
{
    // The application quits while the interface is locked.
    whenVisible<LockDialog>([](LockDialog*) { QCoreApplication::exit(0); });
    // Leaving the event loops makes the click return although nobody has entered a password, so
    // the lock has to be still in place afterwards.
    lockButton(m_main)->click();
    QVERIFY(m_main->IsLocked());
    QVERIFY(m_main->IsMasked());
    LockDialog* bar = lockBarOf(m_main);
    QVERIFY(bar);
    // The bar must stay modal too, or the user could reach the window behind it.
    QCOMPARE(QApplication::activeModalWidget(), bar);

    // The application runs its loop again: still locked until the password,
    // and a bar closed meanwhile comes back.
    bool stillLocked = false;
    bool cameBack = false;
    // Runs as soon as exec below starts. With the bar as its context the call is dropped if the
    // bar is destroyed first.
    QTimer::singleShot(0, bar, [&, bar]() {
        stillLocked = m_main->IsLocked() && m_main->IsMasked() && bar->isVisible();
        bar->close();
        // The bar gets one turn of the event loop to come back before it is looked at.
        QTimer::singleShot(0, bar, [&, bar]() {
            cameBack = bar->isVisible() && m_main->IsLocked() && m_main->IsMasked();
            pressUnlock(bar);
            answerCheck(QLatin1String(kPassword));
        });
    });
    QTimer watch;
    // Nothing else in this case ends the loop, so a timer looks every 10 ms whether the lock is
    // gone and then leaves.
    connect(&watch, &QTimer::timeout, &watch, [this]() {
        if (!m_main->IsLocked())
            QCoreApplication::exit(0);
    });
    watch.start(10);
    QCoreApplication::exec();
    QVERIFY(stillLocked);
    QVERIFY(cameBack);
    QVERIFY(!m_main->IsLocked());
    // The timer may leave the loop as soon as the lock is off, before the mask and the bar are
    // gone, so these two are waited for.
    QTRY_VERIFY(!m_main->IsMasked());
    QTRY_VERIFY(!lockBarOf(m_main));
}

BRENNIX_TEST_MAIN_WITH(TestApplication, tst_PageMainWindowLock)
#include "tst_pagemainwindow_lock.moc"
