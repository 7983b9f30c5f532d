/*
 * Moves a cell's record to and from JSON, base members first; if the base refuses the node, no
 * field here is touched. The access key is not exchanged, so reading leaves the key already held.
 */
#include "sdk/dodazid/IVMSDataPanelGrid.h"

#include "sdk/deruvi/IZyJsonNode.h"

VMS_IMPLEMENT_RECORD(IVMSDataPanelGrid)

bool IVMSDataPanelGrid::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("url", m_url, write);
    node->Exchange("stream", m_stream, write);
    node->Exchange("chanId", m_chanId, write);
    node->Exchange("devId", m_devId, write);
    node->Exchange("enable", m_bEnable, write);
    node->Exchange("groupId", m_nGroupID, write);
    node->Exchange("channel", m_nChannel, write);
    node->Exchange("listen", m_bListen, write);
    node->Exchange("curStream", m_nCurStream, write);
    node->Exchange("bitrate", m_nBitrate, write);
    return true;
}
