// The one process-wide worker of two-way talk: runs the player's blocking
// talk calls for requests made through any live cell (VideoGrid::StartTalk,
// StopTalk, StopTalkForce). The first live cell creates it, the last one
// deletes it.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/deruvi/CZyThread.h"

#include <QtGlobal>

#include <set>
#include <string>
#include <vector>

namespace DURID {

// The process-wide talk state (VideoGrid::GetTalkState).
enum TalkState : int {
    TalkIdle = 0,
    TalkStartRequested = 1,
    TalkStopRequested = 2,
};

// Threads: the request calls come from the GUI thread; OnThread runs the
// talk calls on the worker. The pending request (command, address, keys,
// force-stop address, requester) and the talk state are handed over under
// VideoGrid's talk mutex, which the worker never holds across a talk call.
// m_open (the talks that were started and not stopped) belongs to the worker.
class BRENNIX_EXPORT TalkThread : public CZyThread
{
public:
    // Starts the thread at once.
    TalkThread();
    // Stops the thread: a stop still pending runs, then every talk still
    // open is stopped before the thread ends.
    ~TalkThread() override;

    // Accepted (true) only while the state is idle: the state becomes
    // "start requested". requester: whom the result goes to (0: nobody).
    bool StartTalk(const std::string& address, const std::string& key1, const std::string& key2,
                   const std::string& key3, quint64 requester = 0);
    // Always accepted: a stop wins over a start not yet begun (which then
    // never runs); the state becomes "stop requested".
    bool StopTalk(const std::string& address, quint64 requester = 0);
    // Stops address after the pending request, whatever the state.
    void StopTalkForce(const std::string& address);

protected:
    void OnThread() override;

private:
    struct Start
    {
        std::string address;
        std::string key1;
        std::string key2;
        std::string key3;
        quint64 requester = 0;
    };
    struct Stop
    {
        std::string address;
        quint64 requester = 0;
    };
    // One pass: takes every pending request and runs it (a start only while
    // not ending).
    void runPending(bool ending);
    static void wipe(std::string& text);

    // Pending requests, under the talk mutex. A start waits alone (the state
    // is idle before it); stops queue up, so that no stop is ever lost.
    bool m_hasStart = false;
    Start m_start;
    std::vector<Stop> m_stops;
    std::vector<std::string> m_forceStops;
    std::set<std::string> m_open;
};

} // namespace DURID
