// Tells whether another copy of the client already runs for this user. The
// first copy listens on a local socket named after the executable, in the
// user's runtime folder; later copies find it there at construction. The
// first copy listens again should its server ever close (as Qt closes it
// when the process runs out of file descriptors), and holds at most a few
// peers at a time.
#pragma once

#include "foundation/BrennixExport.h"

#include <QObject>
#include <QString>

class QLocalServer;

class BRENNIX_EXPORT SingleApp : public QObject
{
    Q_OBJECT
public:
    // Probes for a running copy at once and listens when there is none.
    // Copies starting together take turns through a lock file beside the
    // socket ("<socket>.lock"), so exactly one of them is the first.
    SingleApp();
    ~SingleApp() override;

    bool IsRunning() const;
    // The executable's file name without its extension.
    static QString GetAppName();

public slots:
    // Accepts every waiting connection and closes it without reading: at
    // once when data comes or the peer leaves, else after one second; at
    // once, too, past 16 peers held.
    void NewLocalConnection();

private:
    // The socket's full name: "$XDG_RUNTIME_DIR/<executable file name>", or
    // the file name in "brennix-<user id>" of Qt's temporary folder, a folder
    // of mode 0700 made and checked (platform/PrivateFolder.h); empty, and
    // no guard, when that folder is another user's.
    static QString localName();
    void listen(const QString& name);

    QLocalServer* server = nullptr;
    bool running = false;
};
