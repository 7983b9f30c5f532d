// The record library's log function: one printf-style line per call, tagged
// with a module, a level and its origin (the qualified function name). Lines
// go to a sink; the default sink writes them as Qt debug messages.
#pragma once

#include <functional>

#include "sdk/dodazid/DodazidExport.h"

// module: 32767 for the client's own code; level: 1 information, 2 error.
// Outside text (addresses, names, server replies) goes in as an argument,
// never as the format; secrets (passwords, access keys) go in not at all.
// Lines longer than 4095 bytes are cut.
extern "C" DODAZID_EXPORT void VMSDBG_Printf_f(int module, int level, const char* origin,
                                               const char* format, ...)
    __attribute__((format(printf, 4, 5)));

using VMSDBG_Sink = std::function<void(int module, int level, const char* origin, const char* text)>;

// Replaces the sink (null restores the default) and returns the previous one.
// Threads: VMSDBG_Printf_f may be called from any thread; the sink runs under
// a shared lock, so it may log again (but not call VMSDBG_SetSink), and once
// VMSDBG_SetSink returns no call of the old sink is still running.
DODAZID_EXPORT VMSDBG_Sink VMSDBG_SetSink(VMSDBG_Sink sink);
