// What the fuzz targets share: the input as Qt text and bytes, a check that
// ends the run as a finding when an invariant breaks, and a private home
// folder so that nothing a target does reaches the user's own.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace FuzzSupport {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

// Like assert, but also in release builds; libFuzzer keeps the input.
inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

// HOME and the XDG folders in a fresh folder below TMPDIR (/tmp without
// it), made once per process; returns that folder, for the target's own
// files. (The working folder stays, for libFuzzer's relative paths.)
inline QString privateHome()
{
    static QString home;
    if (!home.isEmpty())
        return home;
    const char* tmp = std::getenv("TMPDIR");
    QByteArray pattern = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/brennix-fuzz-XXXXXX";
    char* folder = ::mkdtemp(pattern.data());
    check(folder != nullptr, "no private home folder");
    ::setenv("HOME", folder, 1);
    ::setenv("XDG_CONFIG_HOME", (QByteArray(folder) + "/config").constData(), 1);
    ::setenv("XDG_DATA_HOME", (QByteArray(folder) + "/data").constData(), 1);
    ::setenv("XDG_CACHE_HOME", (QByteArray(folder) + "/cache").constData(), 1);
    home = QString::fromLocal8Bit(folder);
    return home;
}

} // namespace FuzzSupport
