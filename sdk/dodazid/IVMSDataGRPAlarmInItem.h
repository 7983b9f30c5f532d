// An alarm input in a device group (type 771): device id, input number and
// the id of its group.
#pragma once

#include "sdk/dodazid/IVMSDataGRPItem.h"

class DODAZID_EXPORT IVMSDataGRPAlarmInItem : public IVMSDataGRPItem
{
    VMS_DECLARE_RECORD(IVMSDataGRPAlarmInItem)

protected:
    IVMSDataGRPAlarmInItem() : IVMSDataGRPItem(VMS_TYPE_GROUP_ALARMIN) {}
};
