// A folder that only this user can reach, for files other users must not
// plant or replace (the single-instance guard's socket when there is no
// runtime folder): made with mode 0700 when missing, and checked when it is
// there already.
#pragma once

#include <QString>

namespace Platform {

// path made (mode 0700) or found as a real folder of the effective user
// that nobody else may enter; a folder of ours that others may enter is
// closed to them first. False, with why in reason, for anything else: a
// folder of another user, a symbolic link, a file, or one that cannot be
// made. A folder whose parent is missing is not made.
bool ensurePrivateFolder(const QString& path, QString* reason = nullptr);

} // namespace Platform
