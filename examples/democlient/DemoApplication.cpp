#include "DemoApplication.h"

DemoApplication::DemoApplication(int& argc, char** argv)
    : DURID::Applicatioin(argc, argv)
{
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
    m_server = server;
}
