// Small helpers of the tests that play from real peers: the threads the
// process runs (none may be left behind) and a port nobody listens on.
#pragma once

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>

inline int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// A port nobody listens on.
inline int closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}
