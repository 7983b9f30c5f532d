// The about dialog, the event-handling note and the online upgrade of the
// library, each behind a button. tools/demo.sh --upgrade-test-server serves a
// signed demo installer from a loopback update folder for the upgrade.
#pragma once

#include "framework/PageBase.h"

class QLabel;
class QNetworkAccessManager;

class DemoServicesPage : public DURID::PageBase
{
    Q_OBJECT
public:
    DemoServicesPage();

    // The address of the loopback update folder ("http://127.0.0.1:N/").
    static void setUpdateFolder(const QString& url);

private:
    void showAbout();
    void writeNote();
    void checkForUpgrade();
    void offerUpgrade(const QByteArray& updateInfo);

    QLabel* m_result = nullptr;
    QNetworkAccessManager* m_network = nullptr;
};
