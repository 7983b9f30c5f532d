// Who is at the other end of a local (Unix domain) socket. The single-instance
// guard talks only to processes of its own user.
#pragma once

#include <QtGlobal>

namespace Platform {

// True when the connected local socket's peer runs as the effective user of
// this process; false when it does not or cannot be told.
bool localPeerIsSameUser(qintptr socketDescriptor);

} // namespace Platform
