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
    // The address with its credentials masked by the layers' one rule
    // (ZyMaskCredentials, sdk/deruvi/ZyPrintf.h): user info taken out,
    // "authen=" and password-like parameters shown as "**". An address
    // without credentials comes back unchanged.
    static QString Apply(const QString& address);
    static std::string Apply(const std::string& address);
};

} // namespace DURID
