/*
 * Keeps one slot per native window, with a signal, the adapter that feeds the registered sink and
 * the size asked for, and routes drawn frames through it. Registering attaches an adapter to the
 * slot's signal; a frame is then committed to that signal, and the adapter casts the untyped
 * arguments back and calls the sink. Where both locks are needed, s_registrationMutex is taken
 * before s_mapMutex. A delivering thread holds neither while the sink runs, so a detach can wait
 * for it without stopping frames for other windows.
 */
#include "sdk/durodo/ZyFrameSink.h"

#include <map>
#include <memory>
#include <mutex>

#include <QImage>

#include "sdk/deruvi/IZySignal.h"
#include "sdk/durodo/ZyPlayerCore_p.h"

namespace {

// The registered sink of one window. Its signal has at most one observer;
// IZySignal's detach gives the wait for a delivery in flight.
struct SinkSlot
{
    class Adapter : public CZyObject
    {
    public:
        explicit Adapter(IZyFrameSink* sink) : sink(sink) {}
        // The two pointers must be the QImage and the ZyFrameInfo that DeliverFrame commits, as
        // the signal carries no types.
        int Deliver(CZyObject*, unsigned, void* frame, void* info)
        {
            sink->OnFrame(*static_cast<const QImage*>(frame), *static_cast<const ZyFrameInfo*>(info));
            return 0;
        }
        IZyFrameSink* const sink;
    };

    IZySignal signal;
    std::unique_ptr<Adapter> adapter;
    QSize size; // under s_mapMutex
};

// Serialises registrations; the map lock is held only to find or change a slot.
std::mutex s_registrationMutex;
std::mutex s_mapMutex;
std::map<quintptr, std::shared_ptr<SinkSlot>> s_slots;

std::shared_ptr<SinkSlot> slotOf(quintptr window, bool create)
{
    std::lock_guard<std::mutex> lock(s_mapMutex);
    auto it = s_slots.find(window);
    if (it != s_slots.end())
        return it->second;
    if (!create)
        return nullptr;
    auto slot = std::make_shared<SinkSlot>();
    s_slots[window] = slot;
    return slot;
}

// Callers hold s_registrationMutex. The signal must let go of the adapter before it is destroyed,
// or a running delivery would use a freed object.
void detach(SinkSlot& slot)
{
    if (slot.adapter) {
        slot.signal.Detach(slot.adapter.get(), ZyProc(&SinkSlot::Adapter::Deliver));
        slot.adapter.reset();
    }
}

} // namespace

IZyFrameSink::~IZyFrameSink() = default;

int ZyRegisterFrameSink(quintptr window, IZyFrameSink* sink)
{
    if (!window || !sink)
        return ZY_PLAYER_E_ARGUMENT;
    std::lock_guard<std::mutex> registration(s_registrationMutex);
    std::shared_ptr<SinkSlot> slot = slotOf(window, true);
    // An existing slot is reused, so a new sink for the window inherits the size set for the old
    // one.
    detach(*slot);
    slot->adapter = std::make_unique<SinkSlot::Adapter>(sink);
    slot->signal.Attach(slot->adapter.get(), ZyProc(&SinkSlot::Adapter::Deliver));
    return ZY_PLAYER_OK;
}

int ZyUnregisterFrameSink(quintptr window, IZyFrameSink* sink)
{
    if (!window || !sink)
        return ZY_PLAYER_E_ARGUMENT;
    std::lock_guard<std::mutex> registration(s_registrationMutex);
    std::shared_ptr<SinkSlot> slot = slotOf(window, false);
    if (!slot || !slot->adapter || slot->adapter->sink != sink)
        return ZY_PLAYER_E_STATE;
    detach(*slot);
    // The size goes with the slot. A delivery that fetched the slot earlier still shares it, but
    // finds no observer attached.
    std::lock_guard<std::mutex> lock(s_mapMutex);
    s_slots.erase(window);
    return ZY_PLAYER_OK;
}

int ZyFrameSinkSetSize(quintptr window, int width, int height)
{
    if (width < 0 || height < 0)
        return ZY_PLAYER_E_ARGUMENT;
    std::lock_guard<std::mutex> lock(s_mapMutex);
    auto it = s_slots.find(window);
    if (it == s_slots.end())
        return ZY_PLAYER_E_STATE;
    it->second->size = QSize(width, height);
    return ZY_PLAYER_OK;
}

QRect ZyFrameDisplayRect(const ZyFrameInfo& info, const QSize& picture, const QRect& target)
{
    double ratio = 0;
    if (info.displayMode == 1)
        ratio = info.displayRatio;
    else if (info.displayMode == 2 && picture.height() > 0)
        ratio = double(picture.width()) / picture.height();
    // The ratio is still 0 for mode 0 and for mode 2 with a picture of no height; both fill the
    // target.
    if (ratio <= 0 || target.isEmpty())
        return target;
    // Full width is tried first, then full height. With ratio 2, a target of 1000 by 400 would
    // need height 500, so it becomes 800 by 400 with 100 free on each side.
    int width = target.width();
    int height = int(width / ratio + 0.5);
    if (height > target.height()) {
        height = target.height();
        width = int(height * ratio + 0.5);
    }
    return QRect(target.x() + (target.width() - width) / 2, target.y() + (target.height() - height) / 2, width, height);
}

namespace DuRodoInner {

bool DeliverFrame(quintptr window, const QImage& frame, const ZyFrameInfo& info)
{
    if (!window)
        return false;
    std::shared_ptr<SinkSlot> slot = slotOf(window, false);
    return slot && slot->signal.Commit(nullptr, 0, const_cast<QImage*>(&frame), const_cast<ZyFrameInfo*>(&info)) > 0;
}

QSize FrameSinkSize(quintptr window)
{
    std::lock_guard<std::mutex> lock(s_mapMutex);
    auto it = s_slots.find(window);
    return it == s_slots.end() ? QSize() : it->second->size;
}

} // namespace DuRodoInner
