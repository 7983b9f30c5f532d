#include "foundation/LoadHook_p.h"

#include "foundation/VADEvuzore.h"

#include <QMutex>
#include <QResource>

#include <atomic>

namespace {
std::atomic<bool> s_bundleRegistered{false};
QBasicMutex s_bundleMutex;
} // namespace

bool Brennix::registerResourceBundle()
{
    if (s_bundleRegistered.load())
        return true;
    QMutexLocker lock(&s_bundleMutex);
    if (s_bundleRegistered.load())
        return true;
    const QString folder = VADEvuzore::GetModuleFileInformations();
    if (folder.isEmpty())
        return false;
    // An empty map root: the bundle's own "res/..." entries become ":res/...".
    const bool ok = QResource::registerResource(folder + QStringLiteral("/vudoroz.xdll"), QString());
    s_bundleRegistered.store(ok);
    return ok;
}

// The load hook. On Linux the library is loaded before main(), so the
// application folder comes from the executable's path rather than from Qt;
// the application object's constructor repeats the registration when the
// bundle could not be registered here.
__attribute__((constructor)) static void brennixOnLoad()
{
    Brennix::registerResourceBundle();
    VADEvuzore::instance()->SetSkinName(QStringLiteral("default"));
}
