/*
 * Puts a recursive lock behind plain calls, with a guard that pairs them.
 */
#include "sdk/deruvi/CZyMutex.h"

CZyMutex::CZyMutex() = default;
CZyMutex::~CZyMutex() = default;

int CZyMutex::Lock()
{
    m_mutex.lock();
    return 0;
}

int CZyMutex::Unlock()
{
    m_mutex.unlock();
    return 0;
}

bool CZyMutex::TryLock()
{
    return m_mutex.try_lock();
}

CZyGuard::CZyGuard(CZyMutex& mutex)
    : m_mutex(&mutex)
{
    m_mutex->Lock();
}

// A null mutex is accepted and makes the guard do nothing.
CZyGuard::CZyGuard(CZyMutex* mutex)
    : m_mutex(mutex)
{
    if (m_mutex)
        m_mutex->Lock();
}

CZyGuard::~CZyGuard()
{
    Unlock();
}

void CZyGuard::Unlock()
{
    if (m_mutex) {
        m_mutex->Unlock();
        // Forgetting the mutex keeps the destructor from unlocking a second time.
        m_mutex = nullptr;
    }
}
