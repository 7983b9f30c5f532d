// The lock bar on a real X server: the password check it opens has the
// keyboard, so the user types the password straight away.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "DialogTestSupport.h"
#include "MainWindowFixtures.h"

#include "foundation/VADEvuzore.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QPointer>
#include <QWindow>

using namespace MainWindowFixtures;
using DialogTestSupport::whenVisible;

class tst_LockDialogX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkHasTheKeyboard();
};

void tst_LockDialogX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (Xvfb): elsewhere windows are activated as they show");
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
}

void tst_LockDialogX11::checkHasTheKeyboard()
{
    IVMSDataUSR* user = IVMSDataUSR::CreateObject();
    user->SetName("operator");
    user->SetPwd("s3cret-Pass");
    TestApplication::instance()->user = user;
    TestMainWindow main;
    main.setGeometry(0, 0, 1200, 800);
    main.show();
    // Without a window manager nothing activates a window that shows.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QString focused;
    bool checkActive = false;
    whenVisible<LockDialog>([&](LockDialog* bar) {
        QVERIFY(QTest::qWaitForWindowActive(bar));
        bar->findChild<QPushButton*>(QStringLiteral("btn_unLock"))->click();
    });
    whenVisible<CLogout>([&](CLogout* check) {
        // Long enough for the window system's focus changes to arrive.
        checkActive = QTest::qWaitForWindowActive(check);
        BrennixTest::settleWindowSystem();
        QWidget* focus = QApplication::focusWidget();
        focused = focus ? focus->objectName() : QString();
        checkActive = checkActive && QGuiApplication::focusWindow() == check->windowHandle();
        // What the user types goes where the keyboard is.
        QPointer<CLogout> running = check;
        if (focus) {
            QTest::keyClicks(focus, QStringLiteral("s3cret-Pass"));
            QTest::keyClick(focus, Qt::Key_Return);
        }
        // Typed elsewhere, the password never reached the check: unlock by
        // hand, so the lock ends and the test reports it.
        if (running && running->isVisible()) {
            running->findChild<QLineEdit*>(QStringLiteral("m_editPassword"))->setText(QStringLiteral("s3cret-Pass"));
            running->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        }
    });
    main.on_btnLockInterface_clicked();

    QVERIFY(checkActive);
    QCOMPARE(focused, QStringLiteral("m_editPassword"));
    QVERIFY(!main.IsLocked());
    TestApplication::instance()->user = nullptr;
    user->Release();
}

BRENNIX_TEST_MAIN_X11_WITH(TestApplication, tst_LockDialogX11)
#include "tst_lockdialogx11.moc"
