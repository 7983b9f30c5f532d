/*
 * Runs talk starts and stops one after another on a single worker thread. Callers queue requests
 * under VideoGrid::s_MutexTalk and post a wake message; runPending takes them, makes the blocking
 * calls with the mutex free and delivers the results. s_TalkState, under the same mutex, lets a
 * start in only from idle. The worker alone touches m_open, the talks it still has to close when
 * it ends.
 */
#include "video/TalkThread.h"

#include "sdk/deruvi/CZyMutex.h"
#include "sdk/durodo/DuRodo.h"
#include "video/VideoGrid.h"

#include <algorithm>

namespace DURID {

namespace {

// The wait also ends after 50 ms without a message, and runPending runs then too, so a request
// does not depend on its wake message.
enum { MessageWake = 2, WaitMs = 50 };

} // namespace

TalkThread::TalkThread()
    : CZyThread(nullptr, 0, 30)
{
    ThreadStart();
}

TalkThread::~TalkThread()
{
    ThreadStop();
    wipe(m_start.key1);
    wipe(m_start.key2);
    wipe(m_start.key3);
}

void TalkThread::wipe(std::string& text)
{
    // Overwritten first, because clear alone resets the length and leaves the characters in the
    // buffer.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

bool TalkThread::StartTalk(const std::string& address, const std::string& key1, const std::string& key2,
                           const std::string& key3, quint64 requester)
{
    {
        CZyGuard guard(VideoGrid::s_MutexTalk);
        // Idle means that no request is pending, not that no talk is open: a start that succeeded
        // leaves the state idle again.
        if (VideoGrid::s_TalkState != TalkIdle)
            return false;
        VideoGrid::s_TalkState = TalkStartRequested;
        m_hasStart = true;
        m_start.address = address;
        m_start.key1 = key1;
        m_start.key2 = key2;
        m_start.key3 = key3;
        m_start.requester = requester;
    }
    PostMessage(MessageWake);
    return true;
}

bool TalkThread::StopTalk(const std::string& address, quint64 requester)
{
    {
        CZyGuard guard(VideoGrid::s_MutexTalk);
        // A start that has not begun never runs: the stop wins.
        if (m_hasStart) {
            m_hasStart = false;
            wipe(m_start.key1);
            wipe(m_start.key2);
            wipe(m_start.key3);
        }
        m_stops.push_back(Stop{address, requester});
        VideoGrid::s_TalkState = TalkStopRequested;
    }
    PostMessage(MessageWake);
    return true;
}

void TalkThread::StopTalkForce(const std::string& address)
{
    {
        CZyGuard guard(VideoGrid::s_MutexTalk);
        m_forceStops.push_back(address);
    }
    PostMessage(MessageWake);
}

void TalkThread::runPending(bool ending)
{
    bool hasStart;
    Start start;
    std::vector<Stop> stops;
    std::vector<std::string> forceStops;
    {
        // Taking the requests and, below, going back to idle are each one
        // critical section: a request that comes in between is never lost.
        CZyGuard guard(VideoGrid::s_MutexTalk);
        hasStart = m_hasStart && !ending;
        // When ending, a waiting start is dropped, but its keys are still wiped.
        if (m_hasStart) {
            start = m_start;
            wipe(m_start.key1);
            wipe(m_start.key2);
            wipe(m_start.key3);
        }
        m_hasStart = false;
        stops.swap(m_stops);
        forceStops.swap(m_forceStops);
    }
    if (hasStart) {
        const int result = ZyTalkStart(start.address.c_str(), start.key1.c_str(), start.key2.c_str(), start.key3.c_str());
        wipe(start.key1);
        wipe(start.key2);
        wipe(start.key3);
        if (result == ZY_PLAYER_OK)
            m_open.insert(start.address);
        VideoGrid::deliverTalkResult(start.requester, 1, result);
    }
    for (const Stop& stop : stops) {
        const int result = ZyTalkStop(stop.address.c_str());
        m_open.erase(stop.address);
        VideoGrid::deliverTalkResult(stop.requester, 0, result);
    }
    if (!forceStops.empty()) {
        {
            CZyGuard guard(VideoGrid::s_MutexTalk);
            // Keeps new starts out while the forced stops run; these report to no requester.
            VideoGrid::s_TalkState = TalkStopRequested;
        }
        for (const std::string& address : forceStops) {
            ZyTalkStop(address.c_str());
            m_open.erase(address);
        }
    }
    CZyGuard guard(VideoGrid::s_MutexTalk);
    // Requests may have come in during the calls above. A StopTalk made during ZyTalkStart, for
    // example, leaves one entry in m_stops, so the state stays TalkStopRequested until the next
    // pass.
    if (m_hasStart)
        VideoGrid::s_TalkState = TalkStartRequested;
    else if (!m_stops.empty() || !m_forceStops.empty())
        VideoGrid::s_TalkState = TalkStopRequested;
    else
        VideoGrid::s_TalkState = TalkIdle;
}

void TalkThread::OnThread()
{
    while (IsRunning()) {
        ZyMessage message;
        if (ZyGetMessage(message, WaitMs) && message.id == MessageQuit)
            break;
        runPending(false);
    }
    // Going away: the stops asked for still run, and no talk stays open
    // (the operator's microphone would stay live on the device).
    runPending(true);
    for (const std::string& address : m_open)
        ZyTalkStop(address.c_str());
    m_open.clear();
    CZyGuard guard(VideoGrid::s_MutexTalk);
    VideoGrid::s_TalkState = TalkIdle;
}

} // namespace DURID
