// Ending another program: SIGTERM, then SIGKILL once a bounded wait has run
// out. Never waits without a bound on a program that is not ours.
#pragma once

#include <QString>

namespace Platform {

// Ends the process pid while it still runs executable (checked before each
// signal, so a reused id is left alone). Waits up to graceMs for it to leave
// after SIGTERM, then sends SIGKILL and waits up to killWaitMs. True when the
// process is gone (a zombie counts as gone), false when it could not be
// signalled or outlived both waits.
bool endProcess(qint64 pid, const QString& executable, int graceMs = 3000, int killWaitMs = 2000);

// True while pid names a live process (not a zombie).
bool processAlive(qint64 pid);

} // namespace Platform
