/*
 * Holds the players by handle value and carries each drawn frame from a stream to the observers
 * and the window's sink. A stream calls DrawFrame, which numbers the frame, lets the draw
 * observers paint on it, keeps it as the last picture and delivers it; RefreshPicture later
 * delivers that kept picture again. The player's mutex is held just to copy fields in or out,
 * never across a callback or a delivery, so those may call back into the player.
 */
#include "sdk/durodo/ZyPlayerCore_p.h"

#include <atomic>
#include <cctype>
#include <unordered_map>

#include <QPainter>

namespace DuRodoInner {

namespace {

std::mutex s_registryMutex;
std::unordered_map<quintptr, std::shared_ptr<Player>> s_players;
// Handle values count up and are never reused, so a stale handle can never
// name a newer player.
std::atomic<quintptr> s_nextHandle{0x10000};

} // namespace

Player::Player(void* handle, quintptr window)
    : handle(handle)
    , window(window)
{
}

Player::~Player() = default;

std::string Player::Address() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return address;
}

int Player::RefreshPicture()
{
    QImage frame;
    ZyFrameInfo info;
    {
        std::lock_guard<std::mutex> lock(mutex);
        frame = lastFrame;
        info = lastInfo;
    }
    if (frame.isNull())
        return ZY_PLAYER_E_NOPICTURE;
    return DeliverFrame(window, frame, info) ? ZY_PLAYER_OK : ZY_PLAYER_E_NOPICTURE;
}

bool Player::DrawFrame(QImage& frame, const ZyZoomArea* cropped)
{
    ZyFrameInfo info;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A held or hidden picture uses up no frame number and leaves lastFrame as it was.
        if (!shown || paused)
            return false;
        info.player = handle;
        info.window = window;
        info.stream = stream;
        info.displayMode = displayMode;
        info.displayRatio = displayRatio;
        info.frameNumber = ++frames;
    }
    if (cropped)
        info.shown = *cropped;
    // The painter ends with this block, before the image is copied below. With no observers none
    // is created.
    if (drawSignal.GetCount() > 0) {
        QPainter painter(&frame);
        ZyDrawContext context;
        context.window = window;
        context.painter = &painter;
        context.info = &info;
        drawSignal.Commit(nullptr, ZY_DRAW_FRAME, &frame, &context);
    }
    {
        // Stored after the observers have painted, so a refresh shows their drawing without
        // running them again.
        std::lock_guard<std::mutex> lock(mutex);
        lastFrame = frame;
        lastInfo = info;
    }
    DeliverFrame(window, frame, info);
    return true;
}

bool Player::WantsFrames() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return shown && !paused;
}

void Player::AnnouncePlaying(bool* announced, const ZyStreamInfo& info)
{
    // With no observer yet the flag stays false, so a later frame tries again and a late observer
    // still gets the event.
    if (*announced || streamSignal.GetCount() == 0)
        return;
    *announced = true;
    ZyStreamInfo copy = info;
    streamSignal.Commit(nullptr, ZY_STREAM_PLAYING, reinterpret_cast<void*>(intptr_t(info.stream)), &copy);
}

AddressKind ClassifyAddress(const std::string& address)
{
    const size_t separator = address.find("://");
    if (separator == std::string::npos)
        return address.empty() ? AddressKind::Unknown : AddressKind::File;
    std::string scheme = address.substr(0, separator);
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "sim")
        return AddressKind::Sim;
    if (scheme == "rtsp" || scheme == "rtsps" || scheme == "http" || scheme == "https")
        return AddressKind::Network;
    if (scheme == "file")
        return AddressKind::File;
    return AddressKind::Unknown;
}

void* NewHandleValue()
{
    // fetch_add gives the value before the step, so the first handle is 0x10000 and the next
    // 0x10010.
    return reinterpret_cast<void*>(s_nextHandle.fetch_add(0x10));
}

void Register(const std::shared_ptr<Player>& player)
{
    std::lock_guard<std::mutex> lock(s_registryMutex);
    s_players[reinterpret_cast<quintptr>(player->handle)] = player;
}

// The returned share keeps the player alive even if another thread unregisters the handle
// meanwhile.
std::shared_ptr<Player> Lookup(void* handle)
{
    std::lock_guard<std::mutex> lock(s_registryMutex);
    auto it = s_players.find(reinterpret_cast<quintptr>(handle));
    return it == s_players.end() ? nullptr : it->second;
}

// When two threads remove the same handle, just one gets true.
bool Unregister(void* handle)
{
    std::lock_guard<std::mutex> lock(s_registryMutex);
    return s_players.erase(reinterpret_cast<quintptr>(handle)) > 0;
}

int CountHandles()
{
    std::lock_guard<std::mutex> lock(s_registryMutex);
    return static_cast<int>(s_players.size());
}

} // namespace DuRodoInner
