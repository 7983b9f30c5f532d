// A list of record ids without duplicates, in insertion order: a group's
// video-channel and alarm-input members as ids.
#pragma once

#include <vector>

#include "sdk/dodazid/DodazidExport.h"

// A plain value, not counted.
class DODAZID_EXPORT IVMSTableID
{
public:
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    // 0 past the end.
    unsigned int Get(int index) const;
    // Index of id, -1 if absent.
    int Find(unsigned int id) const;
    // false when the id is there already.
    bool Add(unsigned int id);
    bool Remove(unsigned int id);
    void Clear() { m_ids.clear(); }
    const std::vector<unsigned int>& GetIDs() const { return m_ids; }

private:
    std::vector<unsigned int> m_ids;
};
