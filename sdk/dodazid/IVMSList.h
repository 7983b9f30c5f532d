// A counted list of records: what the client library fills with query
// results and what trees and table models are built from. Each entry holds
// its own reference (see IVMSSerializable.h).
#pragma once

#include "sdk/dodazid/IVMSCollection.h"

class IVMSArray;

class DODAZID_EXPORT IVMSList : public IVMSCollection
{
    VMS_DECLARE_COUNTED(IVMSList)

public:
    // Puts the records from index from on, in list order, into array (which
    // takes its own references); append false empties the array first. The
    // number of records put in, -1 for a null array.
    int Get(IVMSArray* array, int from = 0, bool append = false) const;

protected:
    IVMSList();
    IVMSList(const IVMSList& other);
    ~IVMSList() override;
};
