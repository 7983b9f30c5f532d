/*
 * Defines the record plumbing of the alarm input item through one macro.
 */
#include "sdk/dodazid/IVMSDataGRPAlarmInItem.h"

VMS_IMPLEMENT_RECORD(IVMSDataGRPAlarmInItem)
