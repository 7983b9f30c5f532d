// Conversions between Unicode text and zero-terminated 8-bit strings (UTF-8
// and the local code page) for the closed libraries' C interfaces.
#pragma once

#include "foundation/BrennixExport.h"

#include <QString>

// Threads: each thread has its own two result buffers, so conversions on
// different threads never share memory; a result stays valid until the same
// thread calls the same function again.
class BRENNIX_EXPORT CCodeConvert
{
public:
    // Bytes a result holds at most, not counting the terminating zero.
    static constexpr int MaxBytes = 255;

    // Null gives an empty string; invalid sequences become U+FFFD.
    static QString UTF82Unicode(const char* text);
    // The encoding cut to at most MaxBytes bytes, always at a whole
    // character, in this thread's buffer of the function.
    static char* Unicode2UTF8(QString text);
    static char* Unicode2ASNI(QString text);
};
