/*
 * Keeps a group's video and alarm input items in two arrays, each paired with a table of item ids.
 * AddItem() and RemoveItem() change array and table together, and reading JSON goes through
 * AddItem() so the pairs stay in step. The arrays live as long as the group: assignment and
 * clearing replace their content, never the pointers.
 */
#include "sdk/dodazid/IVMSDataGRP.h"

#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSDataGRPItem.h"

VMS_IMPLEMENT_RECORD(IVMSDataGRP)

IVMSDataGRP::IVMSDataGRP()
    : IVMSData(VMS_TYPE_GROUP)
    , m_videoItems(IVMSArray::CreateObject())
    , m_alarmInItems(IVMSArray::CreateObject())
{
}

// Delegates first so that both arrays exist before the assignment copies into them.
IVMSDataGRP::IVMSDataGRP(const IVMSDataGRP& other)
    : IVMSDataGRP()
{
    *this = other;
}

IVMSDataGRP& IVMSDataGRP::operator=(const IVMSDataGRP& other)
{
    if (this == &other)
        return *this;
    IVMSData::operator=(other);
    // CopyFrom() duplicates the items, so the two groups share no item records.
    m_videoItems->CopyFrom(*other.m_videoItems);
    m_alarmInItems->CopyFrom(*other.m_alarmInItems);
    m_videoIds = other.m_videoIds;
    m_alarmInIds = other.m_alarmInIds;
    return *this;
}

IVMSDataGRP::~IVMSDataGRP()
{
    m_videoItems->Release();
    m_alarmInItems->Release();
}

IVMSArray* IVMSDataGRP::items(unsigned int kind) const
{
    if (kind == VMS_TYPE_GROUP_VIDEO)
        return m_videoItems;
    if (kind == VMS_TYPE_GROUP_ALARMIN)
        return m_alarmInItems;
    return nullptr;
}

IVMSTableID* IVMSDataGRP::ids(unsigned int kind)
{
    // Any kind but video gets the alarm table, so callers first make sure that items(kind) is not
    // null.
    return kind == VMS_TYPE_GROUP_VIDEO ? &m_videoIds : &m_alarmInIds;
}

int IVMSDataGRP::GetItemCount(unsigned int kind) const
{
    const IVMSArray* array = items(kind);
    return array ? array->GetCount() : 0;
}

IVMSDataGRPItem* IVMSDataGRP::GetItemByIndex(unsigned int kind, int index) const
{
    const IVMSArray* array = items(kind);
    return array ? static_cast<IVMSDataGRPItem*>(array->Get(index)) : nullptr;
}

IVMSDataGRPItem* IVMSDataGRP::GetItem(unsigned int kind, unsigned int id) const
{
    const IVMSArray* array = items(kind);
    if (!array)
        return nullptr;
    return static_cast<IVMSDataGRPItem*>(array->Get(array->FindByID(id)));
}

int IVMSDataGRP::AddItem(IVMSDataGRPItem* item)
{
    IVMSArray* array = item ? items(item->GetType()) : nullptr;
    if (!array)
        return -1;
    item->SetGroupID(GetID());
    // An id already present is replaced in place and its table entry stays valid: adding item 4
    // twice leaves one entry, the second record.
    const int existing = array->FindByID(item->GetID());
    if (existing >= 0)
        return array->Set(existing, item);
    ids(item->GetType())->Add(item->GetID());
    return array->Add(item) >= 0 ? 0 : -1;
}

int IVMSDataGRP::RemoveItem(unsigned int kind, unsigned int id)
{
    IVMSArray* array = items(kind);
    // An absent id gives index -1, which Delete() refuses, so the table is touched only after a
    // real removal.
    if (!array || array->Delete(array->FindByID(id)) != 0)
        return -1;
    ids(kind)->Remove(id);
    return 0;
}

bool IVMSDataGRP::Exchange(IZyJsonNode* node, bool write)
{
    // Must run before the items are read, because AddItem() stamps them with the group id loaded
    // here.
    if (!IVMSData::Exchange(node, write))
        return false;
    for (unsigned int kind : {unsigned(VMS_TYPE_GROUP_VIDEO), unsigned(VMS_TYPE_GROUP_ALARMIN)}) {
        const char* name = kind == VMS_TYPE_GROUP_VIDEO ? "videoItems" : "alarmInItems";
        IZyJsonNode* child = node->GetChild(name, write);
        if (!child)
            continue;
        IVMSArray* array = items(kind);
        if (write) {
            array->Exchange(child, true);
            continue;
        }
        // Read into a temporary array, so a failed read keeps the current items.
        IVMSArray* read = IVMSArray::CreateObject();
        if (read->Exchange(child, false)) {
            array->Clear();
            ids(kind)->Clear();
            for (int i = 0; i < read->GetCount(); ++i) {
                // Another kind would be filed by AddItem() in the other list, or may not be a
                // group item at all, making the cast invalid.
                if (read->Get(i)->GetType() == kind)
                    AddItem(static_cast<IVMSDataGRPItem*>(read->Get(i)));
            }
        }
        // Drops only the temporary array's references; items added to the group hold their own.
        read->Release();
    }
    return true;
}
