// What every channel-like record shares: the device it belongs to and its
// number on that device. Device channels, alarm inputs and the group items
// derive from it.
#pragma once

#include "sdk/dodazid/IVMSData.h"

class DODAZID_EXPORT IVMSDataChannelBase : public IVMSData
{
public:
    unsigned int GetDevID() const { return m_devId; }
    void SetDevID(unsigned int id) { m_devId = id; }
    // The channel (or input) number on the device, from 0.
    unsigned int GetChannel() const { return m_channel; }
    void SetChannel(unsigned int channel) { m_channel = channel; }

    // JSON members "devId", "channel".
    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    using IVMSData::IVMSData;

private:
    unsigned int m_devId = 0;
    unsigned int m_channel = 0;
};
