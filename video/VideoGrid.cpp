/*
 * Plays one stream in a cell without letting blocking player calls hold up the GUI thread.
 * PlayLive, StopPlay and StopVideo hand the work to the cell's PlayThread; its result is left by
 * SetExecNext and picked up by CheckPlayState, which the 50 ms timer polls. A request made
 * meanwhile is recorded and replayed, the last one winning. Player callbacks, attached by
 * DelegatePainting, post their news back to the GUI thread. m_resultMutex guards the hand-over,
 * m_cellMutex is taken to rebind the player and to replace or copy the record, m_errorMutex guards
 * the error text. The live cells share one TalkThread.
 */
#include "video/VideoGrid.h"

#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "foundation/VMSEvent_p.h"
#include "sdk/deruvi/IZyCallback.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/VMSDebug.h"
#include "sdk/durodo/DuRodo.h"
#include "video/AddressMask.h"
#include "video/GridToolBar.h"
#include "video/GridView.h"
#include "video/VideoDisplayPanel.h"
#include "video/VideoPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>

#include <algorithm>
#include <cctype>

namespace DURID {

// The pointer and s_liveCells change under s_MutexThread, s_TalkState under s_MutexTalk.
TalkThread* VideoGrid::s_TalkThread = nullptr;
CZyMutex VideoGrid::s_MutexThread;
CZyMutex VideoGrid::s_MutexTalk;
TalkState VideoGrid::s_TalkState = TalkIdle;
int VideoGrid::s_liveCells = 0;

namespace {

const int kModule = 32767;
const char kSelector[] = "ids=";

// The texts of the error overlay, translated once on first use.
const CZyString& text(const char* key)
{
    static const auto translated = [](const char* source) {
        return CZyString::FromQString(QCoreApplication::translate("QObject", source));
    };
    static const CZyString noStream = translated("K1008_NoStream");
    static const CZyString unknown = translated("K3564_Unknown");
    static const CZyString loginFail = translated("K0460_LoginFail");
    static const CZyString offline = translated("K1005_DevOffline");
    static const CZyString disabled = translated("K0116_DeviceDisabled");
    const std::string name = key;
    if (name == "K1008_NoStream")
        return noStream;
    if (name == "K0460_LoginFail")
        return loginFail;
    if (name == "K1005_DevOffline")
        return offline;
    if (name == "K0116_DeviceDisabled")
        return disabled;
    return unknown;
}

// address with its stream selector ("ids=" and its number) naming stream;
// unchanged without a selector. What follows the number stays: cameras put
// the selector last, the software player's parameters may come after it.
std::string withSelector(const std::string& address, int stream)
{
    const size_t at = address.find(kSelector);
    if (at == std::string::npos)
        return address;
    const size_t number = at + sizeof kSelector - 1;
    // Skips the old number, however many digits: with stream 2, "a/ids=12&x" becomes "a/ids=2&x",
    // and a bare "ids=" simply gains the number. The cast keeps isdigit defined for bytes above
    // 127.
    size_t end = number;
    while (end < address.size() && std::isdigit(static_cast<unsigned char>(address[end])))
        ++end;
    return address.substr(0, number) + std::to_string(stream) + address.substr(end);
}

// The host an address names (its authority without user info and port),
// lower case; empty for paths and addresses without one.
QString hostOf(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    const int scheme = text.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return QString();
    const int start = scheme + 3;
    int end = start;
    while (end < text.size() && !QStringLiteral("/?#").contains(text.at(end)))
        ++end;
    QString authority = text.mid(start, end - start);
    // Without an '@' lastIndexOf gives -1 and the whole text stays. The last '@' is the one that
    // counts, so one inside a password is cut off with it.
    authority = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    // A bracketed IPv6 host holds colons itself, so it ends at the bracket; otherwise the first
    // colon starts the port, and "Host:99" ends as "host".
    if (authority.startsWith(QLatin1Char('['))) {
        const int close = authority.indexOf(QLatin1Char(']'));
        authority = close < 0 ? authority : authority.left(close + 1);
    } else if (authority.contains(QLatin1Char(':'))) {
        authority = authority.left(authority.indexOf(QLatin1Char(':')));
    }
    return authority.toLower();
}

// Overwrites the characters first, since clear() alone need not touch them. Copies made earlier
// are not reached.
void wipe(std::string& secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

int statusOfFailure(int code)
{
    if (code == ZY_PLAYER_E_LOGIN)
        return PlayStatusLoginFailed;
    if (code == ZY_PLAYER_E_OFFLINE)
        return PlayStatusOffline;
    return PlayStatusFailed;
}

const char* textOfFailure(int code)
{
    if (code == ZY_PLAYER_E_LOGIN)
        return "K0460_LoginFail";
    if (code == ZY_PLAYER_E_OFFLINE)
        return "K1005_DevOffline";
    return "K3564_Unknown";
}

// The live cells by serial, for the talk worker's results. GUI thread.
QHash<quint64, VideoGrid*>& cells()
{
    // Keyed by serial rather than pointer: a serial is not used again, so a late result cannot
    // reach a new cell that took a deleted one's address.
    static QHash<quint64, VideoGrid*> registry;
    return registry;
}

quint64 nextSerial()
{
    static quint64 serial = 0;
    // Counts from 1, which leaves 0 to mean nobody in deliverTalkResult.
    return ++serial;
}

} // namespace

VideoGrid::VideoGrid(VideoPanel* panel)
    : VideoPanelGrid(panel)
    , m_frameTimeout(10000)
    , m_serial(nextSerial())
{
    m_surface = new GridView(this);
    auto* layout = new QHBoxLayout(this);
    // The one-pixel margin is where the border and the selection ring are drawn; Drafcus repaints
    // just that.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_surface);
    m_surface->setStyleSheet(QStringLiteral("background:transparent;"));
    m_surface->setAttribute(Qt::WA_OpaquePaintEvent, true);
    m_surface->setAttribute(Qt::WA_NoSystemBackground, true);
    m_surface->setAutoFillBackground(false);
    // Moves without a button pressed must arrive too, or ShowToolBar would not see the pointer
    // hover.
    m_surface->setMouseTracking(true);
    m_surface->installEventFilter(this);

    if (panel)
        connect(this, &VideoGrid::SignalAboutToShowBar, panel, &VideoPanel::SignalGridHover);
    m_record = IVMSDataPanelGrid::CreateObject();
    m_bitrateTimer = startTimer(200, Qt::CoarseTimer);
    m_stateTimer = startTimer(50, Qt::CoarseTimer);
    // The cell filters itself: eventFilter takes the draw event that OnDraw posts to this object.
    installEventFilter(this);
    m_worker.reset(new PlayThread(this));
    cells().insert(m_serial, this);

    CZyGuard guard(s_MutexThread);
    if (!s_TalkThread)
        s_TalkThread = new TalkThread;
    ++s_liveCells;
}

VideoGrid::~VideoGrid()
{
    // First, so that a talk result still queued finds no cell.
    cells().remove(m_serial);
    killTimer(m_bitrateTimer);
    killTimer(m_stateTimer);
    OnClose();

    // A start in progress gives up at once when its handle is closed; the
    // worker then returns and the handle goes below.
    void* working = nullptr;
    {
        CZyGuard guard(m_resultMutex);
        if (m_workerBusy)
            working = m_worker->GetPlayer();
    }
    if (owns(working) && !m_closed) {
        ZyPlayerClose(working);
        m_closed = true;
    }
    // The worker goes before the callbacks and the handle are freed, because it may still be using
    // the handle.
    m_worker.reset();

    {
        std::lock_guard<std::mutex> lock(m_cellMutex);
        // The bound handle and one created but not yet bound can differ, so each is detached from
        // the callbacks before they are deleted.
        if (m_player)
            DetachAll(m_player);
        if (m_created && m_created != m_player)
            DetachAll(m_created);
        delete m_drawCallback;
        m_drawCallback = nullptr;
        delete m_streamCallback;
        m_streamCallback = nullptr;
    }
    dropHandle(m_created);
    m_player = nullptr;
    m_surface->SetPlayer(nullptr);
    m_record->Release();
    m_record = nullptr;

    TalkThread* last = nullptr;
    {
        CZyGuard guard(s_MutexThread);
        if (--s_liveCells == 0) {
            last = s_TalkThread;
            s_TalkThread = nullptr;
        }
    }
    // Outside the lock: its end waits for a talk call in progress.
    delete last;
}

// ---------------------------------------------------------------- requests

bool VideoGrid::workerIdle() const
{
    // A finished call still counts as busy until CheckPlayState has handled its result; otherwise
    // a new start could overtake the binding or freeing of the old handle.
    CZyGuard guard(m_resultMutex);
    return !m_workerBusy && !m_resultWaiting;
}

// Returns true when the request has to wait, and then the caller must return at once; false means
// go ahead. The request is recorded either way. For example, a StopPlay during a start waits,
// OnPlayLive binds the handle, and the replay then stops it.
bool VideoGrid::SetPlayState(TPlayState state, std::string address)
{
    recordRequest(state, address);
    if (workerIdle()) {
        m_currentState = state;
        return false;
    }
    // Replayed by the poll once the worker's result has been handled.
    m_replay = true;
    return true;
}

void VideoGrid::recordRequest(TPlayState state, const std::string& address)
{
    m_requestedState = state;
    if (state == TPlayLive)
        m_requestedAddress = address;
}

void VideoGrid::StartPlay()
{
    std::string address = m_record->StreamURL().str();
    if (address.empty())
        return;
    int chosen = m_record->GetStream();
    if (chosen == IVMSDataPanelGrid::StreamAuto && GetPanel()) {
        chosen = GetStream(0);
        address = withSelector(address, chosen);
    }
    // Kept for the overlay's stream name and for CheckAutoStream, which compares it with the
    // stream wanted.
    m_record->m_nCurStream = unsigned(chosen);
    m_record->SetStreamURL(address.c_str());
    PlayLive(address, nullptr, nullptr);
}

// Opens the address on this thread and leaves the start itself to the worker. With another stream
// bound, StopPlay usually makes the worker busy, so the second SetPlayState defers this start;
// CheckPlayState then runs OnStopPlay and calls PlayLive again. When the old handle needed no
// worker, the start goes on at once.
void VideoGrid::PlayLive(const std::string& address, CZyObject* object, ZyObjectProc procedure)
{
    if (SetPlayState(TPlayLive, address))
        return;
    // The address playing, or starting, already. A stream StopVideo closed
    // plays again.
    if (address == m_currentAddress && !(m_player && m_closed))
        return;
    if (m_player) {
        // Whether or not a picture came yet: the handle goes before another
        // is made, so two never run on one surface.
        StopPlay();
        if (SetPlayState(TPlayLive, address))
            return;
    }
    const std::string masked = AddressMask::Apply(address);
    VMSDBG_Printf_f(kModule, 1, "DURID::VideoGrid::PlayLive", "play live url==> %s", masked.c_str());
    m_currentAddress = address;
    // The ids are copied because the record may be cleared or replaced before a later status is
    // sent: OnClose clears it while the stop is still running, and changePlayStatus must still
    // name this stream's channel.
    m_streamIds = true;
    m_streamGroup = m_record->m_nGroupID;
    m_streamChannel = m_record->GetChanID();
    DelegatePainting(nullptr);

    void* handle = nullptr;
    int result = ZyPlayerCreate(&handle, m_surface->WindowId(), 0);
    m_errorCode = result;
    if (result != ZY_PLAYER_OK || !handle) {
        failStart(result != ZY_PLAYER_OK ? result : ZY_PLAYER_E_HANDLE);
        return;
    }
    // m_created holds the handle the cell made; m_player gets it only in OnPlayLive, after the
    // worker's start succeeded.
    m_created = handle;
    m_closed = false;
    result = ZyPlayerOpen(handle, address.c_str(), 0);
    m_errorCode = result;
    if (result != ZY_PLAYER_OK) {
        dropHandle(handle);
        failStart(result);
        return;
    }
    std::string key = accessKey();
    VMSDBG_Printf_f(kModule, 1, "DURID::VideoGrid::PlayLive", "play live url==> %s", masked.c_str());
    ZyPlayerSetKey(handle, key.c_str(), key.c_str(), key.c_str());
    wipe(key);
    SetErrMsg("");
    {
        // Set before the hand-over: a quick result clears the flag in SetExecNext, and setting it
        // afterwards would leave the cell busy for good.
        CZyGuard guard(m_resultMutex);
        m_workerBusy = true;
    }
    m_worker->StartPlay(object, procedure, handle);
    recordRequest(TPlayLive, address);
    m_surface->update();
}

void VideoGrid::failStart(int code)
{
    // Cleared, so that asking again tries again (a device rebooting).
    m_currentAddress.clear();
    SetErrMsg(text(textOfFailure(code)).GetText());
    changePlayStatus(statusOfFailure(code));
    m_surface->SetOwnPainting(true);
    m_surface->Update();
}

int VideoGrid::StopPlay()
{
    if (SetPlayState(TPlayStop, std::string()))
        return 0;
    if (!GetBinded())
        return 0;
    ShowVideo(true);
    if (!m_player)
        return 0;
    // Unbinds before the worker stops the handle: the callbacks come off, and the new generation
    // makes stream events still queued count as old.
    void* handle = DelegatePainting(nullptr);
    if (!owns(handle) || m_closed) {
        // The client's own handle is not ours to stop; a stream StopVideo
        // closed has nothing left to stop.
        OnStopPlay(handle);
        return 0;
    }
    {
        CZyGuard guard(m_resultMutex);
        m_workerBusy = true;
    }
    m_worker->StopPlay(handle);
    recordRequest(TPlayStop, std::string());
    return 0;
}

// Unlike StopPlay, keeps the handle bound and the address current; the closed flag lets PlayLive
// accept the same address again.
void VideoGrid::StopVideo()
{
    if (SetPlayState(TPlayStopVideo, std::string()))
        return;
    // Nothing to stop without a handle of our own, or once it is closed.
    if (!owns(m_player) || m_closed)
        return;
    ShowVideo(true);
    {
        CZyGuard guard(m_resultMutex);
        m_workerBusy = true;
    }
    m_worker->StopVideo(m_player);
    recordRequest(TPlayStopVideo, std::string());
}

// Besides an empty name, only a failure known at once gives -1: failStart has cleared the address,
// no work is under way and an error is set. A failure found by the worker, or a request that
// waits, answers 0 and shows later in the error and play status.
int VideoGrid::PlayFile(const std::string& file)
{
    if (file.empty())
        return -1;
    PlayLive(file, nullptr, nullptr);
    // Refused at once: the player does not play it (the open failed).
    return m_currentAddress.empty() && workerIdle() && GetErr() != 0 ? -1 : 0;
}

// Takes the worker's result. Busy turns off in the same locked step as waiting turns on, so
// workerIdle sees no gap between them.
void VideoGrid::SetExecNext(bool waiting, TExecState result)
{
    CZyGuard guard(m_resultMutex);
    m_resultWaiting = waiting;
    m_execResult = result;
    if (waiting)
        m_workerBusy = false;
}

void VideoGrid::CheckPlayState()
{
    bool waiting;
    TExecState result;
    {
        // Copied out, so that the handlers below run unlocked: they emit signals, and a receiver
        // that makes a request needs this mutex in workerIdle.
        CZyGuard guard(m_resultMutex);
        waiting = m_resultWaiting;
        result = m_execResult;
    }
    if (waiting) {
        void* handle = m_worker->GetPlayer();
        switch (result) {
        case TExecStarted:
            OnPlayLive(handle, m_worker->GetObjectW(), m_worker->GetAPI(), m_worker->GetRet());
            break;
        case TExecStopped:
            OnStopPlay(handle);
            break;
        case TExecVideoStopped:
            OnStopVideo(handle);
            break;
        default:
            break;
        }
        CZyGuard guard(m_resultMutex);
        // Cleared only after the handler: a request made from within it still finds the cell busy,
        // sets m_replay and is run below.
        m_resultWaiting = false;
        m_execResult = TExecNone;
    }
    // Every request that came while the worker was busy is replayed once it
    // is idle, the last one winning.
    if (m_replay && workerIdle()) {
        // Reset before the call, since a replayed PlayLive that first has to stop a stream defers
        // itself and sets it again. Of live A, stop and live B made while busy, only live B runs.
        m_replay = false;
        switch (m_requestedState) {
        case TPlayStop:
            StopPlay();
            break;
        case TPlayLive:
            PlayLive(m_requestedAddress, m_worker->GetObjectW(), m_worker->GetAPI());
            break;
        case TPlayStopVideo:
            StopVideo();
            break;
        }
    }
}

void VideoGrid::OnPlayLive(void* handle, CZyObject* object, ZyObjectProc procedure, int result)
{
    m_errorCode = result;
    if (result != ZY_PLAYER_OK) {
        dropHandle(handle);
        m_streamSwitch = false;
        failStart(result);
        return;
    }
    m_surface->SetPlayer(handle);
    VADEvuzore::SetDisplayScale(handle);
    VADEvuzore::SetShowSmart(handle);
    // No picture for 10 s counts from the start, not from the last stream.
    m_frameTimeout.Refresh();
    DelegatePainting(handle);
    // Locked only here, because DelegatePainting above takes the same non-recursive mutex. The
    // pair is remembered so that DetachAll can take it off the handle.
    if (object && procedure) {
        std::lock_guard<std::mutex> lock(m_cellMutex);
        m_outsideObject = object;
        m_outsideProcedure = procedure;
        ZyPlayerAttachStream(handle, object, procedure);
    }
    if (m_streamSwitch) {
        m_streamSwitch = false;
        if (VideoPanel* panel = GetPanel())
            emit panel->SignalAutoStreamChanged(Index());
    }
    update();
}

int VideoGrid::OnStopPlay(void* handle)
{
    {
        std::lock_guard<std::mutex> lock(m_cellMutex);
        DetachAll(handle);
    }
    dropHandle(handle);
    m_surface->SetPlayer(nullptr);
    VMSDBG_Printf_f(kModule, 1, "DURID::VideoGrid::OnStopPlay", "vpg===================>after stops.=>player = %p",
                    handle);
    m_playing = false;
    // PlayLive ignores the address it holds as current, so the stop has to clear it for the same
    // stream to start again.
    m_currentAddress.clear();
    RefreshGrid();
    changePlayStatus(PlayStatusStopped);
    return 0;
}

void VideoGrid::OnStopVideo(void* handle)
{
    if (owns(handle) && !m_closed) {
        ZyPlayerClose(handle);
        m_closed = true;
    }
    RefreshGrid();
}

// Frees a handle the cell made; one set by the client is left alone. Close comes before delete but
// only once, since StopVideo or the destructor may have closed it already; the flag is reset for
// the next handle.
void VideoGrid::dropHandle(void* handle)
{
    if (!owns(handle))
        return;
    if (!m_closed)
        ZyPlayerClose(handle);
    ZyPlayerDelete(handle);
    m_created = nullptr;
    m_closed = false;
}

// ---------------------------------------------------------------- streams

void VideoGrid::GetRealUrl(const char* address, CZyString& out)
{
    out.Empty();
    if (!address || !*address)
        return;
    std::string text = address;
    if (m_record->GetStream() == IVMSDataPanelGrid::StreamAuto && GetPanel())
        text = withSelector(text, GetStream(0));
    out = text;
}

// 0 asks for the automatic choice: stream 1 for an enlarged cell, otherwise what the panel gives
// for the cell's position. A negative index is raised to 0, as it would turn into a huge unsigned
// one.
int VideoGrid::GetStream(int stream)
{
    if (stream != 0)
        return stream;
    if (IsEnlarged())
        return 1;
    VideoPanel* panel = GetPanel();
    return panel ? panel->GetViewStream(unsigned(qMax(0, Index()))) : 1;
}

// Returns 0 when the restart is under way, and also when the panel has switching turned off; -1
// when there is no player, the number is outside 0 to 3, the address has no selector or the
// address would stay the same.
int VideoGrid::SwitchStream(int stream)
{
    VideoPanel* panel = GetPanel();
    if (panel && !panel->GetSwitchStreamEnable())
        return 0;
    if (!m_player || stream < 0 || stream > 3 || m_currentAddress.empty())
        return -1;
    const size_t at = m_currentAddress.find(kSelector);
    if (at == std::string::npos)
        return -1;
    if (m_record->GetStream() != IVMSDataPanelGrid::StreamAuto)
        m_record->SetStream(stream);
    else if (stream != 0 && stream != GetStream(0))
        // A stream the automatic choice would not give: the record leaves
        // automatic mode, or the restart would undo the switch.
        m_record->SetStream(stream);
    const std::string next = withSelector(m_currentAddress, GetStream(stream));
    if (next == m_currentAddress)
        return -1;
    m_streamSwitch = true;
    m_record->SetStreamURL(next.c_str());
    // The record has the new address by now, because StartPlay reads it there. The stop normally
    // occupies the worker, so this start is replayed after it.
    StopPlay();
    StartPlay();
    return 0;
}

void VideoGrid::CheckAutoStream(int mode)
{
    VideoPanel* panel = GetPanel();
    if (!panel || m_record->GetStream() != IVMSDataPanelGrid::StreamAuto)
        return;
    const int target = mode == 1 ? 1 : panel->GetViewStream(unsigned(qMax(0, Index())));
    // The stream already chosen is left alone, which lets OnRefresh call this each time a cell is
    // shown.
    if (unsigned(target) != m_record->m_nCurStream)
        SwitchStream(target);
}

// A hidden cell keeps its stream and only stops showing it. A visible one is merely shown again if
// it plays an unchanged address, and otherwise goes through StartPlay.
void VideoGrid::OnRefresh(bool visible)
{
    if (!visible && m_player)
        ShowVideo(false);
    if (m_record->m_bEnable && m_record->IsValid()) {
        // A hidden cell keeps GridChanged until it is shown and plays.
        if (visible) {
            if (m_player && !(GetState() & GridChanged))
                ShowVideo(true);
            else
                StartPlay();
            CheckAutoStream(0);
            VideoPanelGrid::SetState(GridChanged, false);
        }
        return;
    }
    VMSDBG_Printf_f(kModule, 1, "DURID::VideoGrid::OnRefresh", "vpg==>this grid is disabled,idx= %d", Index());
    if (m_record->IsValid()) {
        m_errorCode = ErrorDeviceDisabled;
        SetErrMsg(text("K0116_DeviceDisabled").GetText());
    }
    if (m_player)
        StopPlay();
    m_surface->update();
}

// ---------------------------------------------------------------- record

void VideoGrid::SetGridData(IVMSDataPanelGrid* record)
{
    std::lock_guard<std::mutex> lock(m_cellMutex);
    if (record) {
        // Compared before Copy overwrites the old address. OnRefresh uses the bit to choose
        // between showing and restarting.
        VideoPanelGrid::SetState(GridChanged, !record->StreamURL().IsEqual(m_record->StreamURL()));
        m_record->Copy(record, IVMSData::CopyAll);
    } else {
        VideoPanelGrid::SetState(GridBound, false);
        m_record->Clear();
    }
}

IVMSDataPanelGrid* VideoGrid::CloneGridData()
{
    std::lock_guard<std::mutex> lock(m_cellMutex);
    return m_record->Duplicate();
}

void VideoGrid::OnClose()
{
    // Before the lock below, since StopPlay reaches DelegatePainting, which takes m_cellMutex as
    // well.
    StopPlay();
    {
        std::lock_guard<std::mutex> lock(m_cellMutex);
        VideoPanelGrid::SetState(GridBound, false);
        m_record->Clear();
    }
    VideoPanelGrid::OnClose();
}

// ---------------------------------------------------------------- binding

void* VideoGrid::DelegatePainting(void* handle)
{
    // Binds handle, or unbinds with null, and returns the handle bound before. The same handle
    // again re-attaches nothing; it only sets m_delegated and GridBound anew, which is how
    // onDrawEvent resumes after a loss.
    std::lock_guard<std::mutex> lock(m_cellMutex);
    void* previous = m_player;
    if (handle != m_player) {
        if (m_player)
            DetachAll(m_player);
        // Stream events carry the generation they were sent in; onStreamEvent drops those of an
        // earlier one.
        ++m_generation;
        if (handle) {
            if (!m_streamCallback)
                m_streamCallback = new IZyCallback(this, &VideoGrid::StreamProc);
            if (!m_drawCallback)
                m_drawCallback = new IZyCallback(this, &VideoGrid::DrawProc);
            ZyPlayerAttachStream(handle, m_streamCallback, &IZyCallback::OnSignal);
            ZyPlayerAttachDraw(handle, m_drawCallback, &IZyCallback::OnSignal);
        }
    }
    if (!handle)
        AntiBlinking(false);
    m_player = handle;
    m_delegated = handle != nullptr;
    VideoPanelGrid::SetState(GridBound, handle != nullptr);
    return previous;
}

// Call with m_cellMutex held; it is not taken here.
void VideoGrid::DetachAll(void* handle)
{
    if (!handle)
        return;
    // The callbacks are attached to the bound handle only; detached from it
    // they are freed (made again on the next binding).
    const bool bound = handle == m_player || !m_player;
    if (m_streamCallback) {
        ZyPlayerDetachStream(handle, m_streamCallback, &IZyCallback::OnSignal);
        if (bound) {
            delete m_streamCallback;
            m_streamCallback = nullptr;
        }
    }
    if (m_drawCallback) {
        ZyPlayerDetachDraw(handle, m_drawCallback, &IZyCallback::OnSignal);
        if (bound) {
            delete m_drawCallback;
            m_drawCallback = nullptr;
        }
    }
    if (m_outsideObject && m_outsideProcedure) {
        ZyPlayerDetachStream(handle, m_outsideObject, m_outsideProcedure);
        m_outsideObject = nullptr;
        m_outsideProcedure = nullptr;
    }
}

// Only notes the client's handle: no callback is attached and m_created stays as it is. GetBinded
// is true while it is set.
void VideoGrid::SetOuterPlayer(void* handle)
{
    m_player = handle;
}

int VideoGrid::DrawProc(void* context, CZyObject* sender, unsigned int code, void* a, void* b)
{
    return static_cast<VideoGrid*>(context)->OnDraw(sender, code, a, b);
}

int VideoGrid::StreamProc(void* context, CZyObject* sender, unsigned int code, void* a, void* b)
{
    return static_cast<VideoGrid*>(context)->OnStreamInfo(sender, code, a, b);
}

// A picture restarts the 10 s count and ends a loss; the widget work is left to onDrawEvent
// through a posted event.
int VideoGrid::OnDraw(CZyObject*, unsigned int, void*, void*)
{
    m_playing = true;
    m_videoLost = false;
    m_frameTimeout.Refresh();
    const bool wasLoading = TakeLoading();
    // One event until the surface is handed to the pictures; one more when
    // loading was announced again meanwhile.
    if (m_surface->IsOwnPainting() || !m_delegated.load() || wasLoading)
        QCoreApplication::postEvent(this, new QEvent(Brennix::videoDrawEventType()));
    return 0;
}

int VideoGrid::OnStreamInfo(CZyObject*, unsigned int code, void*, void* b)
{
    if (code != ZY_STREAM_PLAYING && code != ZY_STREAM_LOGIN_FAILED && code != ZY_STREAM_DEVICE_OFFLINE)
        return 0;
    // The queued call runs after this one has returned, so the values are copied out instead of
    // keeping the pointer.
    const auto* info = static_cast<const ZyStreamInfo*>(b);
    const bool hasInfo = info != nullptr;
    const int error = info ? info->GetErrorCode() : 0;
    const int generation = m_generation.load();
    // The error and the play status are the GUI thread's: the event goes
    // there, and no lock is taken here.
    QMetaObject::invokeMethod(
        this, [this, code, hasInfo, error, generation]() { onStreamEvent(code, hasInfo, error, generation); },
        Qt::QueuedConnection);
    return 0;
}

void VideoGrid::onStreamEvent(unsigned int code, bool hasInfo, int error, int generation)
{
    // From a handle unbound since: not about what the cell shows now.
    if (generation != m_generation.load() || !m_player)
        return;
    if (code == ZY_STREAM_PLAYING) {
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoGrid::OnStreamInfo", "///////////////////=====>%s",
                        maskedAddress().c_str());
        // Playing again after a loss: the old error no longer holds.
        if (m_errorCode.load() != 0) {
            m_errorCode = 0;
            SetErrMsg("");
            m_surface->update();
        }
        changePlayStatus(PlayStatusPlaying);
        return;
    }
    const bool login = code == ZY_STREAM_LOGIN_FAILED;
    m_errorCode = hasInfo ? error : 0;
    if (!hasInfo)
        return;
    if (error == 0) {
        SetErrMsg(text("K1008_NoStream").GetText());
        return;
    }
    // With m_delegated off, the next picture posts a draw event again and takes the surface back.
    m_delegated = false;
    SetErrMsg(text(login ? "K0460_LoginFail" : "K1005_DevOffline").GetText());
    AntiBlinking(false);
    m_surface->Update();
    changePlayStatus(login ? PlayStatusLoginFailed : PlayStatusOffline);
}

// Answers a posted draw event on the GUI thread. With a player, m_delegated is set afterwards and
// the surface is handed over, so OnDraw posts no more events until one of them changes or loading
// is announced.
void VideoGrid::onDrawEvent()
{
    DelegatePainting(m_player);
    if (m_player)
        AntiBlinking(true);
    else
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoGrid::eventFilter", "!!@@@bad player~~\n");
}

void VideoGrid::checkFrameLoss()
{
    if (!m_frameTimeout.IsTimeout())
        return;
    m_delegated = false;
    // Both timers come here. The exchange lets just the first call of a loss report the status;
    // OnDraw clears the flag with the next picture, and a new loss is reported again.
    const bool wasLost = m_videoLost.exchange(true);
    if (!m_surface->IsOwnPainting()) {
        m_surface->SetOwnPainting(true);
        update();
        m_surface->Update();
    }
    if (!wasLost && m_player)
        changePlayStatus(PlayStatusVideoLost);
}

int VideoGrid::CallbackStream(CZyObject*, unsigned int code, void*, void*)
{
    VMSDBG_Printf_f(kModule, 2, "DURID::VideoGrid::CallbackStream", "stream cmd=> %d", int(code));
    return 0;
}

int VideoGrid::OnCallback(CZyObject*, unsigned int, void*, void*)
{
    return 0;
}

int VideoGrid::CallbackSYS(void*, CZyObject*, unsigned int, void*, void*)
{
    return 0;
}

void VideoGrid::UpdateBitrate()
{
    std::lock_guard<std::mutex> lock(m_cellMutex);
    if (!m_player || !m_record)
        return;
    unsigned int value = 0;
    if (ZyPlayerGetBitrate(m_player, &value) == ZY_PLAYER_OK)
        m_record->m_nBitrate = value;
}

// ---------------------------------------------------------------- display

void VideoGrid::ShowVideo(bool on)
{
    if (!m_player)
        return;
    const quintptr window = m_surface->WindowId();
    ZyPlayerShowPause(m_player, window, 1);
    ZyPlayerShow(m_player, on ? 1 : 0);
    ZyPlayerShowPause(m_player, window, 0);
}

void VideoGrid::AntiBlinking(bool on)
{
    // wasOn tells of the cell's own painting, the opposite sense of on. Going from pictures (wasOn
    // false) to own painting (on false) needs the repaint at the end, as the last picture would
    // otherwise stay.
    const bool wasOn = m_surface->IsOwnPainting();
    if (!wasOn && on)
        return;
    m_surface->SetOwnPainting(!on);
    if (wasOn && !on)
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoGrid::AntiBlinking", "!!#~~~~~[%d] anti blinking,e=%d,f=%d", Index(),
                        int(wasOn), int(on));
    if (!wasOn && !on) {
        update();
        m_surface->update();
    }
}

bool VideoGrid::IsAntiBlinking() const
{
    return !m_surface->IsOwnPainting();
}

void VideoGrid::Refresh(bool repaintSurface)
{
    {
        std::lock_guard<std::mutex> lock(m_cellMutex);
        const quintptr window = m_surface->WindowId();
        bool paintOwn = !m_delegated.load() || !m_player;
        if (!paintOwn) {
            m_surface->SetOwnPainting(false);
            if (ZyPlayerRefresh(m_player, window, 0) != ZY_PLAYER_OK) {
                m_delegated = false;
                paintOwn = true;
            }
        }
        if (paintOwn)
            AntiBlinking(false);
    }
    // repaint paints at once, and the overlay copies the record under m_cellMutex, so the lock has
    // to be released first.
    if (repaintSurface)
        m_surface->repaint();
}

int VideoGrid::RefreshView()
{
    if (!m_player)
        return -1;
    return ZyPlayerRefresh(m_player, m_surface->WindowId(), 0);
}

bool VideoGrid::IsPausing()
{
    unsigned int state = 0;
    return m_player && ZyPlayerGetState(m_player, &state) == ZY_PLAYER_OK && (state & ZY_PLAYER_STATE_PAUSED);
}

int VideoGrid::Listen(int on)
{
    if (!m_player)
        return -1;
    return ZyPlayerListen(m_player, on);
}

quintptr VideoGrid::GetPlayerWnd() const
{
    return m_surface->WindowId();
}

void VideoGrid::SetZoomPlayer(void* handle)
{
    m_surface->SetPlayer(handle);
}

void VideoGrid::SetZoomState(bool on)
{
    m_surface->SetZoomState(on);
}

bool VideoGrid::GetZoomState() const
{
    return m_surface->GetZoomState();
}

CZyString VideoGrid::GetErrMsg() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_errorText;
}

void VideoGrid::SetErrMsg(const char* message)
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    m_errorText = message ? message : "";
}

void VideoGrid::changePlayStatus(int status)
{
    auto* panel = qobject_cast<VideoDisplayPanel*>(GetPanel());
    if (!panel || !m_record)
        return;
    if (m_streamIds)
        emit panel->signalPlayStatusChanged(m_streamGroup, m_streamChannel, status);
    else
        emit panel->signalPlayStatusChanged(m_record->m_nGroupID, m_record->GetChanID(), status);
}

std::string VideoGrid::maskedAddress() const
{
    return AddressMask::Apply(m_currentAddress);
}

// ---------------------------------------------------------------- cell base

void VideoGrid::RefreshGrid()
{
    update();
    m_surface->SetOwnPainting(true);
    m_surface->Update();
}

bool VideoGrid::GetBinded()
{
    return m_player || (GetState() & GridBound);
}

void VideoGrid::OnResized()
{
    update();
}

void VideoGrid::FullScreen()
{
    VideoPanelGrid::FullScreen();
    if (GetToolBar())
        AdjustToolBar();
}

void VideoGrid::ExitFullScreen()
{
    VideoPanelGrid::ExitFullScreen();
    if (GetToolBar())
        AdjustToolBar();
}

// The surface frame with the left and top margin added. A surface of 98x98 at (1,1) gives 99x99 at
// (0,0); AdjustBorder widens it to 100x100 when neither bit 4 nor bit 8 is set in the hint. A
// selected cell outside edit mode keeps 99x99.
QRect VideoGrid::GetBorderRect()
{
    QRect rect = m_surface->frameGeometry().adjusted(-1, -1, 0, 0);
    const bool editing = GetPanel() && GetPanel()->IsEditMode();
    if (editing || !(GetState() & GridSelected))
        AdjustBorder(rect);
    return rect;
}

void VideoGrid::AdjustBorder(QRect& rect) const
{
    if (!(PositionHint() & 4))
        rect.adjust(0, 0, 1, 0);
    if (!(PositionHint() & 8))
        rect.adjust(0, 0, 0, 1);
}

void VideoGrid::SetState(GridState bit, bool on)
{
    VideoPanelGrid::SetState(bit, on);
    if (bit == GridSelected)
        Drafcus();
}

void VideoGrid::Drafcus()
{
    // The one-pixel ring around the surface.
    const QRect ring = m_surface->geometry().adjusted(-1, -1, 1, 1);
    update(QRegion(ring).subtracted(QRegion(m_surface->geometry())));
}

void VideoGrid::BindToolBar(GridToolBar* bar)
{
    VideoPanelGrid::BindToolBar(bar);
    if (!bar)
        return;
    // Must come before setParent: the old parent is the object whose event filter has to come off
    // the bar.
    if (QObject* parent = bar->parent())
        bar->removeEventFilter(parent);
    bar->installEventFilter(this);
    if (bar->parentWidget() != this)
        bar->setParent(this);
    AdjustToolBar();
}

void VideoGrid::AdjustToolBar()
{
    GridToolBar* bar = GetToolBar();
    if (!bar)
        return;
    // A cell 400 wide centres a bar of 300 at x 50; a bar of 500 is cut to 398 and starts at 1.
    int width = bar->sizeHint().width();
    if (width >= this->width())
        width = this->width() - 2;
    bar->setGeometry((this->width() - width) / 2, 1, width, bar->height());
}

void VideoGrid::ShowToolBar(const QPoint& point)
{
    if (!GetBinded())
        return;
    // Only the top strip, y from 1 to 29, brings the bar out.
    if (!(point.x() > 0 && point.x() < width() && point.y() > 0 && point.y() < 30))
        return;
    GridToolBar* bar = GetToolBar();
    if (bar && bar->isVisible() && bar->parentWidget() == this)
        return;
    VideoPanel* panel = GetPanel();
    if (panel && panel->GetToolBar())
        panel->GetToolBar()->Attach(this);
    bar = GetToolBar();
    if (!bar)
        return;
    bar->hide();
    AdjustToolBar();
    const QRect final = bar->geometry();
    auto* slide = new QPropertyAnimation(bar, "geometry", bar);
    slide->setDuration(500);
    slide->setEasingCurve(QEasingCurve::OutQuint);
    // Starts 30 pixels above the cell with the bottom edge at the bar's final top, so the bar
    // slides in and grows to full height.
    slide->setStartValue(QRect(QPoint(final.x(), -30), QPoint(final.right(), final.top())));
    slide->setEndValue(final);
    // Deleted when it has run, or with the bar, its parent, if that goes first.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    bar->CheckSmartLight(this);
    bar->FlushBitrate(this);
    bar->show();
    bar->raise();
}

// ---------------------------------------------------------------- Qt

bool VideoGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == Brennix::videoDrawEventType()) {
        onDrawEvent();
        return true;
    }
    // Mapped because ShowToolBar measures in the cell's coordinates, not the surface's.
    if (watched == m_surface && event->type() == QEvent::MouseMove)
        ShowToolBar(m_surface->mapTo(this, static_cast<QMouseEvent*>(event)->pos()));
    return VideoPanelGrid::eventFilter(watched, event);
}

void VideoGrid::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_stateTimer) {
        CheckPlayState();
        checkFrameLoss();
    } else if (event->timerId() == m_bitrateTimer) {
        UpdateBitrate();
        checkFrameLoss();
    } else {
        VideoPanelGrid::timerEvent(event);
    }
}

void VideoGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag while zoomed pans the picture; it never exchanges cells.
    if (m_surface->GetZoomState())
        QWidget::mouseMoveEvent(event);
    else
        VideoPanelGrid::mouseMoveEvent(event);
}

void VideoGrid::paintEvent(QPaintEvent* event)
{
    m_surface->ForceUpdate(true);
    VideoPanelGrid::paintEvent(event);
}

void VideoGrid::resizeEvent(QResizeEvent* event)
{
    VideoPanelGrid::resizeEvent(event);
    if (GetToolBar() && GetToolBar()->isVisible())
        AdjustToolBar();
}

// ---------------------------------------------------------------- talk

std::string VideoGrid::DefaultAccessKey()
{
    IniSettings custom(QDir::currentPath() + QStringLiteral("/custom.ini"), "UTF8");
    const QString stored = custom.text(QStringLiteral("Device/AccessKey"));
    if (stored.isEmpty())
        return std::string();
    QString plain;
    // A value that cannot be deciphered is not used as it stands; the key is then empty.
    if (!VADEvuzore::DecryptStringEx(stored, plain)) {
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoGrid::DefaultAccessKey",
                        "the installation's default access key is not enciphered; none is used");
        return std::string();
    }
    return plain.toStdString();
}

std::string VideoGrid::accessKey() const
{
    const std::string key = m_record->GetAccessKey();
    return key.empty() ? DefaultAccessKey() : key;
}

TalkThread* VideoGrid::talkWorker() const
{
    // The pointer stays valid after the lock is released: this cell is counted in s_liveCells, and
    // only the last one deletes the worker.
    CZyGuard guard(s_MutexThread);
    return s_TalkThread;
}

int VideoGrid::StartTalk(std::string address)
{
    if (address.empty())
        return TalkFailed;
    // Talk is allowed only to the host this cell streams from, since the cell's key goes with it.
    // Port, user info and case do not matter. A cell whose record is cleared has no host and is
    // refused.
    const QString device = hostOf(m_record->StreamURL().str());
    if (device.isEmpty() || hostOf(address) != device) {
        VMSDBG_Printf_f(kModule, 2, "DURID::VideoGrid::StartTalk", "talk refused: %s is not this cell's device",
                        AddressMask::Apply(address).c_str());
        return TalkFailed;
    }
    TalkThread* worker = talkWorker();
    if (!worker)
        return TalkFailed;
    std::string key = accessKey();
    const bool accepted = worker->StartTalk(address, key, key, key, m_serial);
    wipe(key);
    return accepted ? TalkAccepted : TalkBusy;
}

// The host is not compared here, so a talk can still be stopped after the cell's record has
// changed.
int VideoGrid::StopTalk(std::string address)
{
    if (address.empty())
        return TalkAccepted;
    if (TalkThread* worker = talkWorker())
        worker->StopTalk(address, m_serial);
    return TalkAccepted;
}

int VideoGrid::StopTalkForce(std::string address)
{
    if (address.empty())
        return TalkAccepted;
    if (TalkThread* worker = talkWorker())
        worker->StopTalkForce(address);
    return TalkAccepted;
}

TalkState VideoGrid::GetTalkState()
{
    CZyGuard guard(s_MutexTalk);
    return s_TalkState;
}

void VideoGrid::SetTalkState(TalkState state)
{
    CZyGuard guard(s_MutexTalk);
    s_TalkState = state;
}

void VideoGrid::deliverTalkResult(quint64 requester, int command, int result)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!requester || !application)
        return;
    // Posted to the application object rather than the cell, which may be gone. The lookup then
    // runs on the GUI thread, where cells enter and leave the registry; value() gives null for a
    // missing one.
    QMetaObject::invokeMethod(
        application,
        [requester, command, result]() {
            if (VideoGrid* cell = cells().value(requester))
                emit cell->SignalTalkResult(command, result);
        },
        Qt::QueuedConnection);
}

} // namespace DURID
