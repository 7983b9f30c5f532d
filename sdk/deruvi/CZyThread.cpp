/*
 * Runs a subclass's OnThread on a std::thread and feeds it messages through a bounded queue. One
 * mutex guards the queue and two flags: running says what the owner wants, alive whether OnThread
 * has still to return. PostMessage and ThreadStop wake ZyGetMessage through messageReady, and the
 * thread's last step wakes Wait through finished.
 */
#include "sdk/deruvi/CZyThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include <pthread.h>

struct CZyThread::Private
{
    std::string name;
    size_t queueLength = 30;

    std::mutex mutex;
    std::condition_variable messageReady;
    std::condition_variable finished;
    std::deque<ZyMessage> queue;
    bool running = false; // meant to run: ThreadStart until ThreadStop or the end of OnThread
    bool alive = false;   // OnThread has not returned yet
    std::thread thread;
};

CZyThread::CZyThread(const char* name, int priority, int queueLength)
    : d(new Private)
{
    Q_UNUSED(priority);
    if (name)
        d->name = name;
    // At least 1: with a limit of 0 PostMessage would refuse every message.
    d->queueLength = queueLength > 0 ? static_cast<size_t>(queueLength) : 1;
}

CZyThread::~CZyThread()
{
    ThreadStop();
}

int CZyThread::ThreadStart()
{
    std::thread finishedThread;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->alive)
            return -1;
        // A thread whose OnThread returned by itself is still joinable, and assigning over a
        // joinable std::thread ends the process, so the old one is taken out and joined first.
        finishedThread.swap(d->thread);
        d->queue.clear();
        d->running = true;
        d->alive = true;
    }
    if (finishedThread.joinable())
        finishedThread.join();
    d->thread = std::thread([this] {
        // Linux takes 15 characters plus the NUL and rejects a longer name outright, so the name
        // is cut.
        if (!d->name.empty())
            pthread_setname_np(pthread_self(), d->name.substr(0, 15).c_str());
        OnThread();
        std::lock_guard<std::mutex> lock(d->mutex);
        d->running = false;
        d->alive = false;
        d->finished.notify_all();
    });
    return 0;
}

int CZyThread::ThreadStop()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->running = false;
        // The quit message goes in even when the queue is full.
        d->queue.push_back(ZyMessage{MessageQuit, 0, 0});
    }
    // ZyGetMessage waits on the queue alone, so the quit message wakes it, not the cleared flag;
    // messages queued earlier still come out first.
    d->messageReady.notify_all();
    if (d->thread.joinable()) {
        if (d->thread.get_id() == std::this_thread::get_id())
            return -1;
        // Joined without the lock, because the thread takes it once more after OnThread to clear
        // its flags.
        d->thread.join();
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    d->queue.clear();
    return 0;
}

bool CZyThread::IsRunning() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->running;
}

bool CZyThread::Wait(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(d->mutex);
    // A thread that was never started is not alive, so Wait returns true at once.
    if (timeoutMs < 0) {
        d->finished.wait(lock, [this] { return !d->alive; });
        return true;
    }
    return d->finished.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !d->alive; });
}

int CZyThread::PostMessage(unsigned int id, quintptr wParam, quintptr lParam)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->queue.size() >= d->queueLength)
            return -1;
        d->queue.push_back(ZyMessage{id, wParam, lParam});
    }
    d->messageReady.notify_one();
    return 0;
}

bool CZyThread::ZyGetMessage(ZyMessage& msg, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(d->mutex);
    auto ready = [this] { return !d->queue.empty(); };
    if (timeoutMs < 0)
        d->messageReady.wait(lock, ready);
    else if (!d->messageReady.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    msg = d->queue.front();
    d->queue.pop_front();
    return true;
}
