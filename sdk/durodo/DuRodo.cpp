#include "sdk/durodo/DuRodo.h"

#include <atomic>
#include <cmath>

#include "sdk/durodo/ZyPlayerCore_p.h"

using namespace DuRodoInner;
using TD = ZyPlayerTestDouble;

namespace {

std::atomic<int> s_backend{ZY_BACKEND_SOFTWARE};
std::atomic<int> s_startTimeoutMs{10000};
std::atomic<int> s_lossTimeoutMs{5000};

int deadHandle(Call call, void* handle, int argument = 0)
{
    TestLog(call, handle, std::string(), 0, argument, ZY_PLAYER_E_HANDLE);
    return ZY_PLAYER_E_HANDLE;
}

// Runs a call on a live handle: the test double's script first, then the
// call's own work, then the log.
template <class Work>
int run(Call call, void* handle, int argument, Work work)
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return deadHandle(call, handle, argument);
    int result = player->Scripted(call, argument, nullptr);
    if (result == ZY_PLAYER_OK)
        result = work(*player);
    player->Log(call, argument, result);
    return result;
}

bool validArea(const ZyZoomArea& a)
{
    auto inUnit = [](float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; };
    return inUnit(a.left) && inUnit(a.top) && inUnit(a.right) && inUnit(a.bottom) && a.left < a.right && a.top < a.bottom;
}

} // namespace

int ZyPlayerSetBackend(ZyPlayerBackend backend)
{
    if (backend != ZY_BACKEND_SOFTWARE && backend != ZY_BACKEND_TEST_DOUBLE)
        return ZY_PLAYER_E_ARGUMENT;
    s_backend.store(backend);
    return ZY_PLAYER_OK;
}

ZyPlayerBackend ZyPlayerGetBackend()
{
    return static_cast<ZyPlayerBackend>(s_backend.load());
}

int ZyPlayerCountHandles()
{
    return CountHandles();
}

int ZyPlayerSetTimeouts(int startMs, int lossMs)
{
    auto valid = [](int ms) { return ms >= 100 && ms <= 600000; };
    if (!valid(startMs) || !valid(lossMs))
        return ZY_PLAYER_E_ARGUMENT;
    s_startTimeoutMs.store(startMs);
    s_lossTimeoutMs.store(lossMs);
    return ZY_PLAYER_OK;
}

namespace DuRodoInner {

int StartTimeoutMs()
{
    return s_startTimeoutMs.load();
}

int LossTimeoutMs()
{
    return s_lossTimeoutMs.load();
}

} // namespace DuRodoInner

int ZyPlayerCreate(void** handle, quintptr window, int flags)
{
    Q_UNUSED(flags);
    const bool test = ZyPlayerGetBackend() == ZY_BACKEND_TEST_DOUBLE;
    if (!handle) {
        if (test)
            TestLog(TD::Create, nullptr, std::string(), window, 0, ZY_PLAYER_E_ARGUMENT);
        return ZY_PLAYER_E_ARGUMENT;
    }
    *handle = nullptr;
    if (test) {
        const int scripted = TestScriptedCreate(window);
        if (scripted != ZY_PLAYER_OK) {
            TestLog(TD::Create, nullptr, std::string(), window, 0, scripted);
            return scripted;
        }
    }
    void* value = NewHandleValue();
    std::shared_ptr<Player> player = test ? CreateTestPlayer(value, window) : CreateLivePlayer(value, window);
    Register(player);
    *handle = value;
    player->Log(TD::Create, 0, ZY_PLAYER_OK);
    return ZY_PLAYER_OK;
}

int ZyPlayerOpen(void* handle, const char* address, int flags)
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return deadHandle(TD::Open, handle, flags);
    const std::string text = address ? address : "";
    int result = player->Scripted(TD::Open, flags, &text);
    if (result == ZY_PLAYER_OK) {
        std::lock_guard<std::mutex> life(player->lifeMutex);
        bool open;
        {
            std::lock_guard<std::mutex> lock(player->mutex);
            open = player->open;
        }
        if (!address || !*address)
            result = ZY_PLAYER_E_ARGUMENT;
        else if (open)
            result = ZY_PLAYER_E_STATE;
        else
            result = player->OpenAddress(text);
        if (result == ZY_PLAYER_OK) {
            std::lock_guard<std::mutex> lock(player->mutex);
            player->open = true;
            player->address = text;
        }
    }
    player->Log(TD::Open, flags, result);
    return result;
}

int ZyPlayerSetKey(void* handle, const char* key1, const char* key2, const char* key3)
{
    return run(TD::SetKey, handle, 0, [&](Player& p) -> int {
        p.SetKeys(key1, key2, key3);
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerStart(void* handle)
{
    return run(TD::Start, handle, 0, [](Player& p) -> int {
        std::lock_guard<std::mutex> life(p.lifeMutex);
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            if (!p.open || p.started)
                return ZY_PLAYER_E_STATE;
        }
        const int result = p.StartStream();
        if (result == ZY_PLAYER_OK) {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.started = true;
        }
        return result;
    });
}

int ZyPlayerStop(void* handle)
{
    return run(TD::Stop, handle, 0, [](Player& p) -> int {
        p.Abort(); // a start in progress gives up instead of holding the stop
        std::lock_guard<std::mutex> life(p.lifeMutex);
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            if (!p.open)
                return ZY_PLAYER_E_STATE;
            if (!p.started)
                return ZY_PLAYER_OK;
        }
        const int result = p.StopStream();
        std::lock_guard<std::mutex> lock(p.mutex);
        p.started = false;
        return result;
    });
}

int ZyPlayerClose(void* handle)
{
    return run(TD::Close, handle, 0, [](Player& p) -> int {
        p.Abort();
        std::lock_guard<std::mutex> life(p.lifeMutex);
        bool started;
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            started = p.started;
        }
        if (started)
            p.StopStream();
        p.CloseAddress();
        std::lock_guard<std::mutex> lock(p.mutex);
        p.started = false;
        p.open = false;
        p.address.clear();
        p.lastFrame = QImage();
        p.zoomed = false;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerDelete(void* handle)
{
    std::shared_ptr<Player> player = Lookup(handle);
    if (!player)
        return deadHandle(TD::Delete, handle);
    int result = player->Scripted(TD::Delete, 0, nullptr);
    if (result == ZY_PLAYER_OK) {
        std::lock_guard<std::mutex> life(player->lifeMutex);
        bool open;
        {
            std::lock_guard<std::mutex> lock(player->mutex);
            open = player->open;
        }
        if (open) {
            result = ZY_PLAYER_E_STATE;
        } else if (Unregister(handle)) {
            // Nothing reaches an observer of a deleted handle, even from a
            // test thread firing at it right now.
            player->streamSignal.DetachAll();
            player->drawSignal.DetachAll();
        } else {
            result = ZY_PLAYER_E_HANDLE; // deleted meanwhile by another thread
        }
    }
    player->Log(TD::Delete, 0, result);
    return result;
}

int ZyPlayerAttachStream(void* handle, CZyObject* object, ZyObjectProc procedure)
{
    return run(TD::AttachStream, handle, 0, [&](Player& p) -> int {
        return p.streamSignal.Attach(object, procedure) == 0 ? ZY_PLAYER_OK : ZY_PLAYER_E_ARGUMENT;
    });
}

int ZyPlayerDetachStream(void* handle, CZyObject* object, ZyObjectProc procedure)
{
    return run(TD::DetachStream, handle, 0, [&](Player& p) -> int {
        return p.streamSignal.Detach(object, procedure) == 0 ? ZY_PLAYER_OK : ZY_PLAYER_E_ARGUMENT;
    });
}

int ZyPlayerAttachDraw(void* handle, CZyObject* object, ZyObjectProc procedure)
{
    return run(TD::AttachDraw, handle, 0, [&](Player& p) -> int {
        return p.drawSignal.Attach(object, procedure) == 0 ? ZY_PLAYER_OK : ZY_PLAYER_E_ARGUMENT;
    });
}

int ZyPlayerDetachDraw(void* handle, CZyObject* object, ZyObjectProc procedure)
{
    return run(TD::DetachDraw, handle, 0, [&](Player& p) -> int {
        return p.drawSignal.Detach(object, procedure) == 0 ? ZY_PLAYER_OK : ZY_PLAYER_E_ARGUMENT;
    });
}

int ZyPlayerShowPause(void* handle, quintptr window, int pause)
{
    return run(TD::ShowPause, handle, pause, [&](Player& p) -> int {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.paused = pause != 0;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerShow(void* handle, int on)
{
    return run(TD::Show, handle, on, [&](Player& p) -> int {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.shown = on != 0;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerRefresh(void* handle, quintptr window, int flags)
{
    return run(TD::Refresh, handle, flags, [](Player& p) -> int { return p.RefreshPicture(); });
}

int ZyPlayerGetState(void* handle, unsigned int* state)
{
    return run(TD::GetState, handle, 0, [&](Player& p) -> int {
        if (!state)
            return ZY_PLAYER_E_ARGUMENT;
        std::lock_guard<std::mutex> lock(p.mutex);
        unsigned int bits = p.ExtraState();
        if (p.started)
            bits |= ZY_PLAYER_STATE_PLAYING;
        if (p.listening)
            bits |= ZY_PLAYER_STATE_LISTENING;
        if (p.paused)
            bits |= ZY_PLAYER_STATE_PAUSED;
        *state = bits;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerGetBitrate(void* handle, unsigned int* value)
{
    return run(TD::GetBitrate, handle, 0, [&](Player& p) -> int {
        if (!value)
            return ZY_PLAYER_E_ARGUMENT;
        *value = p.Bitrate();
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerListen(void* handle, int on)
{
    return run(TD::Listen, handle, on, [&](Player& p) -> int {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.listening = on != 0;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerSetDisplayScale(void* handle, int mode, float ratio)
{
    return run(TD::SetDisplayScale, handle, mode, [&](Player& p) -> int {
        if (mode < 0 || mode > 2 || (mode == 1 && !(std::isfinite(ratio) && ratio > 0.0f)))
            return ZY_PLAYER_E_ARGUMENT;
        std::lock_guard<std::mutex> lock(p.mutex);
        p.displayMode = mode;
        p.displayRatio = ratio;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerEnableShowSmart(void* handle, int on)
{
    return run(TD::EnableShowSmart, handle, on, [&](Player& p) -> int {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.smart = on != 0;
        return ZY_PLAYER_OK;
    });
}

int ZyPlayerZoom(void* handle, const ZyZoomArea* area)
{
    return run(TD::Zoom, handle, area ? 1 : 0, [&](Player& p) -> int {
        if (area && !validArea(*area))
            return ZY_PLAYER_E_ARGUMENT;
        std::lock_guard<std::mutex> lock(p.mutex);
        p.zoomed = area != nullptr;
        p.zoom = area ? *area : ZyZoomArea();
        return ZY_PLAYER_OK;
    });
}

namespace {

// Talk needs the device's audio back channel, which only the software
// stream has here: camera addresses are known but not supported.
bool talkUnsupported(const char* address)
{
    if (!address)
        return false;
    const AddressKind kind = ClassifyAddress(address);
    return kind == AddressKind::Network || kind == AddressKind::File;
}

} // namespace

int ZyTalkStart(const char* address, const char* key1, const char* key2, const char* key3)
{
    if (ZyPlayerGetBackend() == ZY_BACKEND_TEST_DOUBLE)
        return TestTalk(TD::TalkStart, address, key1, key2, key3);
    if (talkUnsupported(address))
        return ZY_PLAYER_E_UNSUPPORTED;
    return SoftwareTalkStart(address);
}

int ZyTalkStop(const char* address)
{
    if (ZyPlayerGetBackend() == ZY_BACKEND_TEST_DOUBLE)
        return TestTalk(TD::TalkStop, address, nullptr, nullptr, nullptr);
    if (talkUnsupported(address))
        return ZY_PLAYER_E_UNSUPPORTED;
    return SoftwareTalkStop(address);
}
