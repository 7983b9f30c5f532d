// Inner parts of the player library shared by its backends: the player
// object behind a handle, the registry of live handles, frame delivery and the
// streams that the live player picks by address.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <QImage>

#include "sdk/deruvi/IZySignal.h"
#include "sdk/deruvi/ZyZoom.h"
#include "sdk/durodo/DuRodo.h"
#include "sdk/durodo/ZyFrameSink.h"
#include "sdk/durodo/ZyPlayerTestDouble.h"

namespace DuRodoInner {

using Call = ZyPlayerTestDouble::Call;

// One handle. Threads: the public calls come from the GUI thread and the
// cell's worker (Start/Stop); a stream draws on its own thread. `mutex`
// guards the fields under it; `lifeMutex` serialises Start, Stop and Close so
// a close never races a start in progress (Abort, called without it first,
// makes a start in progress give up). The two signals carry the callbacks and
// have their own locks (never held while a callback runs).
class Player
{
public:
    Player(void* handle, quintptr window);
    virtual ~Player();

    void* const handle;
    const quintptr window;
    IZySignal streamSignal;
    IZySignal drawSignal;
    std::mutex lifeMutex;

    mutable std::mutex mutex;
    std::string address;
    bool open = false;
    bool started = false;
    bool shown = true;
    bool paused = false;
    bool listening = false;
    bool smart = false;
    int displayMode = 0;
    float displayRatio = 1.0f;
    bool zoomed = false;
    ZyZoomArea zoom;
    int stream = 0;
    QImage lastFrame;
    ZyFrameInfo lastInfo;
    quint64 frames = 0;

    std::string Address() const;

    // Backend parts. Scripted: the test double's result for a call (after any
    // latch), 0 to go on with the call's own work; Log records the outcome.
    virtual int Scripted(Call call, int argument, const std::string* address) { return 0; }
    virtual void Log(Call call, int argument, int result) {}
    virtual void SetKeys(const char* key1, const char* key2, const char* key3) = 0;
    virtual int OpenAddress(const std::string& address) = 0; // under lifeMutex
    virtual int StartStream() = 0;                          // under lifeMutex
    virtual int StopStream() = 0;                           // under lifeMutex
    virtual void CloseAddress() {}                          // under lifeMutex, after StopStream
    virtual void Abort() {}                                 // any thread, without lifeMutex
    virtual unsigned int Bitrate() const = 0;
    virtual unsigned int ExtraState() const { return 0; }
    virtual int RefreshPicture();

    // Player thread: draw callbacks on the frame, then the frame to the
    // window's sink. false when the picture is held or hidden (nothing drawn).
    // cropped: the part of the picture the stream cropped the frame to
    // (null: all of it).
    bool DrawFrame(QImage& frame, const ZyZoomArea* cropped = nullptr);
    // false while the picture is held or hidden: a stream may skip the work
    // of making the frame.
    bool WantsFrames() const;
    // Fires ZY_STREAM_PLAYING once per (re)connection, on the first drawn
    // frame that a stream observer can see; *announced remembers it.
    void AnnouncePlaying(bool* announced, const ZyStreamInfo& info);
};

// What plays an opened address for the live player, picked by the address
// at open: the software picture for "sim://", FFmpeg for camera addresses.
// Threads: Start and Stop run under the player's lifeMutex; Abort and
// Bitrate may come from any thread at any time.
class Stream
{
public:
    virtual ~Stream() = default; // stopped: no frame is drawn after it returns
    virtual int Start(const std::string& key) = 0;
    virtual int Stop() = 0;
    virtual void Abort() {}
    virtual unsigned int Bitrate() const = 0;
};

enum class AddressKind { Unknown, Sim, Network, File };
AddressKind ClassifyAddress(const std::string& address);

// Both give null with *result set when the address is not one they play.
std::unique_ptr<Stream> OpenSimStream(Player& player, const std::string& address, int* result);
std::unique_ptr<Stream> OpenFfmpegStream(Player& player, const std::string& address, int* result);

// The time-outs of ZyPlayerSetTimeouts, in milliseconds.
int StartTimeoutMs();
int LossTimeoutMs();

void* NewHandleValue();
void Register(const std::shared_ptr<Player>& player);
std::shared_ptr<Player> Lookup(void* handle);
bool Unregister(void* handle);
int CountHandles();

// Hands a frame to the sink of the window; false when none is registered.
bool DeliverFrame(quintptr window, const QImage& frame, const ZyFrameInfo& info);
// The size the window's sink shows frames at (ZyFrameSinkSetSize); empty
// when it named none or none is registered.
QSize FrameSinkSize(quintptr window);

// Backends. The live player plays "sim://" and camera addresses; talk runs
// for "sim://" addresses only.
std::shared_ptr<Player> CreateLivePlayer(void* handle, quintptr window);
int SoftwareTalkStart(const char* address);
int SoftwareTalkStop(const char* address);

std::shared_ptr<Player> CreateTestPlayer(void* handle, quintptr window);
// The test double's hooks for calls that have no live player behind them.
int TestScriptedCreate(quintptr window);
void TestLog(Call call, void* handle, const std::string& address, quintptr window, int argument, int result);
int TestTalk(Call call, const char* address, const char* key1, const char* key2, const char* key3);

} // namespace DuRodoInner
