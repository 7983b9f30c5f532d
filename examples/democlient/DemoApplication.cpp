/*
 * Owns the session handle and the user record fetched for it. Taking over another session ends the
 * one before, and the destructor ends whatever is left.
 */
#include "DemoApplication.h"

#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/varevover/VaREvover.h"

DemoApplication::DemoApplication(int& argc, char** argv)
    : DURID::Applicatioin(argc, argv)
{
}

DemoApplication::~DemoApplication()
{
    Logout();
}

void DemoApplication::SetUsername(QString& name)
{
    m_username = name;
}

QString DemoApplication::GetUsername()
{
    return m_username;
}

void* DemoApplication::GetServer()
{
    return m_server;
}

void DemoApplication::SetServer(void* server)
{
    if (server == m_server)
        return;
    // The old session goes before the new handle is stored; afterwards its handle would be lost.
    Logout();
    m_server = server;
    if (!m_server)
        return;
    m_user = IVMSDataUSR::CreateObject();
    // A record that was not filled is released, so GetLoginUser() gives null instead of an empty
    // user.
    if (ZyCGetLoginUser(m_server, m_user) != 0) {
        m_user->Release();
        m_user = nullptr;
    }
}

DURID::PageMainWindow* DemoApplication::GetMainWindow()
{
    return m_mainWindow;
}

IVMSDataUSR* DemoApplication::GetLoginUser()
{
    return m_user;
}

int DemoApplication::LunchLocalGalvanor()
{
    return 0;
}

void DemoApplication::SetMainWindow(DURID::PageMainWindow* window)
{
    m_mainWindow = window;
}

void DemoApplication::Logout()
{
    // Both pointers are nulled, so a second Logout() does nothing.
    if (m_user) {
        m_user->Release();
        m_user = nullptr;
    }
    if (m_server) {
        ZyCDestroyServer(m_server);
        m_server = nullptr;
    }
}
