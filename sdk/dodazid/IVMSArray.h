// A counted array of records addressed by index: the rows of the table
// models. Each entry holds its own reference (see IVMSSerializable.h).
#pragma once

#include "sdk/dodazid/IVMSCollection.h"

class DODAZID_EXPORT IVMSArray : public IVMSCollection
{
    VMS_DECLARE_COUNTED(IVMSArray)

public:
    // The record at index, borrowed; null past the end.
    IVMSData* Get(int index) const { return GetDataByIndex(index); }

protected:
    IVMSArray();
    IVMSArray(const IVMSArray& other);
    ~IVMSArray() override;
};
