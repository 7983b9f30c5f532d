// Milliseconds of a clock that never jumps with the wall clock, the Linux
// counterpart of GetTickCount64. Polling gates and timeouts measure with it.
#pragma once

#include <QtGlobal>

namespace Platform {

// Milliseconds since an arbitrary fixed point (boot), monotonic.
quint64 tickCount64();

} // namespace Platform
