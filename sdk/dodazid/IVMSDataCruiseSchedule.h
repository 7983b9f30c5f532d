// A cruise (tour) schedule (type 3331): the named head of a tour whose items
// the cruise tree lists under it.
#pragma once

#include "sdk/dodazid/IVMSData.h"

class DODAZID_EXPORT IVMSDataCruiseSchedule : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataCruiseSchedule)

protected:
    IVMSDataCruiseSchedule() : IVMSData(VMS_TYPE_CRUISE) {}
};
