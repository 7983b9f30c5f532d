// A file time as Windows hands it around: 100-nanosecond intervals in two
// 32-bit halves. Clients that carry such values over keep this layout.
#pragma once

#include <QtGlobal>

namespace Platform {

struct FILETIME
{
    quint32 dwLowDateTime = 0;
    quint32 dwHighDateTime = 0;
};

inline quint64 fileTimeValue(const FILETIME& time)
{
    return (quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace Platform
