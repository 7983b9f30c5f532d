#include "sdk/dodazid/IVMSArray.h"

IVMSArray::IVMSArray() = default;
IVMSArray::IVMSArray(const IVMSArray& other) = default;
IVMSArray::~IVMSArray() = default;

VMS_IMPLEMENT_COUNTED(IVMSArray)
