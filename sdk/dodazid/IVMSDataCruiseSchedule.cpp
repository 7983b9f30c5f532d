/*
 * Supplies the schedule's counting, clearing and assignment; its JSON is inherited.
 */
#include "sdk/dodazid/IVMSDataCruiseSchedule.h"

VMS_IMPLEMENT_RECORD(IVMSDataCruiseSchedule)
