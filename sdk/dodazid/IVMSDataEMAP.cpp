/*
 * Supplies the map record's counting, clearing and assignment; its JSON is inherited.
 */
#include "sdk/dodazid/IVMSDataEMAP.h"

VMS_IMPLEMENT_RECORD(IVMSDataEMAP)
