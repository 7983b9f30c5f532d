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
// by offsetSeconds, without the C library's time functions. Times before
// 0000-01-01 00:00:00 or after 9999-12-31 23:59:59 write those ends.
void formatCrashTime(qint64 unixTime, long offsetSeconds, char out[kCrashTimeLength + 1]);

// Creates the report file "<prefix>YYYYMMDD-HHMMSS.dmp" (prefix may hold a
// folder), owner-only, or "<prefix>YYYYMMDD-HHMMSS-<n>.dmp" (n 1 to 99, the
// prefix cut on a character boundary if the name would pass 255 bytes) when
// that name is taken. Only a file this call creates is opened: never one
// already there, nor through a symbolic link planted at the name
// (O_CREAT | O_EXCL | O_NOFOLLOW). Async-signal-safe. The descriptor, or -1.
int openCrashFile(const char* prefix, qint64 unixTime, long offsetSeconds);

// The "TracerPid:" value of a /proc/<pid>/status text; 0 when absent, and
// LONG_MAX for a number too long for a long (a tracer all the same).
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
