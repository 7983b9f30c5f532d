/*
 * Moves the account to and from JSON without its password, and looks after the password separately
 * when a copy only fills empty fields.
 */
#include "sdk/dodazid/IVMSDataUSR.h"

#include "sdk/deruvi/IZyJsonNode.h"

#include <algorithm>

VMS_IMPLEMENT_RECORD(IVMSDataUSR)

bool IVMSDataUSR::HasAuthority(int code) const
{
    return std::find(m_authority.begin(), m_authority.end(), UserAuthority(code)) != m_authority.end();
}

int IVMSDataUSR::Copy(const IVMSData* other, int mode)
{
    // Saved before the base copy, which may overwrite it. In fill mode a password already set is
    // put back, and only an empty one is taken from other.
    const CZyString password = m_password;
    const int result = IVMSData::Copy(other, mode);
    if (result == 0 && mode == CopyFillEmpty) {
        m_password = password;
        if (m_password.IsEmpty())
            m_password = static_cast<const IVMSDataUSR*>(other)->m_password;
    }
    return result;
}

bool IVMSDataUSR::Exchange(IZyJsonNode* node, bool write)
{
    if (!IVMSData::Exchange(node, write))
        return false;
    node->Exchange("accountType", m_accountType, write);
    node->Exchange("loginTime", m_loginTime, write);
    std::vector<int> codes;
    if (write) {
        for (const UserAuthority& authority : m_authority)
            codes.push_back(authority.code);
    }
    // The rights are replaced only when codes were actually read; otherwise the present list
    // stays.
    if (node->Exchange("authority", codes, write) && !write)
        m_authority.assign(codes.begin(), codes.end());
    return true;
}
