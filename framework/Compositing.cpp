#include "framework/Compositing_p.h"

#include <QX11Info>

namespace Brennix {

bool windowsAreBlended()
{
    // Asked each time: a compositing manager may start or stop at any time.
    return !QX11Info::isPlatformX11() || QX11Info::isCompositingManagerRunning();
}

} // namespace Brennix
