// The live-video cell of a live-view panel (grid type 2): plays the channel
// of its panel-grid record on its video surface (GridView) through one
// player handle, builds the stream address for the stream it wants, reports
// play state and errors, slides the panel's overlay tool bar in, and offers
// two-way talk with the channel's device.
//
// Play requests come from the GUI thread; the player's blocking start and
// stop run on the cell's worker (PlayThread), one command at a time, and a
// 50 ms poll on the GUI thread picks up the result and replays a request
// that came in meanwhile. The GUI thread never waits for a start: a cell
// destroyed while one runs makes the player give it up.
//
// Threads:
//  - GUI thread: every public call, the poll, timers, events.
//  - worker: ZyPlayerStart / ZyPlayerStop of one command; it hands the
//    result over in SetExecNext under m_resultMutex (result waiting, result,
//    worker busy), which the GUI thread reads under the same mutex.
//  - player threads: OnDraw and OnStreamInfo. They touch only atomics
//    (playing, video lost, delegated, the loading flag, the frame time-out)
//    and post to the GUI thread: the draw event, and the stream event, which
//    sets the error code and text there. They never take m_cellMutex, which
//    the GUI thread holds across the player's attach and detach calls (a
//    detach waits for a callback in flight).
//  - m_errorMutex guards the error text (read by the overlay); it is never
//    held across a player call.
// The talk worker and its state are process-wide (TalkThread.h).
#pragma once

#include "foundation/BrennixExport.h"
#include "sdk/deruvi/CZyMutex.h"
#include "sdk/deruvi/CZyObject.h"
#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/CZyTimeout.h"
#include "video/PlayThread.h"
#include "video/TalkThread.h"
#include "video/VideoPanelGrid.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class IVMSDataPanelGrid;
class IZyCallback;

namespace DURID {

class GridView;

// The requested and current play state.
enum TPlayState : int {
    TPlayStop = 0,
    TPlayLive = 1,
    TPlayStopVideo = 2,
};

// The play status a live-view panel reports (signalPlayStatusChanged).
enum PlayStatus : int {
    PlayStatusStopped = 0,
    PlayStatusPlaying = 1,     // the stream reports playing
    PlayStatusVideoLost = 2,   // no picture for 10 s
    PlayStatusLoginFailed = 3, // the device refused the login (event or failed start)
    PlayStatusOffline = 4,     // the device does not answer (event or failed start)
    PlayStatusFailed = 5,      // create, open or start failed otherwise
};

class BRENNIX_EXPORT VideoGrid : public VideoPanelGrid
{
    Q_OBJECT
public:
    // Error code of a valid record whose channel is disabled.
    enum { ErrorDeviceDisabled = -2020 };
    // Results of the talk requests.
    enum { TalkAccepted = 0, TalkFailed = -1, TalkBusy = -2 };

    explicit VideoGrid(VideoPanel* panel);
    // Closes the cell. A start in progress is given up; every handle the
    // cell created is stopped, closed and deleted once the worker returns.
    ~VideoGrid() override;

    // ---- Overrides of the cell base --------------------------------------
    // Visible: plays the record (again when it changed) or shows the
    // picture; hidden: hides the picture. A disabled record shows error
    // -2020 and stops.
    void OnRefresh(bool visible) override;
    // Restarts on stream 0 to 3 (0: automatic) when switching is on; 0 when
    // the restart was asked for or switching is off, -1 when nothing plays,
    // the stream is out of range, the address has no "ids=" selector or
    // already names it.
    int SwitchStream(int stream) override;
    // Stops, forgets the record and releases the tool bar.
    void OnClose() override;
    // For an automatic record: switches to the main stream for mode 1, else
    // to the stream the panel gives the cell.
    void CheckAutoStream(int mode) override;
    void RefreshGrid() override;
    // A player handle is bound, or loading was announced (GridBound).
    bool GetBinded() override;
    void OnResized() override;
    void FullScreen() override;
    void ExitFullScreen() override;
    QRect GetBorderRect() override;
    void SetState(GridState bit, bool on) override;
    void BindToolBar(GridToolBar* bar) override;
    // Plays the record's address on the stream it asks for.
    virtual void StartPlay();

    // ---- Play control ------------------------------------------------------
    // Plays address; object and procedure, when both given, receive the
    // stream events too once the start succeeded. A handle already bound is
    // stopped, closed and deleted first.
    void PlayLive(const std::string& address, CZyObject* object = nullptr, ZyObjectProc procedure = nullptr);
    // 0 when a stop was asked for or nothing was bound, 1 when it waits for
    // the worker (the poll replays it).
    int StopPlay();
    // Stops the picture and closes the stream, keeping the handle bound.
    void StopVideo();
    // Plays a recorded file (a path or "file://" address). -1 for an empty
    // name or when the player refuses it at once; 0 when it was asked for.
    int PlayFile(const std::string& file);

    // ---- Record ------------------------------------------------------------
    // A copy of record becomes the cell's (GridChanged tells whether its
    // address changed); null clears it.
    void SetGridData(IVMSDataPanelGrid* record);
    // The cell's own record, borrowed; GUI thread.
    IVMSDataPanelGrid* GetGridData() const { return m_record; }
    // A new copy of the record; the caller releases it.
    IVMSDataPanelGrid* CloneGridData();

    // ---- Stream address ----------------------------------------------------
    // address with its "ids=" selector rewritten as StartPlay would (empty
    // for a null or empty address).
    void GetRealUrl(const char* address, CZyString& out);
    // stream, or for 0 the automatic choice: 1 for an enlarged cell, else
    // the panel's stream for the cell.
    int GetStream(int stream);
    // The address of the player opened last; empty once stopped or failed.
    const std::string& GetUrl() const { return m_currentAddress; }

    // ---- Display -----------------------------------------------------------
    // Binds handle (detaching the callbacks from the one bound before) and
    // returns the previous one; null unbinds.
    void* DelegatePainting(void* handle);
    // A player handle the client owns: the cell shows and stops it but
    // never closes or deletes it.
    void SetOuterPlayer(void* handle);
    void ShowVideo(bool on);
    void Refresh(bool repaintSurface);
    // -1 without a handle, else the player's refresh result.
    int RefreshView();
    // On switches the surface's own painting off (the player's pictures
    // only), off back on.
    void AntiBlinking(bool on);
    bool IsAntiBlinking() const;
    bool IsPausing();
    // Audio on or off; -1 without a handle.
    int Listen(int on);
    // The id the cell's players are created for (the surface's).
    quintptr GetPlayerWnd() const;
    GridView* GetPlayView() const { return m_surface; }
    void SetZoomPlayer(void* handle);
    void SetZoomState(bool on);
    bool GetZoomState() const;

    // ---- State -------------------------------------------------------------
    bool IsPlaying() const { return m_playing.load() && m_player; }
    bool IsDelegated() const { return m_delegated.load() && m_player; }
    bool IsVideoLost() const { return m_videoLost.load(); }
    // A stream switch waits for its new start.
    bool GetStreamStream() const { return m_streamSwitch; }
    void* GetPlayer() const { return m_player; }
    int GetErr() const { return m_errorCode.load(); }
    CZyString GetErrMsg() const;
    void SetErr(int code) { m_errorCode.store(code); }
    void SetErrMsg(const char* text);
    void AddingVideo(bool on) { m_addingVideo = on; }
    bool IsAddingVideo() const { return m_addingVideo; }
    // Reports status (PlayStatus) through the live-view panel, under the
    // group and channel of the record the stream was started for (the
    // record's before the first start): a stop after the record changed or
    // was cleared names the channel that stopped.
    void changePlayStatus(int status);

    // ---- Two-way talk --------------------------------------------------------
    // Asks the talk worker to start talking to address, which must name the
    // record's own device (the access key goes nowhere else). TalkAccepted,
    // TalkBusy while another request is pending, TalkFailed for an empty
    // address, a record without address or another device. The outcome
    // comes as SignalTalkResult.
    int StartTalk(std::string address);
    // Always accepted (TalkAccepted; TalkFailed for an empty address).
    int StopTalk(std::string address);
    int StopTalkForce(std::string address);
    static TalkState GetTalkState();
    static void SetTalkState(TalkState state);

    // ---- Worker and callback entry points ----------------------------------
    // Worker thread: the command ended with result.
    void SetExecNext(bool waiting, TExecState result);
    void OnPlayLive(void* handle, CZyObject* object, ZyObjectProc procedure, int result);
    int OnStopPlay(void* handle);
    void OnStopVideo(void* handle);
    // Player thread: a frame was drawn / a stream event came.
    int OnDraw(CZyObject* sender, unsigned int code, void* a, void* b);
    int OnStreamInfo(CZyObject* sender, unsigned int code, void* a, void* b);
    static int DrawProc(void* context, CZyObject* sender, unsigned int code, void* a, void* b);
    static int StreamProc(void* context, CZyObject* sender, unsigned int code, void* a, void* b);
    int CallbackStream(CZyObject* sender, unsigned int code, void* a, void* b);
    int OnCallback(CZyObject* sender, unsigned int code, void* a, void* b);
    static int CallbackSYS(void* context, CZyObject* sender, unsigned int code, void* a, void* b);

    // The installation's default access key: "Device/AccessKey" of the
    // working folder's "custom.ini", kept there enciphered
    // (VADEvuzore::EncryptStringEx). Empty when absent or not deciphered;
    // none is built in.
    static std::string DefaultAccessKey();

signals:
    // Connected to the panel's SignalGridHover; the library does not emit it.
    void SignalAboutToShowBar(DURID::VideoGrid* g);
    // The talk worker's outcome of a request of this cell: command 1 start,
    // 0 stop; result 0 or the player's failure code.
    void SignalTalkResult(int command, int result);

protected:
    void CheckPlayState();
    // Records the request; true when it waits for the worker (the poll
    // replays it), false to go ahead now.
    bool SetPlayState(TPlayState state, std::string address);
    void DetachAll(void* handle);
    void UpdateBitrate();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TalkThread;

    bool workerIdle() const;
    void recordRequest(TPlayState state, const std::string& address);
    bool owns(void* handle) const { return handle && handle == m_created; }
    void dropHandle(void* handle);
    void failStart(int code);
    void checkFrameLoss();
    void onDrawEvent();
    void onStreamEvent(unsigned int code, bool hasInfo, int error, int generation);
    void ShowToolBar(const QPoint& point);
    void AdjustToolBar();
    void AdjustBorder(QRect& rect) const;
    void Drafcus();
    std::string accessKey() const;
    std::string maskedAddress() const;

    static void deliverTalkResult(quint64 requester, int command, int result);
    TalkThread* talkWorker() const;

    IZyCallback* m_drawCallback = nullptr;
    IZyCallback* m_streamCallback = nullptr;
    CZyObject* m_outsideObject = nullptr;
    ZyObjectProc m_outsideProcedure = nullptr;
    std::atomic<bool> m_delegated{false};
    IVMSDataPanelGrid* m_record = nullptr;
    std::atomic<bool> m_playing{false};
    bool m_addingVideo = false;
    void* m_player = nullptr;
    std::atomic<int> m_errorCode{0};
    CZyString m_errorText; // under m_errorMutex
    int m_bitrateTimer = 0;
    std::unique_ptr<PlayThread> m_worker;
    int m_stateTimer = 0;
    TPlayState m_currentState = TPlayStop;
    TPlayState m_requestedState = TPlayStop;
    std::string m_requestedAddress;
    bool m_replay = false;
    bool m_resultWaiting = false; // under m_resultMutex
    bool m_workerBusy = false;    // under m_resultMutex
    mutable CZyMutex m_resultMutex;
    TExecState m_execResult = TExecNone; // under m_resultMutex
    bool m_streamSwitch = false;
    std::atomic<bool> m_videoLost{true};
    GridView* m_surface = nullptr;
    CZyTimeout m_frameTimeout;
    std::string m_currentAddress;
    // The ids of the record the stream shown was started for.
    bool m_streamIds = false;
    unsigned int m_streamGroup = 0;
    unsigned int m_streamChannel = 0;
    std::mutex m_cellMutex;
    mutable std::mutex m_errorMutex;

    // The handle this cell created and has not deleted yet (outside handles
    // are never closed or deleted here), and whether StopVideo closed it.
    void* m_created = nullptr;
    bool m_closed = false;
    // Counts the bindings, so that a stream event posted for a handle that
    // has been unbound since is dropped.
    std::atomic<int> m_generation{0};
    const quint64 m_serial;

    static TalkThread* s_TalkThread;
    static CZyMutex s_MutexThread;
    static CZyMutex s_MutexTalk;
    static TalkState s_TalkState;
    static int s_liveCells; // under s_MutexThread
};

} // namespace DURID
