#include "sdk/dodazid/IVMSCollection.h"

#include "sdk/deruvi/IZyJsonNode.h"

IVMSCollection::~IVMSCollection()
{
    IVMSCollection::Clear();
}

IVMSCollection::IVMSCollection(const IVMSCollection& other)
    : IVMSSerializable(other)
    , m_items(other.m_items)
{
    for (IVMSData* record : m_items)
        record->AddRef();
}

IVMSCollection& IVMSCollection::operator=(const IVMSCollection& other)
{
    if (this == &other)
        return *this;
    // References first, so a record held by both sides never drops to 0.
    for (IVMSData* record : other.m_items)
        record->AddRef();
    Clear();
    m_items = other.m_items;
    for (IVMSData* record : m_items)
        Entered(record);
    return *this;
}

IVMSData* IVMSCollection::GetDataByIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)];
}

int IVMSCollection::Find(const IVMSData* record) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == record)
            return static_cast<int>(i);
    }
    return -1;
}

int IVMSCollection::FindByID(unsigned int id) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->GetID() == id)
            return static_cast<int>(i);
    }
    return -1;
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
    record->AddRef();
    if (front)
        m_items.insert(m_items.begin(), record);
    else
        m_items.push_back(record);
    Entered(record);
    return front ? 0 : GetCount() - 1;
}

int IVMSCollection::Set(int index, IVMSData* record)
{
    if (index < 0 || index >= GetCount() || !record || !Accept(record))
        return -1;
    IVMSData*& slot = m_items[static_cast<size_t>(index)];
    if (slot == record)
        return 0;
    record->AddRef();
    IVMSData* old = slot;
    slot = record;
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
    IVMSData* record = m_items[static_cast<size_t>(index)];
    m_items.erase(m_items.begin() + index);
    release(record);
    return 0;
}

int IVMSCollection::Delete(IVMSData* record)
{
    return record ? Delete(Find(record)) : -1;
}

void IVMSCollection::Clear()
{
    std::vector<IVMSData*> items;
    items.swap(m_items);
    for (IVMSData* record : items)
        release(record);
}

void IVMSCollection::CopyFrom(const IVMSCollection& other)
{
    std::vector<IVMSData*> copies;
    copies.reserve(other.m_items.size());
    for (const IVMSData* record : other.m_items)
        copies.push_back(record->Duplicate());
    Clear();
    for (IVMSData* copy : copies) {
        Add(copy);
        copy->Release();
    }
}

void IVMSCollection::release(IVMSData* record)
{
    // A record that is still in the sequence elsewhere stays a member.
    if (Find(record) < 0)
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
        for (IVMSData* record : m_items) {
            if (!record->Exchange(node->Append(), true))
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
