/*
 * Steers the client library's sessions by editing, under one mutex, the shared state that holds
 * recorded calls, scripted codes and lock-outs.
 */
#include "sdk/varevover/ZyCTestHook.h"

#include "sdk/varevover/ZyCServer_p.h"

using namespace ZyCServer;

void ZyCTestHook::SetRecording(bool on)
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    s.recording = on;
}

QStringList ZyCTestHook::Calls()
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    // Copied while the lock is held, so calls recorded later do not change it.
    return s.calls;
}

void ZyCTestHook::ClearCalls()
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    s.calls.clear();
}

void ZyCTestHook::SetResult(const QString& function, int code, int times)
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    // Zero withdraws the script, which restores the function's own work.
    if (times == 0)
        s.scripts.remove(function);
    else
        s.scripts.insert(function, {code, times});
}

void ZyCTestHook::Reset()
{
    State& s = state();
    QMutexLocker locker(&s.mutex);
    s.scripts.clear();
    s.calls.clear();
    s.locks.clear();
    s.recording = false;
    closeAll(s);
}
