// What the library does when it is loaded.
#pragma once

namespace Brennix {

// Registers "vudoroz.xdll" of the application folder as the root of the
// ":res/" paths. Once registered it stays; a failed attempt may be repeated.
// Returns whether the bundle is registered.
bool registerResourceBundle();

} // namespace Brennix
