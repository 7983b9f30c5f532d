// The demo's application object: it keeps the session and user name the
// library hands it after a login.
#pragma once

#include "foundation/Applicatioin.h"

class DemoApplication : public DURID::Applicatioin
{
    Q_OBJECT
public:
    DemoApplication(int& argc, char** argv);

    void SetUsername(QString& name) override;
    QString GetUsername() override;
    void* GetServer() override;
    void SetServer(void* server) override;

private:
    QString m_username;
    void* m_server = nullptr;
};
