// Where the player's pictures go on Linux: a video surface registers a frame
// sink for its native window id, and every player created for that window
// hands it each drawn frame (a player thread cannot paint a native window).
#pragma once

#include <QRect>
#include <QSize>

#include "sdk/deruvi/CZyObject.h"
#include "sdk/deruvi/ZyZoom.h"
#include "sdk/durodo/DurodoExport.h"

class QImage;

// How to place a frame: what ZyPlayerSetDisplayScale and the stream gave.
struct ZyFrameInfo
{
    void* player = nullptr;   // the handle that drew it
    quintptr window = 0;
    int stream = 0;
    int displayMode = 0;      // 0 fill, 1 keep ratio, 2 keep the picture's ratio
    float displayRatio = 1.0f;
    quint64 frameNumber = 0;
    // The part of the whole picture this frame shows: the zoom the player
    // applied when it made the frame ((0, 0, 1, 1) when it shows all). A
    // surface that has asked for another zoom since crops the rest itself.
    ZyZoomArea shown;
};

// Threads: OnFrame runs on a player thread (or on the thread that called
// ZyPlayerRefresh or fires the test double); it must copy what it keeps (the
// image is implicitly shared, so a copy is cheap) and hand the repaint to its
// own thread (post, QMetaObject::invokeMethod with a queued connection).
// It must not call ZyRegisterFrameSink/ZyUnregisterFrameSink, must not wait
// for the GUI thread (a close on the GUI thread waits for the player thread)
// and must not take a lock its owner holds while unregistering.
class DURODO_EXPORT IZyFrameSink : public CZyObject
{
public:
    ~IZyFrameSink() override;
    virtual void OnFrame(const QImage& frame, const ZyFrameInfo& info) = 0;
};

// One sink per window: registering another for the same window replaces it
// (after waiting for a delivery to the old one in flight). 0, or
// ZY_PLAYER_E_ARGUMENT for window 0 or a null sink.
DURODO_EXPORT int ZyRegisterFrameSink(quintptr window, IZyFrameSink* sink);
// Returns when no delivery to the sink runs and none will start; the sink may
// then be destroyed. -3 (ZY_PLAYER_E_STATE) when the sink is not the one
// registered for the window.
DURODO_EXPORT int ZyUnregisterFrameSink(quintptr window, IZyFrameSink* sink);

// The size the window shows frames at, so that a camera stream scales larger
// pictures down before it hands them over (never below it: the sink places
// the frame by its display mode). An empty size asks for the picture's own.
// Any thread. 0; ZY_PLAYER_E_ARGUMENT for a negative size, ZY_PLAYER_E_STATE
// when no sink is registered for the window. Unregistering forgets it.
DURODO_EXPORT int ZyFrameSinkSetSize(quintptr window, int width, int height);

// Where a frame of size picture goes in the target rectangle under the
// frame's display mode: the whole target (0), or the largest centred
// rectangle of the ratio (1) or of the picture's own ratio (2).
DURODO_EXPORT QRect ZyFrameDisplayRect(const ZyFrameInfo& info, const QSize& picture, const QRect& target);
