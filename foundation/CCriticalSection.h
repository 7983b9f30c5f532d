// A plain lock object for callers that want Enter/Leave rather than a scoped
// locker. The owning thread may enter again; each Enter() or successful
// TryEnter() needs one Leave() from that thread.
#pragma once

#include "foundation/BrennixExport.h"

#include <mutex>

namespace MwTools {

class BRENNIX_EXPORT CCriticalSection
{
public:
    CCriticalSection();
    ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Blocks until this thread holds the lock.
    void Enter();
    void Leave();
    // Takes the lock when it is free or already this thread's; never blocks.
    bool TryEnter();

private:
    std::recursive_mutex m_mutex;
};

} // namespace MwTools
