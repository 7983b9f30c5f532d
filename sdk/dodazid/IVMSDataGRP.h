// A device group (type 769): a name and its members, video channels (kind
// 770) and alarm inputs (kind 771), as items and as id lists. The group tree
// builds its rows from it.
#pragma once

#include "sdk/dodazid/IVMSData.h"
#include "sdk/dodazid/IVMSTableID.h"

class IVMSArray;
class IVMSDataGRPItem;

// Members: the group holds a reference to each item (AddItem takes it, the
// group releases it on RemoveItem, Clear and destruction). Getters lend the
// item. The id lists follow the items. A copy of a group gets copies of the
// items.
//
// JSON members "videoItems" and "alarmInItems": arrays of the items' objects.
class DODAZID_EXPORT IVMSDataGRP : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataGRP)

public:
    // kind: 770 video channels, 771 alarm inputs; other kinds have no items.
    int GetItemCount(unsigned int kind) const;
    IVMSDataGRPItem* GetItemByIndex(unsigned int kind, int index) const;
    // The item whose id (the channel's or input's id) is id; null if none.
    IVMSDataGRPItem* GetItem(unsigned int kind, unsigned int id) const;
    // Adds an item of type 770 or 771 and sets its group id to this group's.
    // An item with the same id replaces the one there. 0, -1 for null or
    // another type.
    int AddItem(IVMSDataGRPItem* item);
    // 0, -1 when there is no such item.
    int RemoveItem(unsigned int kind, unsigned int id);

    const IVMSTableID& GetVideoChnIDs() const { return m_videoIds; }
    const IVMSTableID& GetAlarmInIDs() const { return m_alarmInIds; }

    bool Exchange(IZyJsonNode* node, bool write) override;

    IVMSDataGRP(const IVMSDataGRP& other);
    IVMSDataGRP& operator=(const IVMSDataGRP& other);
    ~IVMSDataGRP() override;

protected:
    IVMSDataGRP();

private:
    IVMSArray* items(unsigned int kind) const;
    IVMSTableID* ids(unsigned int kind);

    IVMSArray* m_videoItems;
    IVMSArray* m_alarmInItems;
    IVMSTableID m_videoIds;
    IVMSTableID m_alarmInIds;
};
