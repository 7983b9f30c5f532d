#include "foundation/CrashCoreDump.h"

#include "platform/CrashHandler.h"

#include <QCoreApplication>

namespace {

constexpr char kDumpTag[] = "0x59976F.0";

} // namespace

int CrashCoreDump(void)
{
    // The name is made now: the handler may not allocate.
    const QByteArray prefix = Platform::crashFilePrefix(QCoreApplication::applicationName(), kDumpTag);
    return Platform::installCrashHandler(prefix) ? 0 : -1;
}
