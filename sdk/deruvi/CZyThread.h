// A thread with a message queue. Subclasses put their work in OnThread(); a
// body that loops waits with ZyGetMessage and ends on message 1 (the one
// ThreadStop posts) or when IsRunning() turns false.
#pragma once

#include <memory>

#include <QtGlobal>

#include "sdk/deruvi/DeruviExport.h"

struct ZyMessage
{
    unsigned int id = 0;
    quintptr wParam = 0;
    quintptr lParam = 0;
};

// Threads: ThreadStart, ThreadStop and the destructor are called by the owner
// (one thread); PostMessage from any thread; OnThread and ZyGetMessage run on
// the thread itself. The queue is guarded by an internal lock.
// A subclass whose OnThread uses its own members must call ThreadStop() in its
// destructor: by the time the base destructor runs the subclass is gone.
class DERUVI_EXPORT CZyThread
{
public:
    enum { MessageQuit = 1 };

    // name: thread name for debuggers (null: none); priority: reserved (0);
    // queueLength: messages the queue holds before PostMessage refuses more.
    explicit CZyThread(const char* name = nullptr, int priority = 0, int queueLength = 30);
    virtual ~CZyThread();

    CZyThread(const CZyThread&) = delete;
    CZyThread& operator=(const CZyThread&) = delete;

    // Starts OnThread on a new thread with an empty queue. 0 on success, -1
    // while the thread still runs (nothing happens then).
    int ThreadStart();
    // Marks the thread as no longer meant to run, posts message 1 and waits
    // for OnThread to return. Safe when not started; 0. Never from the thread
    // itself (returns -1 without waiting then).
    int ThreadStop();
    // true from ThreadStart until ThreadStop is called or OnThread returns.
    bool IsRunning() const;
    // Waits up to timeoutMs (-1: forever) for OnThread to return; true when it has.
    bool Wait(int timeoutMs = -1);

    // 0 on success, -1 when the queue is full.
    int PostMessage(unsigned int id, quintptr wParam = 0, quintptr lParam = 0);

protected:
    virtual void OnThread() = 0;
    // Takes the oldest message, waiting up to timeoutMs (0: no wait, -1:
    // forever). true with msg filled, false when none came in time.
    bool ZyGetMessage(ZyMessage& msg, int timeoutMs);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
