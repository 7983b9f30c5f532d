#include "sdk/deruvi/IZySignal.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/deruvi/IZyCallback.h"

namespace {

struct Observer
{
    CZyObject* receiver;
    ZyObjectProc handler;
    bool removed = false;
    // Threads inside a call of this observer right now (one entry per call).
    std::vector<std::thread::id> callers;
};

} // namespace

struct IZySignal::Private
{
    int id = 0;
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::shared_ptr<Observer>> observers;

    std::vector<std::shared_ptr<Observer>>::iterator find(CZyObject* receiver, ZyObjectProc handler)
    {
        return std::find_if(observers.begin(), observers.end(), [&](const std::shared_ptr<Observer>& o) {
            return o->receiver == receiver && o->handler == handler;
        });
    }

    // Waits until no other thread is inside a call of the observer. A call on
    // this thread (a detach from inside the observer) is left to finish.
    void waitForOthers(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Observer>& observer)
    {
        const std::thread::id self = std::this_thread::get_id();
        idle.wait(lock, [&] {
            return std::all_of(observer->callers.begin(), observer->callers.end(),
                               [&](const std::thread::id& t) { return t == self; });
        });
    }
};

IZySignal::IZySignal(int id)
    : d(new Private)
{
    d->id = id;
}

IZySignal::~IZySignal()
{
    DetachAll();
}

int IZySignal::GetId() const
{
    return d->id;
}

int IZySignal::Attach(CZyObject* receiver, ZyObjectProc handler)
{
    if (!receiver || !handler)
        return -1;
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->find(receiver, handler) != d->observers.end())
        return -2;
    auto observer = std::make_shared<Observer>();
    observer->receiver = receiver;
    observer->handler = handler;
    d->observers.push_back(std::move(observer));
    return 0;
}

int IZySignal::Attach(IZyCallback* callback)
{
    return Attach(callback, IZyCallback::SignalProc());
}

int IZySignal::Detach(CZyObject* receiver, ZyObjectProc handler)
{
    if (!receiver || !handler)
        return -1;
    std::unique_lock<std::mutex> lock(d->mutex);
    auto it = d->find(receiver, handler);
    if (it == d->observers.end())
        return -3;
    std::shared_ptr<Observer> observer = *it;
    observer->removed = true;
    d->observers.erase(it);
    d->waitForOthers(lock, observer);
    return 0;
}

int IZySignal::Detach(IZyCallback* callback)
{
    return Detach(callback, IZyCallback::SignalProc());
}

void IZySignal::DetachAll()
{
    std::unique_lock<std::mutex> lock(d->mutex);
    std::vector<std::shared_ptr<Observer>> observers;
    observers.swap(d->observers);
    for (const auto& observer : observers)
        observer->removed = true;
    for (const auto& observer : observers)
        d->waitForOthers(lock, observer);
}

int IZySignal::Commit(CZyObject* sender, unsigned code, void* arg1, void* arg2)
{
    std::vector<std::shared_ptr<Observer>> observers;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        observers = d->observers;
    }
    const std::thread::id self = std::this_thread::get_id();
    int called = 0;
    for (const auto& observer : observers) {
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            // Detached after the copy was taken: it must not be called any more.
            if (observer->removed)
                continue;
            observer->callers.push_back(self);
        }
        (observer->receiver->*observer->handler)(sender, code, arg1, arg2);
        ++called;
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            auto& callers = observer->callers;
            callers.erase(std::find(callers.begin(), callers.end(), self));
        }
        d->idle.notify_all();
    }
    return called;
}

int IZySignal::GetCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return static_cast<int>(d->observers.size());
}

bool IZySignal::IsAttached(CZyObject* receiver, ZyObjectProc handler) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->find(receiver, handler) != d->observers.end();
}
