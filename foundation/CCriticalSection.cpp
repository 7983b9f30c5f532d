/*
 * Forwards Enter, Leave and TryEnter to a recursive mutex, so nested entries by one thread do not
 * deadlock.
 */
#include "foundation/CCriticalSection.h"

namespace MwTools {

CCriticalSection::CCriticalSection() = default;

CCriticalSection::~CCriticalSection() = default;

void CCriticalSection::Enter()
{
    m_mutex.lock();
}

void CCriticalSection::Leave()
{
    m_mutex.unlock();
}

bool CCriticalSection::TryEnter()
{
    return m_mutex.try_lock();
}

} // namespace MwTools
