/*
 * Gives each event type its run-time number and implements who frees an event's payload. Copying
 * and assigning pass on the bare data pointer, while dup() allocates a buffer and records it in
 * m_ownedData as well. An event frees a buffer only while data and m_ownedData agree, so changing
 * data hands that buffer to whoever took it. A sender must therefore keep a shared payload alive
 * for as long as any copy reads it.
 */
#include "foundation/VMSEvent.h"
#include "foundation/VMSEvent_p.h"

#include <cstring>

namespace {
// Each call reserves a new number from Qt's user range. Initialisers in one source file run top to
// bottom, so moving or inserting a line changes the numbers that follow.
QEvent::Type nextType()
{
    return QEvent::Type(QEvent::registerEventType());
}
} // namespace

// Registered in this order at load; the draw event must come last.
const QEvent::Type VMSEvent::eventSelectDevice = nextType();
const QEvent::Type VMSEvent::eventSelectChannel = nextType();
const QEvent::Type VMSEvent::eventChannelCtrl = nextType();
const QEvent::Type VMSEvent::eventMonitorSchemeChanged = nextType();
const QEvent::Type VMSEvent::eventDeviceCtrl = nextType();
const QEvent::Type VMSEvent::eventDeviceWarning = nextType();
const QEvent::Type VMSEvent::eventSwitchVideoWndMode = nextType();
const QEvent::Type VMSEvent::eventLocalConfigure = nextType();
const QEvent::Type VMSEvent::eventLogInfo = nextType();
const QEvent::Type VMSEvent::eventAlarmInfoComing = nextType();
const QEvent::Type VMSEvent::eventSnapshotInfo = nextType();
const QEvent::Type VMSEvent::eventExitViewSelectWnd = nextType();
const QEvent::Type VMSEvent::eventRefreshVideoWnd = nextType();
const QEvent::Type VMSEvent::eventNoDevSpace = nextType();
const QEvent::Type VMSEvent::eventOpenTabPage = nextType();
const QEvent::Type VMSEvent::eventHIGHLIGHT = nextType();
const QEvent::Type VMSEvent::eventViewChanged = nextType();
const QEvent::Type VMSEvent::eventOpenRemoteConfig = nextType();
const QEvent::Type VMSEvent::eventAlarmPreview = nextType();
const QEvent::Type VMSEvent::eventVideoWndSizeChanged = nextType();
const QEvent::Type VMSEvent::eventRecordState = nextType();

namespace {
const QEvent::Type s_videoDrawEvent = nextType();
} // namespace

QEvent::Type Brennix::videoDrawEventType()
{
    return s_videoDrawEvent;
}

VMSEvent::VMSEvent(QEvent::Type type)
    : QEvent(type)
{
}

// m_ownedData is left out and so starts null: two events freeing one buffer would be a double
// delete.
VMSEvent::VMSEvent(const VMSEvent& other)
    : QEvent(other)
    , data(other.data)
    , size(other.size)
    , userData1(other.userData1)
    , userData2(other.userData2)
{
}

// When other shares this event's own buffer, the buffer must survive. If a owns P and b is a copy
// of a, then a = b keeps P, and a still frees it.
VMSEvent& VMSEvent::operator=(const VMSEvent& other)
{
    if (this == &other)
        return *this;
    // Assigned over, a dup() copy lets go of its own buffer.
    if (m_ownedData && other.data != m_ownedData) {
        // If data points elsewhere, a holder has taken the buffer, so it is only forgotten here.
        if (data == m_ownedData)
            delete[] m_ownedData;
        m_ownedData = nullptr;
    }
    QEvent::operator=(other);
    data = other.data;
    size = other.size;
    userData1 = other.userData1;
    userData2 = other.userData2;
    return *this;
}

VMSEvent::~VMSEvent()
{
    // A payload given to the event belongs to the sender; only the buffer of
    // a dup() copy is the event's own, unless its holder took it.
    if (m_ownedData && data == m_ownedData)
        delete[] m_ownedData;
    m_ownedData = nullptr;
    data = nullptr;
    userData1 = 0;
    userData2 = 0;
}

VMSEvent* VMSEvent::dup()
{
    auto* copy = new VMSEvent(type());
    // Copied even when no buffer is made, so a reader must test data and not size alone.
    copy->size = size;
    if (data && size > 0) {
        copy->data = new unsigned char[size_t(size)];
        std::memcpy(copy->data, data, size_t(size));
        copy->m_ownedData = copy->data;
    }
    return copy;
}
