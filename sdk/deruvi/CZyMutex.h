// A recursive mutual-exclusion lock of the base library and CZyGuard, the
// scoped holder callers use with it.
#pragma once

#include <mutex>

#include "sdk/deruvi/DeruviExport.h"

// Threads: any; the same thread may lock it again (as a critical section).
class DERUVI_EXPORT CZyMutex
{
public:
    CZyMutex();
    ~CZyMutex();

    CZyMutex(const CZyMutex&) = delete;
    CZyMutex& operator=(const CZyMutex&) = delete;

    // 0 on success.
    int Lock();
    int Unlock();
    // true when taken.
    bool TryLock();

private:
    std::recursive_mutex m_mutex;
};

// Holds the mutex from construction to destruction (or Unlock).
class DERUVI_EXPORT CZyGuard
{
public:
    explicit CZyGuard(CZyMutex& mutex);
    explicit CZyGuard(CZyMutex* mutex);
    ~CZyGuard();

    CZyGuard(const CZyGuard&) = delete;
    CZyGuard& operator=(const CZyGuard&) = delete;

    void Unlock();

private:
    CZyMutex* m_mutex;
};
