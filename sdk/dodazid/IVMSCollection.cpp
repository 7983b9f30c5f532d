#include "sdk/dodazid/IVMSCollection.h"

#include "sdk/deruvi/IZyJsonNode.h"

#include <unordered_map>

// Where each record sits: its number of entries and, for up to two entries,
// their slots in the gap vector (a permutation written with Set holds a record
// twice for a moment). A record with more entries is found by a scan.
class IVMSCollection::Index : public VMSGapVector<IVMSData*>::Observer
{
public:
    explicit Index(const VMSGapVector<IVMSData*>& items)
        : m_items(items)
    {
        m_entries.reserve(static_cast<size_t>(items.size()));
        for (int i = 0; i < items.size(); ++i)
            added(items[i], items.slotOf(i));
    }

    void added(const IVMSData* record, size_t slot)
    {
        Entry& entry = m_entries[record];
        if (entry.count < 2)
            entry.where[entry.count] = slot;
        ++entry.count;
    }

    void removed(const IVMSData* record, size_t slot)
    {
        auto it = m_entries.find(record);
        if (it == m_entries.end())
            return;
        Entry& entry = it->second;
        if (entry.count == 1) {
            m_entries.erase(it);
            return;
        }
        if (entry.count == 2)
            entry.where[0] = entry.where[0] == slot ? entry.where[1] : entry.where[0];
        --entry.count;
        if (entry.count == 2) {
            // Down from three or more: look the two up again (the one going
            // is still in its slot).
            int found = 0;
            for (int i = 0; i < m_items.size() && found < 2; ++i) {
                const size_t s = m_items.slotOf(i);
                if (m_items.slot(s) == record && s != slot)
                    entry.where[found++] = s;
            }
        }
    }

    void Moved(IVMSData* const& record, size_t from, size_t to) override
    {
        auto it = m_entries.find(record);
        if (it == m_entries.end() || it->second.count > 2)
            return;
        Entry& entry = it->second;
        for (int k = 0; k < entry.count; ++k) {
            if (entry.where[k] == from) {
                entry.where[k] = to;
                return;
            }
        }
    }

    int count(const IVMSData* record) const
    {
        auto it = m_entries.find(record);
        return it == m_entries.end() ? 0 : it->second.count;
    }

    int find(const IVMSData* record) const
    {
        auto it = m_entries.find(record);
        if (it == m_entries.end())
            return -1;
        const Entry& entry = it->second;
        if (entry.count == 1)
            return m_items.indexOfSlot(entry.where[0]);
        if (entry.count == 2)
            return std::min(m_items.indexOfSlot(entry.where[0]), m_items.indexOfSlot(entry.where[1]));
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items[i] == record)
                return i;
        }
        return -1;
    }

private:
    struct Entry
    {
        int count = 0;
        size_t where[2] = {0, 0};
    };

    const VMSGapVector<IVMSData*>& m_items;
    std::unordered_map<const IVMSData*, Entry> m_entries;
};

IVMSCollection::IVMSCollection() = default;

IVMSCollection::~IVMSCollection()
{
    IVMSCollection::Clear();
}

IVMSCollection::IVMSCollection(const IVMSCollection& other)
    : IVMSSerializable(other)
    , m_items(other.m_items)
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->AddRef();
}

IVMSCollection& IVMSCollection::operator=(const IVMSCollection& other)
{
    if (this == &other)
        return *this;
    // References first, so a record held by both sides never drops to 0.
    for (int i = 0; i < other.GetCount(); ++i)
        other.m_items[i]->AddRef();
    Clear();
    m_items = other.m_items;
    for (int i = 0; i < m_items.size(); ++i)
        Entered(m_items[i]);
    return *this;
}

IVMSCollection::Index* IVMSCollection::index() const
{
    if (!m_index) {
        m_index.reset(new Index(m_items));
        const_cast<VMSGapVector<IVMSData*>&>(m_items).setObserver(m_index.get());
    }
    return m_index.get();
}

IVMSData* IVMSCollection::GetDataByIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[index];
}

int IVMSCollection::Find(const IVMSData* record) const
{
    return record ? index()->find(record) : -1;
}

int IVMSCollection::FindByID(unsigned int id) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->GetID() == id)
            return i;
    }
    return -1;
}

void IVMSCollection::insertAt(int position, IVMSData* record)
{
    record->AddRef();
    m_items.insert(position, record);
    if (m_index)
        m_index->added(record, m_items.slotOf(position));
    Entered(record);
}

int IVMSCollection::Add(IVMSData* record, bool unique, bool front)
{
    if (!record || !Accept(record))
        return -1;
    if (unique) {
        const int existing = Find(record);
        if (existing >= 0)
            return existing;
    }
    const int position = front ? 0 : GetCount();
    insertAt(position, record);
    return position;
}

int IVMSCollection::Set(int index, IVMSData* record)
{
    if (index < 0 || index >= GetCount() || !record || !Accept(record))
        return -1;
    IVMSData*& slot = m_items[index];
    if (slot == record)
        return 0;
    record->AddRef();
    IVMSData* old = slot;
    slot = record;
    if (m_index) {
        const size_t where = m_items.slotOf(index);
        m_index->removed(old, where);
        m_index->added(record, where);
    }
    Entered(record);
    release(old);
    return 0;
}

int IVMSCollection::Replace(IVMSData* old, IVMSData* newRecord)
{
    const int index = Find(old);
    if (!old || index < 0)
        return -1;
    return Set(index, newRecord);
}

int IVMSCollection::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        return -1;
    IVMSData* record = m_items[index];
    if (m_index)
        m_index->removed(record, m_items.slotOf(index));
    m_items.erase(index);
    release(record);
    return 0;
}

int IVMSCollection::Delete(IVMSData* record)
{
    return record ? Delete(Find(record)) : -1;
}

void IVMSCollection::Clear()
{
    VMSGapVector<IVMSData*> items;
    items.swap(m_items);
    if (m_index) {
        m_items.setObserver(nullptr);
        m_index.reset();
    }
    for (int i = 0; i < items.size(); ++i) {
        IVMSData* record = items[i];
        if (m_tracksMembers)
            Left(record);
        record->Release();
    }
}

void IVMSCollection::CopyFrom(const IVMSCollection& other)
{
    std::vector<IVMSData*> copies;
    copies.reserve(static_cast<size_t>(other.GetCount()));
    for (int i = 0; i < other.GetCount(); ++i)
        copies.push_back(other.m_items[i]->Duplicate());
    Clear();
    for (IVMSData* copy : copies) {
        Add(copy);
        copy->Release();
    }
}

void IVMSCollection::release(IVMSData* record)
{
    // A record that is still in the sequence elsewhere stays a member.
    if (m_tracksMembers && index()->count(record) == 0)
        Left(record);
    record->Release();
}

bool IVMSCollection::Exchange(IZyJsonNode* node, bool write)
{
    if (!node)
        return false;
    if (write) {
        node->Clear();
        node->Create(IZyJsonNode::Array);
        for (int i = 0; i < m_items.size(); ++i) {
            if (!m_items[i]->Exchange(node->Append(), true))
                return false;
        }
        return true;
    }
    if (!node->IsArray())
        return false;
    Clear();
    for (int i = 0; i < node->GetCount(); ++i) {
        IZyJsonNode* item = node->GetAt(i);
        IVMSData* record = IVMSData::CreateByType(static_cast<unsigned int>(item->GetInt64("type", 0)));
        if (!record)
            continue;
        if (record->Exchange(item, false))
            Add(record);
        record->Release();
    }
    return true;
}

bool IVMSCollection::Accept(IVMSData*) const
{
    return true;
}

void IVMSCollection::Entered(IVMSData*)
{
}

void IVMSCollection::Left(IVMSData*)
{
}
