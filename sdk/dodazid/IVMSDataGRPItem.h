// A member of a device group: a device's video channel or alarm input seen
// from the group. Its id is the id of the channel or input it stands for.
#pragma once

#include "sdk/dodazid/IVMSDataChannelBase.h"

class DODAZID_EXPORT IVMSDataGRPItem : public IVMSDataChannelBase
{
public:
    // The group that holds the item.
    unsigned int GetGroupID() const { return m_groupId; }
    void SetGroupID(unsigned int id) { m_groupId = id; }

    // JSON member "groupId" besides the base ones.
    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    using IVMSDataChannelBase::IVMSDataChannelBase;

private:
    unsigned int m_groupId = 0;
};
