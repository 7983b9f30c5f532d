// An alarm input of a device (type 259), as the client library lists it:
// its name and its input number on the device.
#pragma once

#include "sdk/dodazid/IVMSDataChannelBase.h"

class DODAZID_EXPORT IVMSDataAlarmIn : public IVMSDataChannelBase
{
    VMS_DECLARE_RECORD(IVMSDataAlarmIn)

protected:
    IVMSDataAlarmIn() : IVMSDataChannelBase(VMS_TYPE_DEVICE_ALARMIN) {}
};
