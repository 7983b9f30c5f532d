#include "foundation/VMSEvent.h"
#include "foundation/VMSEvent_p.h"

#include <cstring>

namespace {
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

VMSEvent::VMSEvent(const VMSEvent& other) = default;

VMSEvent& VMSEvent::operator=(const VMSEvent& other) = default;

VMSEvent::~VMSEvent()
{
    // The payload belongs to the sender; forget it, free nothing.
    data = nullptr;
    userData1 = 0;
    userData2 = 0;
}

VMSEvent* VMSEvent::dup()
{
    auto* copy = new VMSEvent(type());
    copy->size = size;
    if (data && size > 0) {
        copy->data = new unsigned char[size_t(size)];
        std::memcpy(copy->data, data, size_t(size));
    }
    return copy;
}
