// The base library's debug print: printf-style lines to a sink, stderr by
// default; tests install their own sink to read the lines.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "sdk/deruvi/DeruviExport.h"

// Outside text goes in as an argument, never as the format. Returns the
// number of characters written, -1 for a null format.
DERUVI_EXPORT int ZyPrintf(const char* format, ...) DERUVI_PRINTF(1, 2);
DERUVI_EXPORT int ZyVPrintf(const char* format, va_list args);

// Threads: ZyPrintf may be called from any thread; the sink is called under an
// internal lock (lines never interleave) and must not call ZyPrintf. Null
// restores the stderr sink.
DERUVI_EXPORT void ZySetPrintfSink(std::function<void(const char* line)> sink);

// The text with every credential of an address in it masked, for logs: the
// user information of each "scheme://" address goes (up to its last "@",
// also past a "?" or "#" that an unencoded password may hold), and the values
// of password-like parameters ("password=", "pwd=", "token=", ...) become
// "**".
DERUVI_EXPORT std::string ZyMaskCredentials(std::string text);
