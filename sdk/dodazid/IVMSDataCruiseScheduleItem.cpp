/*
 * Transfers a tour step's view id and duration, and leaves both untouched when the base rejects
 * the text.
 */
#include "sdk/dodazid/IVMSDataCruiseScheduleItem.h"

#include "sdk/deruvi/IZyJsonNode.h"

VMS_IMPLEMENT_RECORD(IVMSDataCruiseScheduleItem)

bool IVMSDataCruiseScheduleItem::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("viewId", m_viewId, write);
    node->Exchange("duration", m_duration, write);
    return true;
}
