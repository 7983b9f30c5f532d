/*
 * Exchanges the stream choice after the group item's members, and only when those were accepted.
 */
#include "sdk/dodazid/IVMSDataGRPVideoItem.h"

#include "sdk/deruvi/IZyJsonNode.h"

VMS_IMPLEMENT_RECORD(IVMSDataGRPVideoItem)

bool IVMSDataGRPVideoItem::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSDataGRPItem::Exchange(node, write))
        return false;
    node->Exchange("stream", m_stream, write);
    return true;
}
