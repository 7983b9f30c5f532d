/*
 * Runs one blocking player call per thread run: the cell's side stores handle and command and
 * starts the thread, then OnThread keeps the result and signals the cell. Handle and command have
 * no lock, so run writes them only once the last run has ended.
 */
#include "video/PlayThread.h"

#include "sdk/durodo/DuRodo.h"
#include "video/VideoGrid.h"

namespace DURID {

PlayThread::PlayThread(VideoGrid* owner)
    : CZyThread(nullptr, 0, 30)
    , m_owner(owner)
{
}

PlayThread::~PlayThread()
{
    ThreadStop();
}

int PlayThread::StartPlay(CZyObject* object, ZyObjectProc procedure, void* handle)
{
    m_object = object;
    m_procedure = procedure;
    return run(CommandStart, handle);
}

int PlayThread::StopPlay(void* handle)
{
    return run(CommandStop, handle);
}

int PlayThread::StopVideo(void* handle)
{
    return run(CommandStopVideo, handle);
}

int PlayThread::run(int command, void* handle)
{
    // The last run may still be returning from OnThread after it handed its
    // result over; it ends at once.
    if (IsRunning())
        Wait(-1);
    m_player = handle;
    m_command = command;
    if (ThreadStart() == 0)
        return 0;
    // A start that is refused gets one more try after a wait, and the second answer goes to the
    // caller.
    Wait(-1);
    return ThreadStart();
}

void PlayThread::OnThread()
{
    switch (m_command) {
    case CommandStart:
        // Stored before SetExecNext, since the cell may read GetRet as soon as the state is
        // posted.
        m_ret = ZyPlayerStart(m_player);
        m_owner->SetExecNext(true, TExecStarted);
        break;
    case CommandStop:
        m_ret = ZyPlayerStop(m_player);
        m_owner->SetExecNext(true, TExecStopped);
        break;
    case CommandStopVideo:
        m_ret = ZyPlayerStop(m_player);
        m_owner->SetExecNext(true, TExecVideoStopped);
        break;
    default:
        break;
    }
}

} // namespace DURID
