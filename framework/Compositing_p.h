// Whether the window system blends windows: window opacity and translucent
// window backgrounds show as such only where a compositor mixes the windows.
// On X11 that takes a compositing manager (the owner of _NET_WM_CM_S<n>);
// without one a translucent window shows its colour solid. Every other
// platform Qt runs on here blends (Wayland) or draws the windows itself
// (offscreen), so the answer is true there. GUI thread only.
#pragma once

namespace Brennix {

bool windowsAreBlended();

} // namespace Brennix
