#include "DemoSession.h"

#include "DemoApplication.h"
#include "DemoMainWindow.h"

#include "dialogs/CLoginDlg.h"
#include "foundation/VADEvuzore.h"
#include "sdk/varevover/VaREvover.h"

#include <QGuiApplication>

namespace {

// The demo site answers here.
const char kDemoServer[] = "127.0.0.1:9000";

} // namespace

DemoSession::DemoSession(DemoApplication* app, QObject* parent)
    : QObject(parent)
    , m_app(app)
{
    // The session decides when the client ends: between the main window of
    // one user and that of the next no window may be up.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

DemoSession::~DemoSession()
{
    closeMainWindow();
}

void DemoSession::setFirstPage(int id)
{
    m_firstPage = id;
}

bool DemoSession::hasEnvironmentLogin()
{
    return !qEnvironmentVariableIsEmpty("BRENNIX_DEMO_USER") && !qEnvironmentVariableIsEmpty("BRENNIX_DEMO_PASSWORD");
}

bool DemoSession::start(bool mayAsk)
{
    if (!logIn(false, mayAsk))
        return false;
    openMainWindow();
    return true;
}

DemoMainWindow* DemoSession::mainWindow() const
{
    return m_window;
}

void DemoSession::switchUser()
{
    if (!m_window)
        return;
    // The client's mark for the dialog: a user switch is under way.
    VADEvuzore::SetAppSetting(QStringLiteral("login/switch"), 1);
    closeMainWindow();
    m_app->Logout();
    if (!logIn(true)) {
        emit ended();
        return;
    }
    openMainWindow();
}

bool DemoSession::logIn(bool switching, bool mayAsk)
{
    bool loggedIn = !switching && logInFromEnvironment();
    if (!loggedIn && mayAsk) {
        CLoginDlg login;
        login.setSwitchUserStyle(switching);
        // A switch asks for the next user; only a start logs in by itself.
        loggedIn = (!switching && login.AutoLogin()) || login.exec() == 1;
    }
    // The switch is over once someone is logged in.
    if (loggedIn)
        VADEvuzore::SetAppSetting(QStringLiteral("login/switch"), 0);
    return loggedIn;
}

bool DemoSession::logInFromEnvironment()
{
    if (!hasEnvironmentLogin())
        return false;
    const QByteArray user = qgetenv("BRENNIX_DEMO_USER");
    const QByteArray password = qgetenv("BRENNIX_DEMO_PASSWORD");
    void* server = nullptr;
    const QByteArray url = QByteArray("http://") + kDemoServer + "/longpolling";
    if (ZyCCreateServer(&server, url.constData(), user.constData(), password.constData(), 0) != 0)
        return false;
    ZyCEnableLongSession(server, 1);
    QString name = QString::fromUtf8(user);
    m_app->SetUsername(name);
    m_app->SetServer(server);
    return true;
}

void DemoSession::openMainWindow()
{
    m_window = new DemoMainWindow;
    m_app->SetMainWindow(m_window);
    m_window->SetAccount(m_app->GetLoginUser());
    // Queued: the request comes from the window's own account menu.
    connect(m_window, &DemoMainWindow::switchUserRequested, this, &DemoSession::switchUser, Qt::QueuedConnection);
    connect(m_window, &DemoMainWindow::closed, this, &DemoSession::ended);
    m_window->show();
    // The client's window after the login has the keyboard, also where no
    // window manager would give it.
    m_window->activateWindow();
    if (m_firstPage)
        m_window->OnPageOpened(m_firstPage);
    emit windowOpened(m_window);
}

void DemoSession::closeMainWindow()
{
    if (!m_window)
        return;
    // Closed by the session, the window does not end it.
    disconnect(m_window, nullptr, this, nullptr);
    m_window->close();
    m_app->SetMainWindow(nullptr);
    delete m_window.data();
}
