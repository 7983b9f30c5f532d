// The process-wide state of the simulated server behind the client library's
// calls and its test hook: the site, the open sessions, the lock-outs and the
// test scripts. Internal to the library.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "sdk/varevover/ZyCSiteFile.h"

class IVMSDataUSR;

namespace ZyCServer {

struct Session
{
    unsigned int userId = 0;
    QString userName;
    IVMSDataUSR* user = nullptr; // owned; holds the password given at login
    bool longSession = false;
};

// Failed logins of one user and where the lock-out steps stand.
struct LockState
{
    int failures = 0;
    int step = 0;          // 0 none, 1 to 3
    qint64 lockedUntil = 0; // ms since the epoch, CZyTime's clock
};

struct Script
{
    int code = 0;
    int times = -1;
};

// Threads: every member is guarded by mutex; each API call holds it from
// start to end.
struct State
{
    QMutex mutex;
    QString chosenPath; // from ZyCSetSiteFile
    ZyCSiteFile site;
    QString loadedPath;
    QDateTime loadedStamp;
    qint64 loadedSize = -1;
    bool loaded = false;

    QHash<quintptr, Session> sessions;
    quintptr nextHandle = 1;
    QHash<QString, LockState> locks;

    bool recording = false;
    QStringList calls;
    QHash<QString, Script> scripts;
};

State& state();
// Closes every session (under the caller's lock).
void closeAll(State& s);

} // namespace ZyCServer
