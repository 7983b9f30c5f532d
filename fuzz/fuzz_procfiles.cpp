// The /proc readers: any text as /proc/stat, /proc/<pid>/stat,
// /proc/meminfo, /proc/net/dev and /proc/self/status, and any time for the
// crash file's stamp.
#include "fuzz/FuzzSupport.h"

#include "platform/CpuTimes.h"
#include "platform/CrashHandler.h"
#include "platform/MachineLoadSource.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text = FuzzSupport::bytes(data, size);
    quint64 ticks = 0;
    // The answers of the time and network parsers are not checked: on text of any shape they only
    // have to return.
    Platform::parseSystemTimes(text, &ticks);
    Platform::SystemTimeSplit split;
    Platform::parseSystemTimeSplit(text, &split);
    Platform::parseProcessTimes(text, &ticks);
    // Starts out of range, so a parser that reports success without storing a value fails the
    // check.
    int percent = -1;
    if (Platform::parseMemoryLoad(text, &percent))
        FuzzSupport::check(percent >= 0 && percent <= 100, "memory load is a share");
    QList<Platform::NetInterface> interfaces;
    Platform::parseNetDev(text, &interfaces);
    FuzzSupport::check(Platform::tracerPidFromStatus(text.constData(), std::size_t(text.size())) >= 0,
                       "a tracer id is never negative");

    // The first eight bytes become the time and the next eight the offset, copied because the
    // input need not be aligned for a qint64.
    if (size >= 16) {
        qint64 time = 0;
        qint64 offset = 0;
        std::memcpy(&time, data, 8);
        std::memcpy(&offset, data + 8, 8);
        char stamp[Platform::kCrashTimeLength + 1];
        Platform::formatCrashTime(time, long(offset), stamp);
        // The stamp is eight digits, a dash at index 8, then digits up to its length; the array's
        // extra place holds the terminating zero.
        for (int i = 0; i < Platform::kCrashTimeLength; ++i)
            FuzzSupport::check(i == 8 ? stamp[i] == '-' : (stamp[i] >= '0' && stamp[i] <= '9'), "a stamp of digits");
        FuzzSupport::check(stamp[Platform::kCrashTimeLength] == '\0', "and its end");
    }
    return 0;
}
