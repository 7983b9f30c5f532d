/*
 * Both overloads end in ZyMaskCredentials; the QString one converts to UTF-8 and back around it.
 */
#include "video/AddressMask.h"

#include "sdk/deruvi/ZyPrintf.h"

namespace DURID {

QString AddressMask::Apply(const QString& address)
{
    return QString::fromStdString(ZyMaskCredentials(address.toStdString()));
}

std::string AddressMask::Apply(const std::string& address)
{
    return ZyMaskCredentials(address);
}

} // namespace DURID
