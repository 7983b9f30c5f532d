// The demo client's session as a user meets it on a plain X server: switching
// users logs out and asks for the next login, a start after a switch waits
// for input without reporting a failure, and closing the main window ends
// the client with the windows of its detached pages.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "DemoApplication.h"
#include "DemoMainWindow.h"
#include "DemoPages.h"
#include "DemoSession.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "framework/AuxiliaryWindow.h"
#include "framework/FrameLessDialog.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QAction>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The plain text is needed in two places: initTestCase() puts only a hash of each password in the
// site file, while the tests hand the password itself to the environment or type it into the
// dialog.
const char kAlicePassword[] = "Alice#Test1";
const char kBobPassword[] = "Bob#Test1";

// The cast is unchecked and relies on the test main at the end of the file being given
// DemoApplication as its application class.
DemoApplication* app()
{
    return static_cast<DemoApplication*>(QCoreApplication::instance());
}

// An empty string stands for nobody logged in, so a comparison with a name fails as a normal test
// failure instead of reading through a null user.
QString loggedInUser()
{
    IVMSDataUSR* user = app()->GetLoginUser();
    return user ? QString::fromUtf8(user->GetName().GetText()) : QString();
}

// The tests expect 1 while a switch is waiting for its next user and 0 once a login has completed.
// toInt() also gives 0 for an empty or non-numeric value.
int switchMark()
{
    return VADEvuzore::GetAppSetting(QStringLiteral("login/switch")).toInt();
}

QList<QWidget*> visibleWindows()
{
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown << widget;
    }
    return shown;
}

// The account menu's "Switch user", as the user picks it.
QAction* switchUserAction(DemoMainWindow* window)
{
    // A missing button, menu or entry gives null, which the caller has to check before it triggers
    // the action. The entry is matched by its translated text, so the lookup follows the language
    // in use.
    auto* button = window->findChild<QPushButton*>(QStringLiteral("m_btnAccountInfo"));
    QMenu* menu = button ? button->menu() : nullptr;
    if (!menu)
        return nullptr;
    const QString text = QCoreApplication::translate("QObject", "K0062_SwitchUser");
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The three children are found by object name and used unchecked, so the dialog must have them
// all. click() emits its signal before it returns, so both fields have to be filled first.
void logInThrough(QWidget* dialog, const QString& user, const char* password)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("userNameEdit"))->setText(user);
    dialog->findChild<QLineEdit*>(QStringLiteral("passwordEdit"))->setText(QString::fromUtf8(password));
    dialog->findChild<QPushButton*>(QStringLiteral("loginButton"))->click();
}

// Counts the message boxes that come up, and closes each.
class MessageWatcher : public QObject
{
public:
    MessageWatcher()
    {
        // Polling from a timer also reaches a box that runs an event loop of its own and so blocks
        // the code that opened it. A box still visible at the next tick would be counted again, so
        // the count relies on done(0) hiding it at once.
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            for (QWidget* widget : visibleWindows()) {
                if (widget->objectName() == QLatin1String("inframessagebox")) {
                    ++count;
                    static_cast<DURID::FrameLessDialog*>(widget)->done(0);
                }
            }
        });
        m_timer.start(5);
    }
    int count = 0;

private:
    QTimer m_timer;
};

} // namespace

// Each test creates its own DemoSession on the one shared application object. init() gives it
// fresh settings and alice's login in the environment, and cleanup() logs out whoever is left, so
// no test depends on the one before it.
class tst_DemoSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void switchUserLogsInTheNextUser();
    void startAfterASwitchWaitsForInput_data();
    void startAfterASwitchWaitsForInput();
    void closingTheMainWindowClosesDetachedPages();
};

void tst_DemoSession::initTestCase()
{
    QJsonArray users;
    const QList<QPair<QString, QByteArray>> accounts{{QStringLiteral("alice"), kAlicePassword},
                                                     {QStringLiteral("bob"), kBobPassword}};
    for (int i = 0; i < accounts.size(); ++i) {
        // Ids start at 1, so alice gets 1 and bob gets 2.
        users.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                 {QStringLiteral("name"), accounts[i].first},
                                 {QStringLiteral("accountType"), 2},
                                 {QStringLiteral("authority"), QJsonArray{0, 1}},
                                 {QStringLiteral("passwordHash"), ZyCSiteFile::HashPassword(accounts[i].second, 1000)}});
    }
    ZyCSiteFile site;
    site.SetDocument(QJsonObject{
        {QStringLiteral("server"), QJsonObject{{QStringLiteral("host"), QStringLiteral("127.0.0.1")},
                                               {QStringLiteral("port"), 9000}}},
        {QStringLiteral("users"), users}});
    // The file must be saved before ZyCSetSiteFile() is pointed at it. encodeName() turns the path
    // into the 8-bit form the file system uses.
    const QString path = BrennixTest::applicationFolder() + QStringLiteral("/session-site.json");
    QVERIFY(site.Save(path));
    QCOMPARE(ZyCSetSiteFile(QFile::encodeName(path).constData()), 0);
}

void tst_DemoSession::init()
{
    // Removing the file first keeps a switch mark or a last user name from reaching the next test.
    // Done after SetAppSetting(), it could take the server address with it.
    QFile::remove(QDir::current().absoluteFilePath(QStringLiteral("Config.ini")));
    VADEvuzore::SetAppSetting(QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")});
    ZyCTestHook::Reset();
    // Set again for each test, because startAfterASwitchWaitsForInput() unsets both variables.
    // With them in place start() logs alice in without a dialog.
    qputenv("BRENNIX_DEMO_USER", "alice");
    qputenv("BRENNIX_DEMO_PASSWORD", kAlicePassword);
}

void tst_DemoSession::cleanup()
{
    // Runs after a failed check too. The test's local session is already destroyed by then.
    app()->Logout();
}

void tst_DemoSession::switchUserLogsInTheNextUser()
{
    DemoSession session(app());
    QSignalSpy ended(&session, &DemoSession::ended);
    QVERIFY(session.start());
    // A QPointer turns null when the window is destroyed, which is how the test later sees that
    // the switch removed the first window.
    QPointer<DemoMainWindow> first = session.mainWindow();
    QVERIFY(first && first->isVisible());
    // It has the keyboard (and shows tool tips) without a window manager too.
    QVERIFY(QTest::qWaitForWindowActive(first));
    QCOMPARE(loggedInUser(), QStringLiteral("alice"));

    bool asked = false;
    int markWhileAsking = -1;
    bool languagesHidden = false;
    // The handler has to be registered before the action brings the dialog up. It records most of
    // what it sees for comparison afterwards, since a failed QVERIFY in here leaves only the
    // lambda, not the test.
    BrennixTest::whenShown(QStringLiteral("logindlg"), [&](QWidget* dialog) {
        asked = true;
        markWhileAsking = switchMark();
        // Nobody is logged in while the dialog asks.
        QVERIFY(!app()->GetLoginUser() && !app()->GetMainWindow());
        languagesHidden = !dialog->findChild<QWidget*>(QStringLiteral("languageComboBox"))->isVisible();
        logInThrough(dialog, QStringLiteral("bob"), kBobPassword);
    });
    QAction* action = switchUserAction(first);
    QVERIFY(action);
    action->trigger();

    // The old window goes and the new one appears while events run, so both checks retry instead
    // of looking once.
    QTRY_VERIFY(!first);
    QTRY_VERIFY(session.mainWindow() && session.mainWindow()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(session.mainWindow()));
    QVERIFY(asked);
    QCOMPARE(markWhileAsking, 1);
    QVERIFY(languagesHidden);
    QCOMPARE(loggedInUser(), QStringLiteral("bob"));
    QCOMPARE(app()->GetMainWindow(), session.mainWindow());
    QCOMPARE(switchMark(), 0);
    // A completed switch is not the end of the session, so the signal must not have been sent.
    QCOMPARE(ended.count(), 0);
}

// Giving up the dialog leaves the mark at 1 for the next start to find; logging bob in sets it
// back to 0.
void tst_DemoSession::startAfterASwitchWaitsForInput_data()
{
    QTest::addColumn<bool>("nextUserLogsIn");
    QTest::addColumn<int>("markAfterTheSwitch");
    QTest::newRow("switch given up") << false << 1;
    QTest::newRow("switch completed") << true << 0;
}

void tst_DemoSession::startAfterASwitchWaitsForInput()
{
    QFETCH(bool, nextUserLogsIn);
    QFETCH(int, markAfterTheSwitch);
    {
        // The inner scope destroys this session before the logout and the second start, as if the
        // client had exited. init() does not run in between, so the settings written here carry
        // over to the next session.
        DemoSession session(app());
        QSignalSpy ended(&session, &DemoSession::ended);
        QVERIFY(session.start());
        BrennixTest::whenShown(QStringLiteral("logindlg"), [&](QWidget* dialog) {
            if (nextUserLogsIn)
                logInThrough(dialog, QStringLiteral("bob"), kBobPassword);
            else
                static_cast<DURID::FrameLessDialog*>(dialog)->done(0);
        });
        session.switchUser();
        // No events are run between switchUser() and this check, so the dialog must have been
        // answered, and ended sent if the switch was given up, before the call returned.
        QCOMPARE(ended.count(), nextUserLogsIn ? 0 : 1);
        QCOMPARE(switchMark(), markAfterTheSwitch);
    }
    app()->Logout();

    // The next start of the client: nothing in the environment to log in with.
    qunsetenv("BRENNIX_DEMO_USER");
    qunsetenv("BRENNIX_DEMO_PASSWORD");
    // Has to exist before next.start(), which returns only after the dialog has been answered.
    MessageWatcher messages;
    // Stays -1 if the dialog never comes up, so the comparison with 0 also proves that the handler
    // ran.
    int messagesWhileWaiting = -1;
    QString focused;
    BrennixTest::whenShown(QStringLiteral("logindlg"), [&](QWidget* dialog) {
        // Past the turn of the loop in which a start would report a failure.
        QVERIFY(BrennixTest::runEventsPast(20));
        messagesWhileWaiting = messages.count;
        QWidget* focus = QApplication::focusWidget();
        focused = focus ? focus->objectName() : QString();
        // setText() replaces a name already in the field, so alice can log in even where bob was
        // the last user.
        logInThrough(dialog, QStringLiteral("alice"), kAlicePassword);
    });
    DemoSession next(app());
    QVERIFY(next.start());
    QCOMPARE(messagesWhileWaiting, 0);
    QCOMPARE(messages.count, 0);
    // The one field still to fill: the user name, or the password of the
    // user who logged in last.
    QCOMPARE(focused, nextUserLogsIn ? QStringLiteral("passwordEdit") : QStringLiteral("userNameEdit"));
    QCOMPARE(loggedInUser(), QStringLiteral("alice"));
    QCOMPARE(switchMark(), 0);
}

void tst_DemoSession::closingTheMainWindowClosesDetachedPages()
{
    DemoSession session(app());
    QSignalSpy ended(&session, &DemoSession::ended);
    QVERIFY(session.start());
    DemoMainWindow* window = session.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The page is opened as a tab first, so that there is one to move out into its own window.
    window->OnPageOpened(DemoAbout);
    QPointer<DURID::AuxiliaryWindow> detached = window->OnMoveTabPage(DemoAbout, QPoint(200, 150));
    QVERIFY(detached);
    QVERIFY(QTest::qWaitForWindowExposed(detached));

    // The user closes the main window with its own close button.
    window->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    // Null means the detached window was destroyed, not just hidden.
    QTRY_VERIFY(!detached);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(visibleWindows(), QList<QWidget*>());
}

BRENNIX_TEST_MAIN_X11_WITH(DemoApplication, tst_DemoSession)
#include "tst_demosession.moc"
