// Process-wide HTTP getter. Dialogs that download (the upgrade check, the
// client's own fetches) call get() and listen to finished(), which carries
// every reply of the getter's manager, so a receiver keeps the reply it asked
// for and ignores the others.
#pragma once

#include "foundation/BrennixExport.h"

#include <QObject>
#include <QString>

#include <memory>

class QNetworkReply;
class NetWorkerPrivate;

// Threads: the object lives on the GUI thread whichever thread first asks for
// it (the constructor moves it there); get() is for the GUI thread only and
// finished() is emitted there.
class BRENNIX_EXPORT NetWorker : public QObject
{
    Q_OBJECT
public:
    // Milliseconds a transfer may stall before the reply ends with a time-out.
    static constexpr int TransferTimeoutMs = 30000;

    static NetWorker* instance();
    ~NetWorker() override;

    // Starts a GET of an http or https address. The caller owns the reply and
    // deletes it with deleteLater() once it has finished. Null for any other
    // scheme, an address without a host, or a call off the GUI thread.
    QNetworkReply* get(const QString& url);

signals:
    // Every finished reply of the getter, whoever started it.
    void finished(QNetworkReply* reply);

private:
    NetWorker();
    std::unique_ptr<NetWorkerPrivate> d;
};
