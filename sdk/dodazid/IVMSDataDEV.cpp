/*
 * Keeps a device's ability bits and carries its settings to and from JSON, with the 64-bit channel
 * mask travelling as decimal text.
 */
#include "sdk/dodazid/IVMSDataDEV.h"

#include "sdk/deruvi/IZyJsonNode.h"

#include <cstdlib>
#include <string>

VMS_IMPLEMENT_RECORD(IVMSDataDEV)

bool IVMSDataDEV::IsSupport(int ability) const
{
    // The range test must come first, as shifting a 32-bit value by 32 or more is undefined.
    // Ability 6 tests bit value 64.
    return ability >= 0 && ability < 32 && (m_abilities & (1u << ability));
}

void IVMSDataDEV::SetSupport(int ability, bool supported)
{
    if (ability < 0 || ability >= 32)
        return;
    if (supported)
        m_abilities |= 1u << ability;
    else
        m_abilities &= ~(1u << ability);
}

bool IVMSDataDEV::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("altName", m_altName, write);
    node->Exchange("useAltName", m_useAltName, write);
    node->Exchange("abilities", m_abilities, write);
    std::string mask = write ? std::to_string(m_digitalMask) : std::string();
    // Assigned only after a successful read; otherwise the empty text would parse as 0 and wipe
    // the mask.
    if (node->Exchange("digitalMask", mask, write) && !write)
        m_digitalMask = std::strtoull(mask.c_str(), nullptr, 10);
    node->Exchange("digitalFirst", m_digitalFirst, write);
    node->Exchange("digitalBound", m_digitalBound, write);
    node->Exchange("address", m_address, write);
    node->Exchange("port", m_port, write);
    node->Exchange("videoCount", m_videoCount, write);
    node->Exchange("alarmInCount", m_alarmInCount, write);
    return true;
}
