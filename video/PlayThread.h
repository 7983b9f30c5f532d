// The worker of one live cell: runs the player's blocking start or stop for
// its cell, one command per run, and hands the result back through the
// cell's SetExecNext; the cell's 50 ms poll picks it up on the GUI thread.
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/deruvi/CZyObject.h"
#include "sdk/deruvi/CZyThread.h"

#include <atomic>

namespace DURID {

class VideoGrid;

// What the worker hands back (VideoGrid::SetExecNext).
enum TExecState : int {
    TExecNone = 0,
    TExecStarted = 1,
    TExecStopped = 2,
    TExecVideoStopped = 3,
};

// Threads: the cell writes the fields (StartPlay, StopPlay, StopVideo) on the
// GUI thread only while the worker is idle, and reads them after the worker
// has posted its result under the cell's result mutex; OnThread runs on the
// worker's own thread. The cell outlives every run (its destructor joins).
class BRENNIX_EXPORT PlayThread : public CZyThread
{
public:
    explicit PlayThread(VideoGrid* owner);
    // Waits for a command in progress.
    ~PlayThread() override;

    // The outside receiver and handle of the last command, and its result.
    CZyObject* GetObjectW() const { return m_object; }
    ZyObjectProc GetAPI() const { return m_procedure; }
    void* GetPlayer() const { return m_player; }
    int GetRet() const { return m_ret.load(); }

    // Set the command's fields and start it; 0, or -1 while a command runs.
    int StartPlay(CZyObject* object, ZyObjectProc procedure, void* handle);
    int StopPlay(void* handle);
    int StopVideo(void* handle);

protected:
    void OnThread() override;

private:
    enum Command { CommandStop = 0, CommandStart = 1, CommandStopVideo = 2 };
    int run(int command, void* handle);

    VideoGrid* const m_owner;
    CZyObject* m_object = nullptr;
    ZyObjectProc m_procedure = nullptr;
    void* m_player = nullptr;
    int m_command = CommandStop;
    std::atomic<int> m_ret{0};
};

} // namespace DURID
