// A video channel in a device group (type 770): device id, channel number,
// the stream the group plays it with and the id of its group.
#pragma once

#include "sdk/dodazid/IVMSDataGRPItem.h"

class DODAZID_EXPORT IVMSDataGRPVideoItem : public IVMSDataGRPItem
{
    VMS_DECLARE_RECORD(IVMSDataGRPVideoItem)

public:
    // 0 automatic, 1 main, 2 sub, 3 third stream.
    int GetStream() const { return m_stream; }
    void SetStream(int stream) { m_stream = stream; }

    // JSON member "stream" besides the base ones.
    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataGRPVideoItem() : IVMSDataGRPItem(VMS_TYPE_GROUP_VIDEO) {}

private:
    int m_stream = 0;
};
