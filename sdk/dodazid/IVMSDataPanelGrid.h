// What one video cell shows (type 2563): the channel, its stream address and
// stream choice, the access key, and the fields the live cell reads and
// writes while it plays (enabled, listen, stream in use, bit rate).
#pragma once

#include <cstdint>

#include "sdk/dodazid/IVMSData.h"

// The access key is a secret: it stays out of JSON and out of log lines.
//
// JSON members "url", "stream", "chanId", "devId", "enable", "groupId",
// "channel", "listen", "curStream", "bitrate".
class DODAZID_EXPORT IVMSDataPanelGrid : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataPanelGrid)

public:
    enum Stream { StreamAuto = 0, StreamMain = 1, StreamSub = 2, StreamThird = 3 };

    // The stream address with its "ids=" selector.
    const CZyString& StreamURL() const { return m_url; }
    void SetStreamURL(const char* url) { m_url = url ? url : ""; }
    int GetStream() const { return m_stream; }
    void SetStream(int stream) { m_stream = stream; }
    // "" when the channel needs none.
    const char* GetAccessKey() const { return m_accessKey.GetText(); }
    void SetAccessKey(const char* key) { m_accessKey = key ? key : ""; }
    unsigned int GetChanID() const { return m_chanId; }
    void SetChanID(unsigned int id) { m_chanId = id; }
    unsigned int GetDevID() const { return m_devId; }
    void SetDevID(unsigned int id) { m_devId = id; }
    // A record is valid when it has a stream address to play.
    bool IsValid() const { return !m_url.IsEmpty(); }

    bool Exchange(IZyJsonNode* node, bool write) override;

    // Read and written directly by the live cell.
    uint8_t m_bEnable = 1;         // the cell may play it
    unsigned int m_nGroupID = 0;   // the group the channel was taken from
    unsigned int m_nChannel = 0;   // channel number on the device
    uint8_t m_bListen = 0;         // audio on
    unsigned int m_nCurStream = 0; // the stream playing (1 main, 2 sub, 3 third)
    unsigned int m_nBitrate = 0;   // last bit rate the player gave

protected:
    IVMSDataPanelGrid() : IVMSData(VMS_TYPE_PANEL_GRID) {}

private:
    CZyString m_url;
    int m_stream = StreamAuto;
    CZyString m_accessKey;
    unsigned int m_chanId = 0;
    unsigned int m_devId = 0;
};
