// The application object, its hooks and the library's event types.
#include "support/BrennixTest.h"

#include "foundation/Applicatioin.h"
#include "foundation/UxEvent.h"
#include "foundation/VMSEvent.h"
#include "foundation/VMSEvent_p.h"

#include <QScreen>
#include <QSet>

#include <atomic>
#include <cstdlib>
#include <new>

// Array deletes of this process pass here, so a test can see whether the
// buffer it watches was freed.
namespace {
// The address is only compared, never read through, so it may outlive its buffer. Both variables
// are atomic because an array delete can come from any thread.
std::atomic<const void*> s_watched{nullptr};
std::atomic<bool> s_watchedFreed{false};

void watch(const void* buffer)
{
    // The flag is cleared before the new address is set; the other way round, a free in between
    // would be lost.
    s_watchedFreed = false;
    s_watched = buffer;
}
} // namespace

// Replaced together with the deletes, so that memory given to free() came from malloc(). A request
// for 0 bytes asks for 1, because malloc(0) may return null and would look like a failure.
void* operator new[](std::size_t size)
{
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete[](void* memory) noexcept
{
    // Without the null test, deleting a null pointer while nothing is watched would count as a
    // match.
    if (memory && memory == s_watched.load())
        s_watchedFreed = true;
    std::free(memory);
}

// The compiler may call the sized form instead, so it forwards to the one that does the check.
void operator delete[](void* memory, std::size_t) noexcept
{
    operator delete[](memory);
}

namespace {
// Keeps a copy of the payload of each event it is given, as a client's
// receiver does.
class Receiver : public QObject
{
public:
    // The bytes are copied during delivery because Qt deletes a posted event afterwards, and its
    // buffer goes with it. Other event types go on to QObject.
    bool event(QEvent* event) override
    {
        if (event->type() != VMSEvent::eventAlarmInfoComing)
            return QObject::event(event);
        auto* vms = static_cast<VMSEvent*>(event);
        payloads << QByteArray(reinterpret_cast<const char*>(vms->data), vms->size);
        return true;
    }
    QList<QByteArray> payloads;
};
} // namespace

// Most of the event tests are about who owns the payload: dup() makes a copy with a buffer of its
// own, which it frees, while copy construction and assignment share the pointer and free nothing.
// watch() and the replaced array delete make that visible.
class tst_Applicatioin : public QObject
{
    Q_OBJECT
private slots:
    void getAppFindsOurApplication();
    void baseHooks();
    void minimumAvailableSize_data();
    void minimumAvailableSize();
    void measuredFromScreens();
    void eventTypesAreDistinct();
    void dupCopiesPayload_data();
    void dupCopiesPayload();
    void copiesShareThePayload();
    void postedCopyFreesItsBuffer();
    void holderMayTakeTheBuffer();
    void uxEventCarriesPointer();
};

void tst_Applicatioin::getAppFindsOurApplication()
{
    QCOMPARE(DURID::Applicatioin::GetApp(), qobject_cast<DURID::Applicatioin*>(qApp));
    QVERIFY(DURID::Applicatioin::GetApp());
}

void tst_Applicatioin::baseHooks()
{
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    QString name = QStringLiteral("operator");
    app->SetUsername(name);
    // A made-up address will do, since the base hook keeps nothing: GetServer() still returns null
    // below.
    app->SetServer(reinterpret_cast<void*>(0x1234));
    app->SplashText(QStringLiteral("starting"), 0);
    QCOMPARE(name, QStringLiteral("operator"));
    QCOMPARE(app->GetUsername(), QString());
    QCOMPARE(app->GetServer(), nullptr);
    QVERIFY(!app->GetMainWindow());
    QVERIFY(!app->GetLoginUser());
    QCOMPARE(app->LunchLocalGalvanor(), -1);
}

void tst_Applicatioin::minimumAvailableSize_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QSize>("expected");
    // Each dimension is the smallest over all screens, capped at 1440x900. Here the width is
    // min(1920, 1280, 1440) = 1280 and the height min(1040, 984, 900) = 900. With no screen only
    // the cap is left, and a screen's origin plays no part.
    QTest::newRow("two screens") << QList<QRect>{{0, 0, 1920, 1040}, {1920, 0, 1280, 984}} << QSize(1280, 900);
    QTest::newRow("one large screen") << QList<QRect>{{0, 0, 2560, 1400}} << QSize(1440, 900);
    QTest::newRow("no screen") << QList<QRect>{} << QSize(1440, 900);
    QTest::newRow("small screen") << QList<QRect>{{0, 0, 1024, 740}} << QSize(1024, 740);
    QTest::newRow("origin elsewhere") << QList<QRect>{{-1280, -200, 1280, 1024}} << QSize(1280, 900);
}

void tst_Applicatioin::minimumAvailableSize()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QSize, expected);
    QCOMPARE(DURID::Applicatioin::minimumAvailableSize(screens), expected);
}

void tst_Applicatioin::measuredFromScreens()
{
    // The offscreen platform has one 800x600 screen.
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The screen's 800 is under the cap of 1440, so its own width is expected.
    QCOMPARE(app->GetScreenMinWidth(), unsigned(qMin(available.width(), 1440)));
    QCOMPARE(app->GetScreenMinHeight(), unsigned(qMin(available.height(), 900)));
}

void tst_Applicatioin::eventTypesAreDistinct()
{
    const QList<QEvent::Type> types{
        VMSEvent::eventSelectDevice, VMSEvent::eventSelectChannel, VMSEvent::eventChannelCtrl,
        VMSEvent::eventMonitorSchemeChanged, VMSEvent::eventDeviceCtrl, VMSEvent::eventDeviceWarning,
        VMSEvent::eventSwitchVideoWndMode, VMSEvent::eventLocalConfigure, VMSEvent::eventLogInfo,
        VMSEvent::eventAlarmInfoComing, VMSEvent::eventSnapshotInfo, VMSEvent::eventExitViewSelectWnd,
        VMSEvent::eventRefreshVideoWnd, VMSEvent::eventNoDevSpace, VMSEvent::eventOpenTabPage,
        VMSEvent::eventHIGHLIGHT, VMSEvent::eventViewChanged, VMSEvent::eventOpenRemoteConfig,
        VMSEvent::eventAlarmPreview, VMSEvent::eventVideoWndSizeChanged, VMSEvent::eventRecordState,
        Brennix::videoDrawEventType()};
    QSet<int> seen;
    for (QEvent::Type type : types) {
        QVERIFY(type >= QEvent::User && type <= QEvent::MaxUser);
        seen.insert(type);
    }
    // 21 types of VMSEvent and the video draw type; the set drops duplicates, so two equal types
    // would give a smaller number.
    QCOMPARE(seen.size(), 22);
    // Registered in the listed order, highest free number first.
    QVERIFY(VMSEvent::eventSelectDevice > VMSEvent::eventRecordState);
    QVERIFY(VMSEvent::eventRecordState > Brennix::videoDrawEventType());

    // Qt must not hand out a listed number again, which shows that the types are registered with
    // it and not just picked constants. registerEventType() returns -1 when no number is free.
    const int later = QEvent::registerEventType();
    QVERIFY(later > 0);
    QVERIFY(!seen.contains(later));
}

void tst_Applicatioin::dupCopiesPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("size");
    QTest::newRow("no data") << QByteArray() << 0;
    QTest::newRow("no data, size set") << QByteArray() << 12;
    QTest::newRow("data") << QByteArray("channel 7") << 9;
    QTest::newRow("data, size zero") << QByteArray("x") << 0;
    QTest::newRow("data, size negative") << QByteArray("x") << -4;
}

void tst_Applicatioin::dupCopiesPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, size);
    VMSEvent event(VMSEvent::eventLogInfo);
    QCOMPARE(event.data, nullptr);
    QCOMPARE(event.userData1, 0u);
    // An empty QByteArray still returns a non-null data(), so the null payload has to be set
    // explicitly.
    event.data = payload.isEmpty() ? nullptr : reinterpret_cast<unsigned char*>(payload.data());
    event.size = size;
    event.userData1 = 7;
    event.userData2 = 9;

    // dup() carries over the type, the size and the bytes, but not the user data: 7 and 9 come
    // back as 0. The size is kept even where no buffer is made, for example -4.
    QScopedPointer<VMSEvent> copy(event.dup());
    QCOMPARE(copy->type(), event.type());
    QCOMPARE(copy->size, size);
    QCOMPARE(copy->userData1, 0u);
    QCOMPARE(copy->userData2, 0u);
    // Only the row "data" gets here, with all 9 bytes of "channel 7"; the other rows must give a
    // copy without a buffer.
    if (event.data && size > 0) {
        QVERIFY(copy->data);
        QVERIFY(copy->data != event.data);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(copy->data), size), payload.left(size));
    } else {
        QCOMPARE(copy->data, nullptr);
    }
    // The copy frees its own buffer when it goes.
}

void tst_Applicatioin::copiesShareThePayload()
{
    // The payload lies on the stack, so a copy that tried to free it would break the program.
    unsigned char bytes[4] = {1, 2, 3, 4};
    {
        VMSEvent event(VMSEvent::eventSnapshotInfo);
        event.data = bytes;
        event.size = 4;
        event.userData2 = 5;
        VMSEvent copy(event);
        QCOMPARE(copy.data, bytes);
        QCOMPARE(copy.userData2, 5u);
        // Starts with another type to show that assignment takes over the type as well.
        VMSEvent assigned(VMSEvent::eventLogInfo);
        assigned = event;
        QCOMPARE(assigned.type(), VMSEvent::eventSnapshotInfo);
        QCOMPARE(assigned.data, bytes);
    }
    // Destroying every copy freed nothing: the buffer is still ours.
    QCOMPARE(bytes[3], 4);
}

void tst_Applicatioin::postedCopyFreesItsBuffer()
{
    QByteArray alarm("camera 12: motion");
    VMSEvent event(VMSEvent::eventAlarmInfoComing);
    event.data = reinterpret_cast<unsigned char*>(alarm.data());
    event.size = alarm.size();
    Receiver receiver;
    // As clients send their events on: a copy posted, delivered and deleted by Qt.
    VMSEvent* copy = event.dup();
    // Must come before posting, which hands the event to Qt; after delivery the copy may no longer
    // be touched.
    watch(copy->data);
    QCoreApplication::postEvent(&receiver, copy);
    // Delivers and deletes the event before it returns, so no event loop is needed.
    QCoreApplication::sendPostedEvents(&receiver);
    QCOMPARE(receiver.payloads, QList<QByteArray>{alarm});
    QVERIFY(s_watchedFreed);
    // The allocator may reuse the address, so watching stops as soon as the answer is known.
    watch(nullptr);
    // The event it was copied from still owns nothing.
    QCOMPARE(event.data, reinterpret_cast<unsigned char*>(alarm.data()));
}

void tst_Applicatioin::holderMayTakeTheBuffer()
{
    unsigned char bytes[3] = {7, 8, 9};
    VMSEvent event(VMSEvent::eventSnapshotInfo);
    event.data = bytes;
    event.size = 3;
    VMSEvent* copy = event.dup();
    unsigned char* taken = copy->data;
    copy->data = nullptr; // the holder takes the buffer
    watch(taken);
    // With its pointer cleared, the event has nothing to free, and the taker becomes responsible
    // for the delete[] below.
    delete copy;
    QVERIFY(!s_watchedFreed);
    QCOMPARE(taken[2], 9);
    delete[] taken;
    QVERIFY(s_watchedFreed);
    watch(nullptr);

    // A copy of the copy shares the buffer and frees nothing of it.
    VMSEvent* owner = event.dup();
    watch(owner->data);
    {
        // The shared copy goes first, while the owner still holds the buffer; only deleting the
        // owner frees it.
        VMSEvent shared(*owner);
        QCOMPARE(shared.data, owner->data);
    }
    QVERIFY(!s_watchedFreed);
    delete owner;
    QVERIFY(s_watchedFreed);
    watch(nullptr);
}

void tst_Applicatioin::uxEventCarriesPointer()
{
    int value = 3;
    // The event carries the pointer without owning it: value is a local variable, and a copy
    // returns the same address.
    UxEvent event(QEvent::User + 5, &value);
    QCOMPARE(event.GetData(), &value);
    UxEvent copy(event);
    QCOMPARE(copy.GetData(), &value);
    copy.SetData(nullptr);
    QCOMPARE(copy.GetData(), nullptr);
    QCOMPARE(UxEvent(QEvent::User).GetData(), nullptr);
}

BRENNIX_TEST_MAIN(tst_Applicatioin)
#include "tst_applicatioin.moc"
