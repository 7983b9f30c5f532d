#include "foundation/SingleApp.h"

#include "platform/LocalPeer.h"
#include "platform/PrivateFolder.h"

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
// Peers held at once (each for up to kPeerTimeoutMs); more are dropped at
// once, so that a flood cannot use up the process's file descriptors.
constexpr int kMaxPeers = 16;
// How often the guard checks that it still listens: Qt closes a server for
// good (and deletes its socket) when accepting fails, as it does once the
// process has no file descriptor left.
constexpr int kWatchMs = 1000;

QString lockName(const QString& socketName)
{
    return socketName + QStringLiteral(".lock");
}

// Whether a copy of this user answers at name.
bool answers(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name, QIODevice::ReadWrite);
    // A socket of another user under our name says nothing about us.
    const bool running = probe.waitForConnected(kProbeTimeoutMs)
        && Platform::localPeerIsSameUser(probe.socketDescriptor());
    probe.abort();
    return running;
}

} // namespace

SingleApp::SingleApp()
{
    const QString name = localName();
    if (name.isEmpty())
        return;
    // Copies starting at the same moment take turns from the probe to the
    // listen: otherwise both find no server, and the second replaces the
    // first's live socket with its own.
    const QString lock = lockName(name);
    QLockFile turn(lock);
    if (!turn.tryLock(kLockTimeoutMs))
        qWarning("Single-instance guard could not take its lock file %s", qPrintable(lock));
    running = answers(name);
    if (running)
        return;
    listen(name);
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this, name]() {
        // Such a server still says it listens, but its socket file is gone
        // (Qt deletes it as it closes the server). Gone otherwise, too, the
        // guard would be off.
        if (!server || QFileInfo::exists(name))
            return;
        server->close();
        // Listen again, unless a copy that started meanwhile took the name.
        QLockFile again(lockName(name));
        again.tryLock(kLockTimeoutMs);
        if (!answers(name))
            listen(name);
    });
    watch->start(kWatchMs);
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
    // No runtime folder: a folder of this user alone in the temporary folder.
    // A name right in it could be taken first by any other user.
    const QString folder = QDir::tempPath() + QStringLiteral("/brennix-") + QString::number(::geteuid());
    QString reason;
    if (!Platform::ensurePrivateFolder(folder, &reason)) {
        qWarning("Single-instance guard cannot use %s: %s", qPrintable(folder), qPrintable(reason));
        return QString();
    }
    return folder + QLatin1Char('/') + fileName;
}

void SingleApp::listen(const QString& name)
{
    if (!server) {
        server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server, &QLocalServer::newConnection, this, &SingleApp::NewLocalConnection);
    }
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
        const int held = server->findChildren<QLocalSocket*>(QString(), Qt::FindDirectChildrenOnly).size();
        if (held > kMaxPeers || !Platform::localPeerIsSameUser(socket->socketDescriptor())) {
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
