/*
 * Exchanges the group id after the base members, stopping if the base refuses the node.
 */
#include "sdk/dodazid/IVMSDataGRPItem.h"

#include "sdk/deruvi/IZyJsonNode.h"

bool IVMSDataGRPItem::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSDataChannelBase::Exchange(node, write))
        return false;
    node->Exchange("groupId", m_groupId, write);
    return true;
}
