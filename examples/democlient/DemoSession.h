// The demo client's session with its user, as a real client runs it: the
// login (from the environment or through the login dialog), the main window
// for the logged-in user, a logout and a new login when the user switches,
// and the end of the client, detached pages' windows included, when the main
// window closes.
#pragma once

#include <QObject>
#include <QPointer>

class DemoApplication;
class DemoMainWindow;

class DemoSession : public QObject
{
    Q_OBJECT
public:
    explicit DemoSession(DemoApplication* app, QObject* parent = nullptr);
    // Closes the main window and its auxiliary windows; the session with the
    // site ends with the application object.
    ~DemoSession() override;

    // The page every new main window opens first (0: only the home page).
    void setFirstPage(int id);
    // The environment names a user and password to log in with (never the
    // command line, where every user of the machine could read them).
    static bool hasEnvironmentLogin();

    // Logs in and opens the main window; false when the user closed the
    // login dialog, or, without mayAsk, when the environment's login failed.
    bool start(bool mayAsk = true);
    DemoMainWindow* mainWindow() const;

public slots:
    // Logs the user out, closes the main window and asks for a login again;
    // the session ends when the user closes the login dialog instead.
    void switchUser();

signals:
    // A main window was opened for the user who just logged in.
    void windowOpened(DemoMainWindow* window);
    // The user is done: the main window was closed or the login given up.
    void ended();

private:
    bool logIn(bool switching, bool mayAsk = true);
    bool logInFromEnvironment();
    void openMainWindow();
    void closeMainWindow();

    DemoApplication* m_app;
    QPointer<DemoMainWindow> m_window;
    int m_firstPage = 0;
};
