// A user account (type 1025): name, account type, authority list and login
// time, and - in memory only - the password. The client keeps the logged-in
// user's record; the lock check and the password change read its password.
#pragma once

#include <vector>

#include "sdk/dodazid/IVMSData.h"

// One right of a user: its authority code (the main window's pages need
// codes 0 to 15).
struct DODAZID_EXPORT UserAuthority
{
    UserAuthority(int authority = 0) : code(authority) {}
    bool operator==(const UserAuthority& other) const { return code == other.code; }
    int code;
};

// The password never leaves the record through JSON (no member is written
// for it, none is read) nor through any log line of this library; a copy
// (Copy, Duplicate, assignment) carries it, since the password change sends a
// copy.
//
// JSON members "accountType", "loginTime", "authority" (array of codes).
class DODAZID_EXPORT IVMSDataUSR : public IVMSData
{
    VMS_DECLARE_RECORD(IVMSDataUSR)

public:
    enum AccountType { AccountSuper = 1, AccountAdministrator = 2, AccountOperator = 3 };

    // 8-bit text, UTF-8 as SetPwd stores it.
    const CZyString& GetPwd() const { return m_password; }
    void SetPwd(const char* utf8) { m_password = utf8 ? utf8 : ""; }

    int GetAccountType() const { return m_accountType; }
    void SetAccountType(int type) { m_accountType = type; }

    // Local time of the login, "yyyy-MM-dd hh:mm:ss"; empty when not logged in.
    const CZyString& GetLoginTime() const { return m_loginTime; }
    void SetLoginTime(const char* text) { m_loginTime = text ? text : ""; }

    // The rights, writable in place.
    std::vector<UserAuthority>& GetAuthority() { return m_authority; }
    const std::vector<UserAuthority>& GetAuthority() const { return m_authority; }
    bool HasAuthority(int code) const;

    // Mode 2 also fills an empty password from the other record.
    int Copy(const IVMSData* other, int mode = CopyAll) override;
    bool Exchange(IZyJsonNode* node, bool write) override;

protected:
    IVMSDataUSR() : IVMSData(VMS_TYPE_USER) {}

private:
    CZyString m_password;
    int m_accountType = AccountOperator;
    CZyString m_loginTime;
    std::vector<UserAuthority> m_authority;
};
