// The demo's mail settings: the account of the e-mail record (server,
// security, port, login, sender) and the test mail, which goes out through
// the library's CallDebuger. tools/demo.sh --smtp-test-server starts a
// loopback SMTP server and fills the account in for it.
#pragma once

#include "framework/PageBase.h"

#include "sdk/dodazid/VMSDebug.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class DemoMailPage : public DURID::PageBase
{
    Q_OBJECT
public:
    DemoMailPage();
    ~DemoMailPage() override;

    // "host:port" of the loopback test server; its password comes from the
    // environment (BRENNIX_DEMO_SMTP_PASSWORD), never the command line.
    static void setTestServer(const QString& address);

private:
    void showAccount();
    void save();
    void sendTestMail();
    void showStatus(int status);

    QLineEdit* m_server = nullptr;
    QComboBox* m_security = nullptr;
    QSpinBox* m_port = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_sender = nullptr;
    QLabel* m_status = nullptr;
    VMSDBG_Sink m_previousSink;
};
