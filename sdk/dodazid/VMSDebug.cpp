#include "sdk/dodazid/VMSDebug.h"

#include <QDebug>
#include <QReadWriteLock>

#include <cstdarg>
#include <cstdio>

namespace {

QReadWriteLock& sinkLock()
{
    static QReadWriteLock lock(QReadWriteLock::Recursive);
    return lock;
}

VMSDBG_Sink& currentSink()
{
    static VMSDBG_Sink sink;
    return sink;
}

void defaultSink(int module, int level, const char* origin, const char* text)
{
    qDebug("[VMSDBG %d/%d] %s: %s", module, level, origin, text);
}

} // namespace

void VMSDBG_Printf_f(int module, int level, const char* origin, const char* format, ...)
{
    if (!format)
        return;
    char line[4096];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (written < 0)
        return;

    QReadLocker locker(&sinkLock());
    const VMSDBG_Sink& sink = currentSink();
    if (sink)
        sink(module, level, origin ? origin : "", line);
    else
        defaultSink(module, level, origin ? origin : "", line);
}

VMSDBG_Sink VMSDBG_SetSink(VMSDBG_Sink sink)
{
    QWriteLocker locker(&sinkLock());
    VMSDBG_Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}
