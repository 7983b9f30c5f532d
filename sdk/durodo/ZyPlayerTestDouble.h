// The test double of the player library: while an instance lives, new
// handles and talk calls go to it, and the test scripts results, holds the
// blocking calls, fires callbacks and reads a log of every call.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/deruvi/ZyZoom.h"
#include "sdk/durodo/DuRodo.h"

class QImage;

// Threads: every member may be called from any thread. Held calls block on
// the caller's thread until Release; Fire* call the callbacks synchronously on
// the calling thread (the test's own threads). One instance at a time.
class DURODO_EXPORT ZyPlayerTestDouble
{
public:
    enum Call {
        Create, Open, SetKey, Start, Stop, Close, Delete,
        AttachStream, DetachStream, AttachDraw, DetachDraw,
        ShowPause, Show, Refresh, GetState, GetBitrate, Listen,
        SetDisplayScale, EnableShowSmart, Zoom,
        TalkStart, TalkStop,
        CallCount
    };

    // One call as the player saw it. The access keys are not in it: they are
    // kept apart for KeysEqual and never printed.
    struct Record
    {
        Call call = Create;
        void* handle = nullptr;
        std::string address;   // the address opened (Open, later calls on it) or talked to
        quintptr window = 0;
        int argument = 0;      // on/pause/mode/flags where the call has one
        int result = 0;
        std::thread::id thread;
    };

    // Selects the test-double backend with nothing scripted.
    ZyPlayerTestDouble();
    // Releases every latch and restores the backend that was selected before.
    // Handles still alive keep answering with default results.
    ~ZyPlayerTestDouble();

    ZyPlayerTestDouble(const ZyPlayerTestDouble&) = delete;
    ZyPlayerTestDouble& operator=(const ZyPlayerTestDouble&) = delete;

    // Results: per call, or per call and address (the opened or talk address),
    // which wins. A scripted failure of Create gives no handle. Handle checks
    // come first: a dead handle gets ZY_PLAYER_E_HANDLE whatever is scripted.
    void SetResult(Call call, int result);
    void SetResult(Call call, const std::string& address, int result);
    void ClearResults();

    // Latches for Start, Stop, TalkStart and TalkStop: while held, these calls
    // block until Release. WaitBlocked waits until count calls are blocked.
    void Hold(Call call);
    void Release(Call call);
    bool WaitBlocked(Call call, int count = 1, int timeoutMs = 5000) const;
    int BlockedCount(Call call) const;

    // Callbacks, called on the calling thread. Results: the number of
    // observers called, or ZY_PLAYER_E_HANDLE for a dead handle.
    int FireStream(void* handle, unsigned code, int argument, const ZyStreamInfo* info);
    // Draw callbacks with a painter on the frame (a blank picture of 320x180
    // when null), then the frame to the window's sink. shown: the part of the
    // picture the frame stands for, as a player that zooms by cropping
    // reports it (null: all of it).
    int FireDraw(void* handle, const QImage* frame = nullptr, const ZyZoomArea* shown = nullptr);

    // What the getters give (for every handle): refresh result, bit rate and
    // the state bits (ZY_PLAYER_STATE_PAUSED is added while ShowPause holds).
    void SetRefreshResult(int result) { SetResult(Refresh, result); }
    void SetBitrate(unsigned int kbps);
    void SetStateBits(unsigned int bits);
    // The last ZyPlayerZoom of the handle: true with area filled, false while
    // the whole picture shows (never zoomed or zoomed with null) or for a dead handle.
    bool GetLastZoom(void* handle, ZyZoomArea* area) const;
    // The display scale the handle was last given (mode 0 and ratio 1 until
    // then); false for a dead handle.
    bool GetDisplayScale(void* handle, int* mode, float* ratio) const;

    int LiveHandles() const;
    std::vector<Record> Calls() const;
    std::vector<Record> Calls(Call call) const;
    int CountCalls(Call call) const;
    void ClearCalls();
    // Whether the handle's last ZyPlayerSetKey (or the last ZyTalkStart on the
    // address) gave these keys.
    bool KeysEqual(void* handle, const char* key1, const char* key2, const char* key3) const;
    bool TalkKeysEqual(const std::string& address, const char* key1, const char* key2, const char* key3) const;

    static const char* CallName(Call call);

    struct Private;

private:
    std::shared_ptr<Private> d;
};
