#include "foundation/SingleApp.h"

#include "platform/LocalPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <unistd.h>

namespace {

constexpr int kProbeTimeoutMs = 500;
constexpr int kPeerTimeoutMs = 1000;
// Longer than a probe and a listen of a copy starting beside this one.
constexpr int kLockTimeoutMs = 5000;

// The lock file beside the socket; a bare name lives in the temporary folder,
// as Qt puts the socket of one.
QString lockName(const QString& socketName)
{
    const QString path = QFileInfo(socketName).isAbsolute() ? socketName : QDir(QDir::tempPath()).filePath(socketName);
    return path + QStringLiteral(".lock");
}

} // namespace

SingleApp::SingleApp()
{
    const QString name = localName();
    // Copies starting at the same moment take turns from the probe to the
    // listen: otherwise both find no server, and the second replaces the
    // first's live socket with its own.
    const QString lock = lockName(name);
    QLockFile turn(lock);
    if (!turn.tryLock(kLockTimeoutMs))
        qWarning("Single-instance guard could not take its lock file %s", qPrintable(lock));
    {
        QLocalSocket probe;
        probe.connectToServer(name, QIODevice::ReadWrite);
        // A socket of another user under our name says nothing about us.
        running = probe.waitForConnected(kProbeTimeoutMs)
            && Platform::localPeerIsSameUser(probe.socketDescriptor());
        probe.abort();
    }
    if (!running)
        listen(name);
}

SingleApp::~SingleApp()
{
    delete server;
}

bool SingleApp::IsRunning() const
{
    return running;
}

QString SingleApp::GetAppName()
{
    const QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString SingleApp::localName()
{
    const QString fileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).absoluteFilePath(fileName);
    return fileName + QLatin1Char('-') + QString::number(::geteuid());
}

void SingleApp::listen(const QString& name)
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleApp::NewLocalConnection);
    if (server->listen(name))
        return;
    if (server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered the probe, so the name is left over from a copy
        // that did not end cleanly.
        QLocalServer::removeServer(name);
        if (server->listen(name))
            return;
    }
    qWarning("Single-instance guard cannot listen on %s: %s", qPrintable(name),
        qPrintable(server->errorString()));
}

void SingleApp::NewLocalConnection()
{
    while (server && server->hasPendingConnections()) {
        QLocalSocket* socket = server->nextPendingConnection();
        if (!socket)
            break;
        if (!Platform::localPeerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Never wait for the peer here: this runs on the GUI thread.
        const auto drop = [socket]() {
            socket->abort();
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::readyRead, socket, drop);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kPeerTimeoutMs, socket, drop);
    }
}
