// A device (type 257): recorder or camera with its name, an alternative name
// that a switch selects for display, its abilities, address and the layout of
// its digital channels.
#pragma once

#include <cstdint>

#include "sdk/dodazid/IVMSData.h"

// JSON members "altName", "useAltName", "abilities", "digitalMask" (decimal
// text: 64 bits do not fit a JSON number), "digitalFirst", "digitalBound",
// "address", "port", "videoCount", "alarmInCount".
class DODAZID_EXPORT IVMSDataDEV : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataDEV)

public:
    // Abilities (IsSupport): 6 = the digital channels are given by a mask.
    enum Ability { AbilityDigitalMask = 6 };

    const CZyString& GetAltName() const { return m_altName; }
    void SetAltName(const char* utf8) { m_altName = utf8 ? utf8 : ""; }
    // The switch: when set, the alternative name is the one shown.
    bool IsUseAltName() const { return m_useAltName; }
    void SetUseAltName(bool use) { m_useAltName = use; }
    // The name shown: the alternative name when the switch is set.
    const CZyString& GetDisplayName() const { return m_useAltName ? m_altName : GetName(); }

    // Ability bits 0 to 31.
    bool IsSupport(int ability) const;
    void SetSupport(int ability, bool supported);

    // Digital channels: with ability 6 a mask (bit n = channel n), otherwise
    // the channels first <= channel < bound.
    uint64_t GetDigitalMask() const { return m_digitalMask; }
    void SetDigitalMask(uint64_t mask) { m_digitalMask = mask; }
    uint16_t GetDigitalFirst() const { return m_digitalFirst; }
    uint16_t GetDigitalBound() const { return m_digitalBound; }
    void SetDigitalRange(uint16_t first, uint16_t bound)
    {
        m_digitalFirst = first;
        m_digitalBound = bound;
    }

    const CZyString& GetAddress() const { return m_address; }
    void SetAddress(const char* address) { m_address = address ? address : ""; }
    int GetPort() const { return m_port; }
    void SetPort(int port) { m_port = port; }
    int GetVideoChnCount() const { return m_videoCount; }
    void SetVideoChnCount(int count) { m_videoCount = count; }
    int GetAlarmInCount() const { return m_alarmInCount; }
    void SetAlarmInCount(int count) { m_alarmInCount = count; }

    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataDEV() : IVMSData(VMS_TYPE_DEVICE) {}

private:
    CZyString m_altName;
    bool m_useAltName = false;
    uint32_t m_abilities = 0;
    uint64_t m_digitalMask = 0;
    uint16_t m_digitalFirst = 0;
    uint16_t m_digitalBound = 0;
    CZyString m_address;
    int m_port = 0;
    int m_videoCount = 0;
    int m_alarmInCount = 0;
};
