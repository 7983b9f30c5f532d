/*
 * Copies a tail of the list into an array. A negative start counts as 0, and only records the
 * array accepts are counted.
 */
#include "sdk/dodazid/IVMSList.h"

#include "sdk/dodazid/IVMSArray.h"

IVMSList::IVMSList() = default;
IVMSList::IVMSList(const IVMSList& other) = default;
IVMSList::~IVMSList() = default;

VMS_IMPLEMENT_COUNTED(IVMSList)

int IVMSList::Get(IVMSArray* array, int from, bool append) const
{
    if (!array)
        return -1;
    if (!append)
        array->Clear();
    int added = 0;
    for (int i = from < 0 ? 0 : from; i < GetCount(); ++i) {
        if (array->Add(GetDataByIndex(i)) >= 0)
            ++added;
    }
    return added;
}
