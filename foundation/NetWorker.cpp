#include "foundation/NetWorker.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>
#include <QtDebug>

class NetWorkerPrivate
{
public:
    QNetworkAccessManager* manager = nullptr; // child of the NetWorker
};

NetWorker* NetWorker::instance()
{
    static NetWorker worker;
    return &worker;
}

NetWorker::NetWorker()
    : d(new NetWorkerPrivate)
{
    // Receivers on other threads get finished() queued, which needs the type.
    qRegisterMetaType<QNetworkReply*>();
    d->manager = new QNetworkAccessManager(this);
    d->manager->setTransferTimeout(TransferTimeoutMs);
    connect(d->manager, &QNetworkAccessManager::finished, this, &NetWorker::finished);
    // A first call from a worker thread must not tie the manager to a thread
    // that may end before the process does.
    if (QCoreApplication* app = QCoreApplication::instance())
        if (thread() != app->thread())
            moveToThread(app->thread());
}

NetWorker::~NetWorker() = default;

QNetworkReply* NetWorker::get(const QString& url)
{
    if (QThread::currentThread() != thread()) {
        qWarning("NetWorker::get called off the GUI thread; refused");
        return nullptr;
    }
    const QUrl address(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || address.host().isEmpty()) {
        qWarning("NetWorker::get refused the address %s", qPrintable(address.toDisplayString(QUrl::RemoveUserInfo)));
        return nullptr;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(TransferTimeoutMs);
    return d->manager->get(request);
}
