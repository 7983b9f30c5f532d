#include "sdk/dodazid/IVMSTableID.h"

#include <algorithm>

unsigned int IVMSTableID::Get(int index) const
{
    return index >= 0 && index < GetCount() ? m_ids[static_cast<size_t>(index)] : 0;
}

int IVMSTableID::Find(unsigned int id) const
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

bool IVMSTableID::Add(unsigned int id)
{
    if (Find(id) >= 0)
        return false;
    m_ids.push_back(id);
    return true;
}

bool IVMSTableID::Remove(unsigned int id)
{
    const int index = Find(id);
    if (index < 0)
        return false;
    m_ids.erase(m_ids.begin() + index);
    return true;
}
