/*
 * Keeps a tree of counted nodes in which a node owns its children and points back to its parent
 * without a reference. Appending, deleting and replacing children go through the node's
 * HIRChildList, which checks a newcomer and sets or clears its parent link. JSON is written and
 * read recursively, and nodes that are read enter through the same list, so they pass the same
 * checks.
 */
#include "sdk/dodazid/IVMSDataHIR.h"

#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/dodazid/IVMSList.h"

VMS_IMPLEMENT_COUNTED(IVMSDataHIR)

// The child list of a node: keeps the children's parent links and refuses
// what would not be a tree.
class HIRChildList : public IVMSList
{
public:
    explicit HIRChildList(IVMSDataHIR* owner)
        : m_owner(owner)
    {
        TrackMembers();
    }
    // The owner goes: nothing may enter any more (a caller may still hold
    // the list through GetChildren).
    void Orphan() { m_owner = nullptr; }

protected:
    bool Accept(IVMSData* record) const override
    {
        if (!m_owner || record->GetType() != VMS_TYPE_HIERARCHY)
            return false;
        // Walks from the owner up to the root, the owner included. With A over B over C, adding A
        // under C visits C, B and then A, and is refused.
        for (const IVMSDataHIR* up = m_owner; up; up = up->m_parent) {
            if (up == record)
                return false;
        }
        return true;
    }
    void Entered(IVMSData* record) override { static_cast<IVMSDataHIR*>(record)->m_parent = m_owner; }
    void Left(IVMSData* record) override
    {
        IVMSDataHIR* node = static_cast<IVMSDataHIR*>(record);
        // A node that has meanwhile entered another list keeps the parent set there.
        if (m_owner && node->m_parent == m_owner)
            node->m_parent = nullptr;
    }

private:
    IVMSDataHIR* m_owner;
};

IVMSDataHIR::IVMSDataHIR()
    : IVMSData(VMS_TYPE_HIERARCHY)
    , m_children(new HIRChildList(this))
{
}

IVMSDataHIR::IVMSDataHIR(const IVMSDataHIR& other)
    : IVMSDataHIR()
{
    *this = other;
}

IVMSDataHIR& IVMSDataHIR::operator=(const IVMSDataHIR& other)
{
    if (this == &other)
        return *this;
    // The parent link is not copied: the target keeps its place in its own tree.
    IVMSData::operator=(other);
    SetData(other.m_data);
    m_playState = other.m_playState;
    m_viewState = other.m_viewState;
    m_children->CopyFrom(*other.m_children);
    return *this;
}

IVMSDataHIR::~IVMSDataHIR()
{
    // Clear must run while the owner is still set: after Orphan, Left would no longer null the
    // links, and surviving children would point to a destroyed node.
    Clear();
    static_cast<HIRChildList*>(m_children)->Orphan();
    m_children->Release();
    if (m_data)
        m_data->Release();
}

void IVMSDataHIR::AssignFrom(const IVMSData& other)
{
    *this = static_cast<const IVMSDataHIR&>(other);
}

void IVMSDataHIR::SetData(IVMSData* record)
{
    // Taken before the release, so that setting the record already held cannot drop its last
    // reference.
    if (record)
        record->AddRef();
    if (m_data)
        m_data->Release();
    m_data = record;
}

int IVMSDataHIR::GetChildrenCount() const
{
    return m_children->GetCount();
}

IVMSDataHIR* IVMSDataHIR::Child(int index) const
{
    return static_cast<IVMSDataHIR*>(m_children->GetDataByIndex(index));
}

int IVMSDataHIR::GetHIRIndex() const
{
    return m_parent ? m_parent->m_children->Find(this) : -1;
}

int IVMSDataHIR::AppendChild(IVMSDataHIR* node, bool unique)
{
    return m_children->Add(node, unique);
}

int IVMSDataHIR::DeleteChild(IVMSDataHIR* node)
{
    return m_children->Delete(node);
}

int IVMSDataHIR::ReplaceChild(IVMSData* old, IVMSData* newRecord)
{
    if (!newRecord)
        return -1;
    // Counts add up over the levels: a match in a child and two below it give 3. old is only
    // compared, never dereferenced, so it may lose its last reference during the walk.
    int changed = 0;
    for (int i = 0; i < GetChildrenCount(); ++i) {
        IVMSDataHIR* child = Child(i);
        if (old && child->m_data == old) {
            child->SetData(newRecord);
            ++changed;
        }
        changed += child->ReplaceChild(old, newRecord);
    }
    return changed;
}

int IVMSDataHIR::ReplaceChild(IVMSDataHIR* old, IVMSDataHIR* newNode)
{
    return m_children->Replace(old, newNode);
}

void IVMSDataHIR::Clear()
{
    m_children->Clear();
}

bool IVMSDataHIR::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("play", m_playState, write);
    node->Exchange("view", m_viewState, write);
    if (write) {
        if (m_data && !m_data->Exchange(node->GetChild("data", true), true))
            return false;
        IZyJsonNode* children = node->GetChild("children", true);
        children->Create(IZyJsonNode::Array);
        for (int i = 0; i < GetChildrenCount(); ++i) {
            if (!Child(i)->Exchange(children->Append(), true))
                return false;
        }
        return true;
    }
    if (IZyJsonNode* data = node->GetChild("data")) {
        // The stored type picks the class. A record that fails to load is dropped and the node
        // keeps the one it had; SetData takes its own reference, so the creating one is released
        // either way.
        IVMSData* record = IVMSData::CreateByType(static_cast<unsigned int>(data->GetInt64("type", 0)));
        if (record && record->Exchange(data, false))
            SetData(record);
        if (record)
            record->Release();
    }
    if (IZyJsonNode* children = node->GetChild("children")) {
        Clear();
        for (int i = 0; i < children->GetCount(); ++i) {
            IVMSDataHIR* child = CreateObject();
            // A child that fails to load is not appended and goes with the Release below; an
            // appended one lives on through the list's reference.
            if (child->Exchange(children->GetAt(i), false))
                AppendChild(child);
            child->Release();
        }
    }
    return true;
}
