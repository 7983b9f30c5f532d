/*
 * Joins seconds and nanoseconds into whole milliseconds: 2 s and 5500000 ns give 2005.
 */
#include "platform/TickCount.h"

#include <time.h>

namespace Platform {

quint64 tickCount64()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return quint64(now.tv_sec) * 1000u + quint64(now.tv_nsec) / 1000000u;
}

} // namespace Platform
