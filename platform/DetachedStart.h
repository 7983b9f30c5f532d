// Starting a downloaded program exactly as it was checked: the file is opened
// once, checked through that descriptor, and started through it, so a file
// swapped in under the same name in between is never run.
#pragma once

#include <QString>

namespace Platform {

// Opens path for reading without following a symbolic link, keeps the
// descriptor for a later startDetachedFile (it is inherited by that program
// only) and makes the file readable and executable by its owner alone.
// -1 on failure.
int openForStart(const QString& path);

// The size of the open file; -1 on failure.
qint64 openFileSize(int fd);

// Calls check with the whole content of the open file (mapped, not copied)
// and returns its result; false when the file cannot be read.
bool checkOpenFile(int fd, bool (*check)(const uchar* data, qint64 size, void* context), void* context);

// Starts the program held open by fd detached, without a shell and without
// arguments, in its own session. True once it runs.
bool startDetachedFile(int fd, qint64* pid = nullptr);

void closeFile(int fd);

} // namespace Platform
