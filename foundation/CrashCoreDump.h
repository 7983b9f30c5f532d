// The client's crash dump: once installed, a fatal signal (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT) leaves "<application>-0x59976F.0-YYYYMMDD-HHMMSS.dmp"
// (local time, owner-readable only) in the working folder, unless a debugger
// is attached, and the process then dies by the signal as it would have.
#pragma once

#include "foundation/BrennixExport.h"

// Installs the handler (again, with the current application name, when
// called again); 0 on success, -1 when it could not be installed. Call it
// from the main thread: the handler's own stack is set up for the calling
// thread, and the offset of local time is taken now.
BRENNIX_EXTERN_C int CrashCoreDump(void);
