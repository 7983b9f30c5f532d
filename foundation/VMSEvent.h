// The library's event with a byte payload, and the 21 event types clients
// post with it. An event frees no payload it was given: copies share the
// buffer. A copy made by dup() owns the buffer dup() made and frees it when
// it is deleted (also when Qt deletes it after delivering it as a posted
// event); a holder that takes that buffer for itself sets data to null.
#pragma once

#include "foundation/BrennixExport.h"

#include <QEvent>
#include <QtGlobal>

class BRENNIX_EXPORT VMSEvent : public QEvent
{
public:
    explicit VMSEvent(QEvent::Type type);
    VMSEvent(const VMSEvent& other);
    VMSEvent& operator=(const VMSEvent& other);
    ~VMSEvent() override;

    // A new heap event of the same type and size with its own copy of the
    // payload (none for an empty one), which it frees, and cleared user words.
    virtual VMSEvent* dup();

    unsigned char* data = nullptr;
    qint32 size = 0;
    quint64 userData1 = 0;
    quint64 userData2 = 0;

    static const QEvent::Type eventSelectDevice;
    static const QEvent::Type eventSelectChannel;
    static const QEvent::Type eventChannelCtrl;
    static const QEvent::Type eventMonitorSchemeChanged;
    static const QEvent::Type eventDeviceCtrl;
    static const QEvent::Type eventDeviceWarning;
    static const QEvent::Type eventSwitchVideoWndMode;
    static const QEvent::Type eventLocalConfigure;
    static const QEvent::Type eventLogInfo;
    static const QEvent::Type eventAlarmInfoComing;
    static const QEvent::Type eventSnapshotInfo;
    static const QEvent::Type eventExitViewSelectWnd;
    static const QEvent::Type eventRefreshVideoWnd;
    static const QEvent::Type eventNoDevSpace;
    static const QEvent::Type eventOpenTabPage;
    static const QEvent::Type eventHIGHLIGHT;
    static const QEvent::Type eventViewChanged;
    static const QEvent::Type eventOpenRemoteConfig;
    static const QEvent::Type eventAlarmPreview;
    static const QEvent::Type eventVideoWndSizeChanged;
    static const QEvent::Type eventRecordState;

private:
    // The buffer dup() made for this event; freed with it while data still
    // points at it. Never copied: copies share, they do not own.
    unsigned char* m_ownedData = nullptr;
};
