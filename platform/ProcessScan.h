// Finding running programs by their executable: a scan of /proc/<pid>/exe.
// Processes whose link cannot be read (other users', kernel threads) are
// skipped, so they never match.
#pragma once

#include <QList>
#include <QString>

namespace Platform {

// The canonical form of an executable path that a process's exe link can
// equal: symlinks and "." resolved; empty when the file does not exist.
QString canonicalExecutable(const QString& path);

// The executable of a running process, empty when it cannot be read or the
// process has ended.
QString processExecutable(qint64 pid);

// Ids of the running processes whose executable is exactly path (compared
// with its canonical form; Linux paths are case-sensitive), lowest first.
QList<qint64> processesRunning(const QString& path);

} // namespace Platform
