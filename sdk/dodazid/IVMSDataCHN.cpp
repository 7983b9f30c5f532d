/*
 * Adds the stream address to the channel JSON, once the base members have succeeded.
 */
#include "sdk/dodazid/IVMSDataCHN.h"

#include "sdk/deruvi/IZyJsonNode.h"

VMS_IMPLEMENT_RECORD(IVMSDataCHN)

bool IVMSDataCHN::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSDataChannelBase::Exchange(node, write))
        return false;
    node->Exchange("url", m_url, write);
    return true;
}
