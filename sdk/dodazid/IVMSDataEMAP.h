// An electronic map (type 3073): a named plan on which map nodes are placed.
// The tree model shows a map node by the name of the map it refers to.
#pragma once

#include "sdk/dodazid/IVMSData.h"

class DODAZID_EXPORT IVMSDataEMAP : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataEMAP)

protected:
    IVMSDataEMAP() : IVMSData(VMS_TYPE_MAP) {}
};
