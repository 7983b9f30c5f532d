// A notification hub: observers attach as (object, member procedure) or as an
// IZyCallback, and every Commit calls each attached observer once,
// synchronously, on the committing thread.
#pragma once

#include <memory>

#include "sdk/deruvi/CZyObject.h"

class IZyCallback;

// Threads: any thread may attach, detach and commit. A commit calls the
// observers over a copy of the list taken under the signal's internal lock and
// calls them without holding it, so an observer may attach, detach or commit
// from inside its call. Detach returns only when no call of that observer is
// running on another thread and none will start; a call running on the
// detaching thread itself (detach from inside the observer) is not waited for.
// Observers are called in the order they attached. The owner destroys the
// signal only when no commit on it is running.
class DERUVI_EXPORT IZySignal
{
public:
    explicit IZySignal(int id = 0);
    ~IZySignal();

    IZySignal(const IZySignal&) = delete;
    IZySignal& operator=(const IZySignal&) = delete;

    int GetId() const;

    // 0 on success; -1 for a null observer, -2 when already attached.
    int Attach(CZyObject* receiver, ZyObjectProc handler);
    int Attach(IZyCallback* callback);
    // 0 on success; -1 for a null observer, -3 when it was not attached.
    int Detach(CZyObject* receiver, ZyObjectProc handler);
    int Detach(IZyCallback* callback);
    // Detaches every observer (waits as Detach does).
    void DetachAll();

    // Calls every observer with (sender, code, arg1, arg2); returns the number
    // of observers called.
    int Commit(CZyObject* sender, unsigned code, void* arg1, void* arg2);

    int GetCount() const;
    bool IsAttached(CZyObject* receiver, ZyObjectProc handler) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
