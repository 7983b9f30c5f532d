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

// The text with every credential of the addresses in it masked, for logs and
// for what is drawn on screen; the one masking rule of the library and its
// layers:
//  - the user info of every "scheme://user:password@host" goes (up to the
//    authority's last '@', also past a '?' or '#' that an unencoded password
//    may hold);
//  - the value of "authen=" (any letter case) up to the next '/', '?', '&',
//    '#', blank or the end becomes "**";
//  - the value of every password-like parameter (password, passwd, pwd, pass,
//    token, key, secret, auth, sign; any letter case) up to the next '&',
//    '#', blank or the end becomes "**".
// Everything else stays as it was.
DERUVI_EXPORT std::string ZyMaskCredentials(std::string text);
