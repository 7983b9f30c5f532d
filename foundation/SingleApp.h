// Tells whether another copy of the client already runs for this user. The
// first copy listens on a local socket named after the executable, in the
// user's runtime folder; later copies find it there at construction.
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
    // once when data comes or the peer leaves, else after one second.
    void NewLocalConnection();

private:
    // The socket's full name: "$XDG_RUNTIME_DIR/<executable file name>", or
    // the file name with the user id in Qt's temporary folder.
    static QString localName();
    void listen(const QString& name);

    QLocalServer* server = nullptr;
    bool running = false;
};
