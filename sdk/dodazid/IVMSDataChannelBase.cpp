/*
 * Transfers the device id and channel number after the base has accepted the record type.
 */
#include "sdk/dodazid/IVMSDataChannelBase.h"

#include "sdk/deruvi/IZyJsonNode.h"

bool IVMSDataChannelBase::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("devId", m_devId, write);
    node->Exchange("channel", m_channel, write);
    return true;
}
