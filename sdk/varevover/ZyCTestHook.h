// A test hook of the client library: records the calls made of it and
// returns scripted result codes, so that tests of the login dialog, trees and
// password change can steer the session without a site.
#pragma once

#include <QString>
#include <QStringList>

#include "sdk/varevover/VarevoverExport.h"

// Threads: any thread (the client library's lock).
class VAREVOVER_EXPORT ZyCTestHook
{
public:
    // Starts or stops recording calls.
    static void SetRecording(bool on);
    // Each call since recording began, as "ZyCGetDev(1, 7)": the function with
    // its arguments; a session appears as its number, a password as "***".
    static QStringList Calls();
    static void ClearCalls();

    // The next times calls of function (times -1: all until Reset) return
    // code without doing their work. A scripted 0 for ZyCCreateServer opens
    // a session without looking at address, password or lock-out (for a user
    // the site does not know, a record with just the name); a scripted code
    // for ZyCGetVMSObject gives null.
    static void SetResult(const QString& function, int code, int times = -1);

    // Forgets scripts, recorded calls, lock-outs and failure counts, closes
    // every session and turns recording off.
    static void Reset();
};
