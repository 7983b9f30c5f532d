// The player library: plays live streams for the video surfaces, zooms,
// listens and runs two-way talk. Every call returns an int, 0 meaning success
// (negative codes below); a player is an opaque handle from ZyPlayerCreate.
#pragma once

#include <QtGlobal>

#include "sdk/deruvi/CZyObject.h"
#include "sdk/deruvi/ZyZoom.h"
#include "sdk/durodo/DurodoExport.h"

class QImage;
class QPainter;
struct ZyFrameInfo;

// Result codes. Codes of a device (login, offline) also travel in the stream
// info object of the matching stream event.
enum ZyPlayerResult {
    ZY_PLAYER_OK = 0,
    ZY_PLAYER_E_HANDLE = -1,      // no such handle: never created, or deleted
    ZY_PLAYER_E_ARGUMENT = -2,    // a null pointer or a value out of range
    ZY_PLAYER_E_STATE = -3,       // not allowed now: start before open, delete before close, ...
    ZY_PLAYER_E_ADDRESS = -4,     // the address is not one this player plays
    ZY_PLAYER_E_NOPICTURE = -5,   // refresh without a picture to repaint or a surface to show it
    ZY_PLAYER_E_UNSUPPORTED = -6, // the address is known but this call is not offered for it (talk)
    ZY_PLAYER_E_LOGIN = -1005,    // the device refused the login
    ZY_PLAYER_E_OFFLINE = -1006,  // the device does not answer
};

// Stream event codes (code of a stream callback).
enum ZyPlayerStreamEvent {
    ZY_STREAM_PLAYING = 0x844,     // playing: once per connection, with the first drawn picture a stream observer sees
    ZY_STREAM_LOGIN_FAILED = 0x1005,
    ZY_STREAM_DEVICE_OFFLINE = 0x1006,
};

// The code of every draw callback.
enum { ZY_DRAW_FRAME = 1 };

// The state bits of ZyPlayerGetState.
enum { ZY_PLAYER_STATE_PLAYING = 1, ZY_PLAYER_STATE_LISTENING = 2, ZY_PLAYER_STATE_PAUSED = 64 };

// The info object of a stream event: owned by the player, valid only during
// the callback. errorCode is one of the result codes above (0 when the event
// carries no failure).
struct ZyStreamInfo
{
    int errorCode = 0;
    int stream = 0;   // the stream number of the address ("ids=")
    int width = 0;    // picture size, 0 while unknown
    int height = 0;
    int fps = 0;
    int GetErrorCode() const { return errorCode; }
};

// The second argument of a draw callback: the window the player was created
// for, a painter on the frame being drawn (picture coordinates), through
// which an overlay paints into the picture, and how the frame will be placed
// (ZyFrameSink.h: display mode, the part of the picture it shows). Valid only
// during the callback.
struct ZyDrawContext
{
    quintptr window = 0;
    QPainter* painter = nullptr;
    const ZyFrameInfo* info = nullptr;
};

// Callbacks (ZyPlayerAttachStream / ZyPlayerAttachDraw) are (object, member
// procedure) pairs; an IZyCallback with &IZyCallback::OnSignal is the usual
// form. They are called on a player thread (or, with the test double, on the
// thread the test fires from) as procedure(sender = null, code, arg1, arg2):
//  - stream: code from ZyPlayerStreamEvent, arg1 = the event's argument as an
//    integer (intptr_t; the stream number), arg2 = ZyStreamInfo* or null;
//  - draw: code ZY_DRAW_FRAME once per drawn frame, arg1 = the frame (QImage*),
//    arg2 = ZyDrawContext*.
// A callback must not take a lock that the detaching thread holds across the
// detach, must not wait for the GUI thread (post to it instead: a close there
// waits for the player thread), and must not call back into the player for
// its own handle except the state getters.
//
// Threads and handles: ZyPlayerStart and ZyPlayerStop block (call them on a
// worker thread, not the GUI thread); ZyTalkStart and ZyTalkStop block too.
// Every other call is quick and may come from any thread. Handles are checked
// against a registry of live handles: a call on a deleted or unknown handle
// returns ZY_PLAYER_E_HANDLE and touches no memory; handle values are never
// reused. ZyPlayerDelete is refused (ZY_PLAYER_E_STATE) until the handle is
// closed. A Detach call returns only when no callback of that (object,
// procedure) is running on another thread and none will start; it takes no
// lock that a callback takes.

// Life cycle, in calling order. window: the native window id (QWidget::winId)
// of the video surface; frames go to the frame sink registered for it
// (ZyFrameSink.h). flags: 0.
DURODO_EXPORT int ZyPlayerCreate(void** handle, quintptr window, int flags);
DURODO_EXPORT int ZyPlayerOpen(void* handle, const char* address, int flags);
// The access key; kept for the device login, never logged.
DURODO_EXPORT int ZyPlayerSetKey(void* handle, const char* key1, const char* key2, const char* key3);
// Blocks until the stream plays (0) or fails (the failure's code).
DURODO_EXPORT int ZyPlayerStart(void* handle);
// Blocks until the stream has stopped; no frame is drawn after it returns. A
// start in progress on another thread gives up at once (it returns
// ZY_PLAYER_E_STATE, with no stream event) instead of holding the stop.
DURODO_EXPORT int ZyPlayerStop(void* handle);
// Stops when needed (as ZyPlayerStop) and releases the stream and everything
// it held; the handle can be opened again.
DURODO_EXPORT int ZyPlayerClose(void* handle);
DURODO_EXPORT int ZyPlayerDelete(void* handle);

DURODO_EXPORT int ZyPlayerAttachStream(void* handle, CZyObject* object, ZyObjectProc procedure);
DURODO_EXPORT int ZyPlayerDetachStream(void* handle, CZyObject* object, ZyObjectProc procedure);
DURODO_EXPORT int ZyPlayerAttachDraw(void* handle, CZyObject* object, ZyObjectProc procedure);
DURODO_EXPORT int ZyPlayerDetachDraw(void* handle, CZyObject* object, ZyObjectProc procedure);

// The same with a procedure of a class derived from CZyObject
// (ZyPlayerAttachStream(h, callback, &IZyCallback::OnSignal)).
template <class T>
inline int ZyPlayerAttachStream(void* handle, T* object, int (T::*procedure)(CZyObject*, unsigned, void*, void*))
{
    return ZyPlayerAttachStream(handle, static_cast<CZyObject*>(object), ZyProc(procedure));
}
template <class T>
inline int ZyPlayerDetachStream(void* handle, T* object, int (T::*procedure)(CZyObject*, unsigned, void*, void*))
{
    return ZyPlayerDetachStream(handle, static_cast<CZyObject*>(object), ZyProc(procedure));
}
template <class T>
inline int ZyPlayerAttachDraw(void* handle, T* object, int (T::*procedure)(CZyObject*, unsigned, void*, void*))
{
    return ZyPlayerAttachDraw(handle, static_cast<CZyObject*>(object), ZyProc(procedure));
}
template <class T>
inline int ZyPlayerDetachDraw(void* handle, T* object, int (T::*procedure)(CZyObject*, unsigned, void*, void*))
{
    return ZyPlayerDetachDraw(handle, static_cast<CZyObject*>(object), ZyProc(procedure));
}

// Display. ShowPause(h, window, 1) holds the picture (state bit 64, no frames
// drawn) until ShowPause(h, window, 0); ZyPlayerShow(h, 0) hides it (no frames
// drawn) and 1 shows it again.
DURODO_EXPORT int ZyPlayerShowPause(void* handle, quintptr window, int pause);
DURODO_EXPORT int ZyPlayerShow(void* handle, int on);
// Hands the last picture to the window's frame sink again, on the calling
// thread; ZY_PLAYER_E_NOPICTURE when there is none or no sink.
DURODO_EXPORT int ZyPlayerRefresh(void* handle, quintptr window, int flags);
// ZY_PLAYER_STATE_* bits.
DURODO_EXPORT int ZyPlayerGetState(void* handle, unsigned int* state);
// Current bit rate in kbit/s (0 while not playing).
DURODO_EXPORT int ZyPlayerGetBitrate(void* handle, unsigned int* value);
DURODO_EXPORT int ZyPlayerListen(void* handle, int on);
// mode 0: fill the window; 1: keep the aspect ratio given; 2: keep the
// picture's own aspect ratio (ratio ignored). Other modes: ZY_PLAYER_E_ARGUMENT.
DURODO_EXPORT int ZyPlayerSetDisplayScale(void* handle, int mode, float ratio);
DURODO_EXPORT int ZyPlayerEnableShowSmart(void* handle, int on);
// Shows only the area (layout in sdk/deruvi/ZyZoom.h); null shows the whole
// picture again. An area outside 0..1 or empty: ZY_PLAYER_E_ARGUMENT.
DURODO_EXPORT int ZyPlayerZoom(void* handle, const ZyZoomArea* area);

// Two-way audio with the device at address (blocking; one talk worker calls
// them). Only "sim://" devices talk here; camera addresses (below) give
// ZY_PLAYER_E_UNSUPPORTED, other schemes ZY_PLAYER_E_ADDRESS.
DURODO_EXPORT int ZyTalkStart(const char* address, const char* key1, const char* key2, const char* key3);
DURODO_EXPORT int ZyTalkStop(const char* address);

// Which player new handles and talk calls use. Handles keep the backend they
// were created with.
enum ZyPlayerBackend {
    ZY_BACKEND_SOFTWARE = 0,  // the live player: "sim://" and camera addresses (below); the default
    ZY_BACKEND_TEST_DOUBLE = 1, // scripted by ZyPlayerTestDouble
};
DURODO_EXPORT int ZyPlayerSetBackend(ZyPlayerBackend backend);
DURODO_EXPORT ZyPlayerBackend ZyPlayerGetBackend();
// Handles created and not yet deleted, of every backend.
DURODO_EXPORT int ZyPlayerCountHandles();

// Time-outs of camera addresses, for starts from then on (100 to 600000 ms,
// else ZY_PLAYER_E_ARGUMENT): a start that has no picture within startMs
// (default 10000) fails as offline, and a playing stream that brings no data
// for lossMs (default 5000) counts as stopped.
DURODO_EXPORT int ZyPlayerSetTimeouts(int startMs, int lossMs);

// The software player's addresses:
//   sim://[user:password@]<name>?ids=N&fps=25&size=1280x720&fail=login|offline&lose=S
// name: drawn into the picture (percent-encoded as needed); ids: the stream
// number (default 1); fps: 1-60 (default 25); size: the picture size (default
// 1280x720, 16x16 to 3840x2160); fail=login: start fails with
// ZY_PLAYER_E_LOGIN after a ZY_STREAM_LOGIN_FAILED event; fail=offline: start
// succeeds but no picture comes and ZY_STREAM_DEVICE_OFFLINE (with
// ZY_PLAYER_E_OFFLINE) is reported every second; lose=S: pictures stop S
// seconds after the start. A scheme that neither this nor the camera
// player below plays: ZyPlayerOpen fails with ZY_PLAYER_E_ADDRESS. Talk
// accepts "sim://" addresses the same way (fail= gives the matching error).
//
// Camera addresses, played through FFmpeg: "rtsp://", "rtsps://", "http://",
// "https://" and "file://" addresses, and plain file paths (anything without
// "://"). ZyPlayerOpen only checks the form (a host for network addresses, a
// port of at most 65535, a path for files); ZyPlayerStart connects. The
// stream selector, from "ids=" to the end, names the stream number and is
// not sent. RTSP goes over TCP unless the address asks for UDP with FFmpeg's
// own "?udp" option. Credentials come from the address
// ("rtsp://user:password@host/..."); an address without them takes the
// access key as "user:password", and one that names only the user takes a
// key without ':' as the password (percent-encode ':', '@' and '/' in the
// address, not in the key). Failures: a refused login (RTSP or HTTP 401, 403)
// gives ZY_PLAYER_E_LOGIN; refused, unreachable, no answer within the start
// time-out, a stream that stops or brings nothing for the loss time-out give
// ZY_PLAYER_E_OFFLINE; anything FFmpeg cannot open or play (no such file or
// path, no video) gives ZY_PLAYER_E_ADDRESS. The failing start reports the
// matching stream event first; a playing stream that stops reports
// ZY_STREAM_DEVICE_OFFLINE, then connects again every second (reporting each
// failed attempt) until stopped, and ZY_STREAM_PLAYING once it plays again.
// Files play once at their own pace and then stay on their last picture.
// Pictures are scaled down to the size the window's sink asked for
// (ZyFrameSinkSetSize) and converted once, on the stream's own thread.
