// The process's last words on a fatal signal: a short text report (signal,
// fault address, registers, backtrace; no memory contents) written from the
// signal handler with async-signal-safe calls only. CrashCoreDump installs it.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace Platform {

// Length of the "YYYYMMDD-HHMMSS" part of a crash file name.
constexpr int kCrashTimeLength = 15;

// "<name>-<tag>-": the application name with characters that cannot or
// should not be in a file name replaced by '_', cut on a character boundary
// so that the whole name, time and ".dmp" included, fits in one file name.
QByteArray crashFilePrefix(const QString& applicationName, const char* tag);

// Writes "YYYYMMDD-HHMMSS" (and a terminating NUL) for the Unix time shifted
// by offsetSeconds, without the C library's time functions.
void formatCrashTime(qint64 unixTime, long offsetSeconds, char out[kCrashTimeLength + 1]);

// The "TracerPid:" value of a /proc/<pid>/status text; 0 when absent.
long tracerPidFromStatus(const char* text, std::size_t length);

// True when a debugger (any tracer) is attached. Async-signal-safe.
bool debuggerAttached();

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT on an
// alternate signal stack; the report goes to "<prefix>YYYYMMDD-HHMMSS.dmp" in
// the working folder at the time of the crash. The alternate stack is the
// calling thread's; the UTC offset of the time stamp is taken now, because
// the handler cannot call the time-zone code. Installing again replaces the
// prefix. False when a handler could not be installed.
bool installCrashHandler(const QByteArray& prefix);

} // namespace Platform
