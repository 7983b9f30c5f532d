/*
 * Supplies the alarm input's counting, clearing and assignment; its JSON is inherited.
 */
#include "sdk/dodazid/IVMSDataAlarmIn.h"

VMS_IMPLEMENT_RECORD(IVMSDataAlarmIn)
