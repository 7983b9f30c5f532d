// A video channel of a device (type 258), as the client library lists it:
// name, number, the stream address the player opens and its access key.
#pragma once

#include "sdk/dodazid/IVMSDataChannelBase.h"

// JSON members "url" besides the base ones; the access key is a secret and
// stays out of JSON.
class DODAZID_EXPORT IVMSDataCHN : public IVMSDataChannelBase
{
    VMS_DECLARE_RECORD(IVMSDataCHN)

public:
    // Stream address with its "ids=" stream selector ("sim://gate?ids=1").
    const CZyString& GetStreamURL() const { return m_url; }
    void SetStreamURL(const char* url) { m_url = url ? url : ""; }
    // "" when the channel needs none.
    const char* GetAccessKey() const { return m_accessKey.GetText(); }
    void SetAccessKey(const char* key) { m_accessKey = key ? key : ""; }

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataCHN() : IVMSDataChannelBase(VMS_TYPE_DEVICE_VIDEO) {}

private:
    CZyString m_url;
    CZyString m_accessKey;
};
