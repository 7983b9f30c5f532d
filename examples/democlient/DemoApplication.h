// The demo's application object: it keeps what the library hands it after a
// login (session and user name), the logged-in user's record and the main
// window, and gives them back through the hooks.
#pragma once

#include "foundation/Applicatioin.h"

class IVMSDataUSR;

class DemoApplication : public DURID::Applicatioin
{
    Q_OBJECT
public:
    DemoApplication(int& argc, char** argv);
    ~DemoApplication() override;

    void SetUsername(QString& name) override;
    QString GetUsername() override;
    void* GetServer() override;
    void SetServer(void* server) override;
    DURID::PageMainWindow* GetMainWindow() override;
    IVMSDataUSR* GetLoginUser() override;
    // The demo site runs inside the client: nothing to start.
    int LunchLocalGalvanor() override;

    void SetMainWindow(DURID::PageMainWindow* window);
    // Ends the session; the user record goes with it.
    void Logout();

private:
    QString m_username;
    void* m_server = nullptr;
    IVMSDataUSR* m_user = nullptr;
    DURID::PageMainWindow* m_mainWindow = nullptr;
};
