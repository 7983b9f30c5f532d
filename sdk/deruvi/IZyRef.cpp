#include "sdk/deruvi/IZyRef.h"

IZyRef::IZyRef()
    : m_ref(1)
{
}

IZyRef::IZyRef(const IZyRef&)
    : m_ref(1)
{
}

IZyRef::~IZyRef() = default;

long IZyRef::AddRef()
{
    return m_ref.fetch_add(1, std::memory_order_relaxed) + 1;
}

long IZyRef::Release()
{
    const long left = m_ref.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

long IZyRef::GetRef() const
{
    return m_ref.load(std::memory_order_relaxed);
}
