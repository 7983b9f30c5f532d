/*
 * Takes the peer's user id from the kernel with SO_PEERCRED, fixed when the connection was made,
 * and compares it with ours; a failed query counts as another user.
 */
#include "platform/LocalPeer.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace Platform {

bool localPeerIsSameUser(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return false;
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials))
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace Platform
