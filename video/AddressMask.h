// Makes a stream address safe to log or show: the live cell's log lines and
// the live-view panel's overlay pass every address through it, so that user
// names, passwords and tokens never reach a log or the screen.
#pragma once

#include "foundation/BrennixExport.h"

#include <QString>

#include <string>

namespace DURID {

class BRENNIX_EXPORT AddressMask
{
public:
    // The address with
    //  - the user info of every "scheme://user:password@host" taken out
    //    (up to the last '@' of the authority, as a URL parser splits it),
    //  - the value of "authen=" (any letter case) up to the next '/', '?',
    //    '&', '#' or the end shown as "**",
    //  - the value of every password-like query parameter (password,
    //    passwd, pwd, pass, token, key, secret, authen, auth, sign, any
    //    letter case) up to the next '&', '#' or the end shown as "**".
    // Everything else stays as it was; an address without credentials
    // comes back unchanged.
    static QString Apply(const QString& address);
    static std::string Apply(const std::string& address);
};

} // namespace DURID
