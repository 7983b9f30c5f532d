/*
 * Transfers the id of the referenced map, after the base members have been accepted.
 */
#include "sdk/dodazid/IVMSDataEMAPNode.h"

#include "sdk/deruvi/IZyJsonNode.h"

VMS_IMPLEMENT_RECORD(IVMSDataEMAPNode)

bool IVMSDataEMAPNode::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("mapId", m_mapId, write);
    return true;
}
