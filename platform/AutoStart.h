// Starting a program with the desktop session: the XDG autostart entry
// "<config>/autostart/<name>.desktop", the Linux counterpart of the per-user
// Run key of Windows.
#pragma once

#include <QString>

namespace Platform {

// Path of the entry for an application name; empty for a name that cannot be
// a file name (empty, ".", "..", or holding '/' or a control character) and
// when the user has no configuration folder.
QString autostartEntryPath(const QString& name);

// Writes (on) or removes (off) the entry whose Exec= starts program. False
// when the entry could not be written or removed, or program cannot be put
// on an Exec= line.
bool setAutostart(const QString& name, const QString& program, bool on);

// True when the entry exists and its Exec= names program.
bool autostartNames(const QString& name, const QString& program);

// The program of an Exec= value: its first argument, unquoted.
QString execProgram(const QString& execValue);

} // namespace Platform
