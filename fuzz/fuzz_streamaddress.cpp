// The player library's stream addresses: any text opened (and closed again)
// on a player, as a channel's address from the site reaches it. Opening only
// reads the address; nothing connects or plays.
#include "fuzz/FuzzSupport.h"

#include "sdk/durodo/DuRodo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray address = FuzzSupport::bytes(data, size);
    if (address.contains('\0'))
        return 0;
    void* handle = nullptr;
    FuzzSupport::check(ZyPlayerCreate(&handle, 0x4242, 0) == 0, "a player is made");
    if (ZyPlayerOpen(handle, address.constData(), 0) == 0)
        FuzzSupport::check(ZyPlayerClose(handle) == 0, "an open player closes");
    FuzzSupport::check(ZyPlayerDelete(handle) == 0, "a closed player goes");
    FuzzSupport::check(ZyTalkStop(address.constData()) <= 0, "talk answers a code");
    return 0;
}
