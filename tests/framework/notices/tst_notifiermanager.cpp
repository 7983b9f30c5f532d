// The corner-notice queue: order, duplicates, the maximum on screen, slots,
// notices that go away early, and notify from other threads.
#include "support/BrennixTest.h"

#include "framework/FrameLessTitleBar.h"
#include "framework/notices/Notifier.h"
#include "framework/notices/NotifierManager.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

namespace {

// Built afresh from the application's top-level widgets on each call, so it needs no help from the
// manager. A notice that is fading out still counts, as it stays visible until it is hidden. The
// order of the list says nothing about slots or age.
QList<DURID::Notifier*> shownNotices()
{
    QList<DURID::Notifier*> notices;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<DURID::Notifier*>(widget))
            if (notice->isVisible())
                notices << notice;
    return notices;
}

// Sorted because the widget list has no useful order; comparisons with several titles must list
// them alphabetically.
QStringList shownTitles()
{
    QStringList titles;
    for (DURID::Notifier* notice : shownNotices())
        titles << notice->GetTitle();
    titles.sort();
    return titles;
}

// Slot 0 is the lowest, and each further one lies 110 pixels, one notice height, above it. With an
// available area of 1920 x 1040 at the origin, right() is 1919 and bottom() 1039, so slot(0) is
// (1609, 929) and slot(1) is (1609, 819).
QPoint slot(int index)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return QPoint(available.right() - 310, available.bottom() - (index + 1) * 110);
}

// Waits until title is on screen; returns the milliseconds it took, -1 when
// it never came.
int waitForTitle(const QString& title, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    if (!QTest::qWaitFor([&title]() { return shownTitles().contains(title); }, timeoutMs))
        return -1;
    return int(clock.elapsed());
}

// Closes every notice on screen with its close button.
void closeShown()
{
    // The loop runs over a list of its own, so notices that leave the screen on the click do not
    // disturb it. Pending notices are not touched and can still come up afterwards.
    for (DURID::Notifier* notice : shownNotices())
        notice->findChild<QPushButton*>(QStringLiteral("closebutton"))->click();
}

DURID::NotifierManager* manager()
{
    return DURID::NotifierManager::instance();
}

} // namespace

// Drives the one manager that all cases share, and judges it by the notices that are really on
// screen. Since its settings and queue outlive a case, init() sets the maximum and display time
// anew and cleanup() waits until the screen is empty, both around each data row as well. A case
// that picks a very long display time has to close its notices itself, or the wait in cleanup()
// runs out.
class tst_NotifierManager : public QObject
{
    Q_OBJECT
private slots:
    void firstAskedOffTheGuiThread();
    void init();
    void cleanup();
    void oneAtATimeInOrder();
    void duplicatesOfPendingAreDropped();
    void severalStackedInSlots();
    void zeroMaximumStillShows();
    void raisingTheMaximumShowsPending();
    void noticeClosedByCode_data();
    void noticeClosedByCode();
    void closeButtonRemovesAtOnce();
    void notifyFromAnotherThread();
    void iconByType_data();
    void iconByType();
    void displayTimeForLaterNotices();
};

// Runs first: the manager does not exist yet.
void tst_NotifierManager::firstAskedOffTheGuiThread()
{
    QThread* thread = QThread::create([] {
        DURID::NotifierManager::instance()->notify(QStringLiteral("from a worker"), QStringLiteral("made off the GUI thread"),
                                                   DURID::NotifyInformation, QStringLiteral("#"));
    });
    thread->start();
    // Blocks the GUI thread without running its events, so notify() has to return without waiting
    // for that thread.
    QVERIFY(thread->wait(5000));
    delete thread;
    QCOMPARE(manager()->thread(), qApp->thread());
    // Polled, because the parent may be set only once the GUI thread runs its events again.
    QTRY_COMPARE(manager()->parent(), qApp);
    QVERIFY(waitForTitle(QStringLiteral("from a worker")) >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(shownNotices().isEmpty(), 5000);
}

void tst_NotifierManager::init()
{
    // One notice at a time, each living about 600 ms: two fades of 200 ms and 200 ms on display.
    manager()->setMaxCount(1);
    manager()->setDisplayTime(200);
}

void tst_NotifierManager::cleanup()
{
    // Every notice of a case is gone before the next begins, and the queue's
    // next step (50 ms after a notice goes) brings none.
    QTRY_VERIFY_WITH_TIMEOUT(shownNotices().isEmpty(), 10000);
    QVERIFY(BrennixTest::runEventsPast(100));
    QVERIFY(shownNotices().isEmpty());
}

void tst_NotifierManager::oneAtATimeInOrder()
{
    QElapsedTimer clock;
    clock.start();
    for (const char* title : {"first", "second", "third"})
        manager()->notify(QString::fromLatin1(title), QStringLiteral("Operation succeeded"), DURID::NotifyInformation,
                          QStringLiteral("#"));
    // No events run between notify() and this check, so the first notice has to be shown within
    // the call itself.
    QCOMPARE(shownTitles(), QStringList{QStringLiteral("first")});
    QCOMPARE(shownNotices().first()->pos(), slot(0));
    QCOMPARE(shownNotices().first()->size(), QSize(300, 110));

    // Life: 200 ms in, 200 ms shown, 200 ms out, then 50 ms until the next.
    QVERIFY(waitForTitle(QStringLiteral("second")) >= 0);
    const qint64 second = clock.elapsed();
    // The nominal time is 200 + 200 + 200 + 50 = 650 ms; 20 ms are left for timer tolerance and,
    // in the second measurement, for "second" being seen a little late.
    QVERIFY2(second >= 630, qPrintable(QString::number(second)));
    QCOMPARE(shownTitles(), QStringList{QStringLiteral("second")});
    QCOMPARE(shownNotices().first()->pos(), slot(0));
    QVERIFY(waitForTitle(QStringLiteral("third")) >= 0);
    QVERIFY(clock.elapsed() - second >= 630);
    QCOMPARE(shownTitles(), QStringList{QStringLiteral("third")});
}

void tst_NotifierManager::duplicatesOfPendingAreDropped()
{
    manager()->notify(QStringLiteral("on screen"), QStringLiteral("x"), DURID::NotifyInformation, QStringLiteral("#"));
    manager()->notify(QStringLiteral("twice"), QStringLiteral("y"), DURID::NotifyFailure, QStringLiteral("#"));
    manager()->notify(QStringLiteral("twice"), QStringLiteral("y"), DURID::NotifyFailure, QStringLiteral("#"));
    // Differs only in the link, so it is not a duplicate.
    manager()->notify(QStringLiteral("twice"), QStringLiteral("y"), DURID::NotifyFailure, QStringLiteral("other"));
    // The same as the one on screen: queued again.
    manager()->notify(QStringLiteral("on screen"), QStringLiteral("x"), DURID::NotifyInformation, QStringLiteral("#"));

    QStringList seen;
    // Becomes null when the notice is deleted, so a later notice that happens to get the same
    // address is still recorded as a new one.
    QPointer<DURID::Notifier> current;
    // Notes a notice once, when it differs from the last one seen. This relies on a maximum of one
    // and on polling far more often than a notice's life of about 600 ms.
    const auto follow = [&]() {
        const QList<DURID::Notifier*> notices = shownNotices();
        if (!notices.isEmpty() && notices.first() != current) {
            current = notices.first();
            seen << current->GetTitle() + QLatin1Char('/') + current->GetLinkUrl();
        }
    };
    // Four come, one after the other, and the last goes.
    QVERIFY(QTest::qWaitFor([&]() {
        follow();
        return seen.size() >= 4 && shownNotices().isEmpty();
    }, 30000));
    // No fifth: the queue's next step is due before this.
    QVERIFY(BrennixTest::runEventsPast(300));
    // A fifth notice would still be on screen at this point and would be added to the list.
    follow();
    QCOMPARE(seen, (QStringList{QStringLiteral("on screen/#"), QStringLiteral("twice/#"),
                                QStringLiteral("twice/other"), QStringLiteral("on screen/#")}));
}

void tst_NotifierManager::severalStackedInSlots()
{
    manager()->setMaxCount(3);
    for (int i = 0; i < 3; ++i)
        manager()->notify(QStringLiteral("n%1").arg(i), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    QList<DURID::Notifier*> notices = shownNotices();
    QCOMPARE(notices.size(), 3);
    QSet<int> ys;
    for (DURID::Notifier* notice : notices) {
        // The number after the "n" is the order of asking: "n2" gives 2 and has to sit in slot(2).
        const int index = notice->GetTitle().midRef(1).toInt();
        QCOMPARE(notice->pos(), slot(index));
        ys << notice->y();
    }
    QCOMPARE(ys.size(), 3);
}

void tst_NotifierManager::zeroMaximumStillShows()
{
    manager()->setMaxCount(0);
    manager()->notify(QStringLiteral("a"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    manager()->notify(QStringLiteral("b"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    // A maximum of zero works like one: "a" appears at once, and "b" has to wait for it to go.
    QCOMPARE(shownTitles(), QStringList{QStringLiteral("a")});
    QVERIFY(waitForTitle(QStringLiteral("b")) >= 0);
    QCOMPARE(shownNotices().size(), 1);
    // Set while "b" is still on screen, so "c" shows that a negative maximum does not stall the
    // queue either.
    manager()->setMaxCount(-4);
    manager()->notify(QStringLiteral("c"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    QVERIFY(waitForTitle(QStringLiteral("c")) >= 0);
}

void tst_NotifierManager::raisingTheMaximumShowsPending()
{
    // Keeps "a" on screen while the maximum is raised, so "b" and "c" cannot have come up through
    // its leaving.
    manager()->setDisplayTime(1000);
    for (const char* title : {"a", "b", "c"})
        manager()->notify(QString::fromLatin1(title), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    QCOMPARE(shownTitles(), QStringList{QStringLiteral("a")});
    manager()->setMaxCount(3);
    // No events run after setMaxCount(), so it has to show the pending notices itself, without the
    // 50 ms pause.
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

void tst_NotifierManager::noticeClosedByCode_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("closed") << false;
    QTest::newRow("deleted") << true;
}

// With a maximum of two, "a" takes slot 0, "b" slot 1, and "c" stays pending until "a" goes.
void tst_NotifierManager::noticeClosedByCode()
{
    QFETCH(bool, destroy);
    // Longer than any wait here: what moves comes from the close.
    manager()->setDisplayTime(120000);
    manager()->setMaxCount(2);
    for (const char* title : {"a", "b", "c"})
        manager()->notify(QString::fromLatin1(title), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    DURID::Notifier* first = nullptr;
    for (DURID::Notifier* notice : shownNotices())
        if (notice->GetTitle() == QLatin1String("a"))
            first = notice;
    // Deleting sends no close event, so the manager has to free the slot in both ways of losing a
    // notice.
    if (destroy)
        delete first;
    else
        first->close();
    // The pending one takes the free slot; "b" moves down into the lowest.
    QVERIFY(waitForTitle(QStringLiteral("c")) >= 0);
    QCOMPARE(shownTitles(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    // Polled, since "b" may reach the lowest slot some time after "c" has appeared.
    for (DURID::Notifier* notice : shownNotices())
        if (notice->GetTitle() == QLatin1String("b"))
            QTRY_COMPARE(notice->pos(), slot(0));
    closeShown();
}

void tst_NotifierManager::closeButtonRemovesAtOnce()
{
    // Longer than any wait here: "b" comes because "a" was closed.
    manager()->setDisplayTime(120000);
    manager()->notify(QStringLiteral("a"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    manager()->notify(QStringLiteral("b"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    DURID::Notifier* notice = shownNotices().value(0);
    QVERIFY(notice);
    auto* close = notice->findChild<QPushButton*>(QStringLiteral("closebutton"));
    QVERIFY(close);
    QTRY_COMPARE(notice->windowOpacity(), 1.0); // faded in, on display
    QElapsedTimer clock;
    clock.start();
    close->click();
    // Checked with no events in between: the click has to take the notice away directly, without
    // the 200 ms fade.
    QVERIFY(shownTitles().isEmpty());
    // The next one after the queue's pause of 50 ms.
    QVERIFY(waitForTitle(QStringLiteral("b")) >= 0);
    QVERIFY(clock.elapsed() >= 45);
    closeShown();
}

void tst_NotifierManager::notifyFromAnotherThread()
{
    QThread* thread = QThread::create([] {
        for (int i = 0; i < 3; ++i)
            manager()->notify(QStringLiteral("worker %1").arg(i), QStringLiteral("m"), DURID::NotifyFailure, QStringLiteral("#"));
    });
    thread->start();
    // The GUI thread stands still here, so all three requests are made before waitForTitle() lets
    // events run again.
    QVERIFY(thread->wait(5000));
    delete thread;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(waitForTitle(QStringLiteral("worker %1").arg(i)) >= 0);
        QCOMPARE(shownNotices().size(), 1);
        // Widgets may live only in the GUI thread, whichever thread asked for the notice.
        QCOMPARE(shownNotices().first()->thread(), qApp->thread());
    }
}

void tst_NotifierManager::iconByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("icon");
    // Type 0 gets the information icon; 1 and 7 stand for the other values, which get the warning
    // icon.
    QTest::newRow("0 information") << 0 << int(QMessageBox::Information);
    QTest::newRow("1 failure") << 1 << int(QMessageBox::Warning);
    QTest::newRow("7 failure") << 7 << int(QMessageBox::Warning);
}

void tst_NotifierManager::iconByType()
{
    QFETCH(int, type);
    QFETCH(int, icon);
    // Never shown; it only supplies the pixmap that SetIcon() makes for the expected icon.
    DURID::Notifier reference(200);
    reference.SetIcon(QMessageBox::Icon(icon));
    const QImage expected = reference.findChild<QLabel*>(QStringLiteral("lblicon"))->pixmap()->toImage();
    // Without this, two empty images would compare equal and the case would pass with no icon at
    // all.
    QVERIFY(!expected.isNull());

    manager()->notify(QStringLiteral("typed"), QStringLiteral("m"), DURID::NotifyType(type), QStringLiteral("#"));
    // value(0) gives null for an empty list, where first() would not be allowed.
    DURID::Notifier* notice = shownNotices().value(0);
    QVERIFY(notice);
    const QPixmap* shown = notice->findChild<QLabel*>(QStringLiteral("lblicon"))->pixmap();
    QVERIFY(shown);
    QCOMPARE(shown->toImage(), expected);
}

void tst_NotifierManager::displayTimeForLaterNotices()
{
    manager()->setDisplayTime(200);
    manager()->notify(QStringLiteral("short"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    manager()->setDisplayTime(1500);
    manager()->notify(QStringLiteral("long"), QStringLiteral("m"), DURID::NotifyInformation, QStringLiteral("#"));
    // Each keeps the display time it was made with: "short" is on screen
    // for less than "long", which stays at least its 1.5 s plus the fades.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(waitForTitle(QStringLiteral("long")) >= 0);
    // Takes the time up to the appearance of "long", about 650 ms with the pause, and starts the
    // clock again for "long" itself.
    const qint64 shortOnScreen = clock.restart();
    QTRY_VERIFY_WITH_TIMEOUT(shownNotices().isEmpty(), 30000);
    const qint64 longOnScreen = clock.elapsed();
    // 200 + 1500 + 200 gives 1900 ms; the bound leaves 100 ms for "long" being noticed late.
    QVERIFY2(longOnScreen >= 1800, qPrintable(QString::number(longOnScreen)));
    QVERIFY2(shortOnScreen < longOnScreen, qPrintable(QStringLiteral("%1 %2").arg(shortOnScreen).arg(longOnScreen)));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it, as
// below.
BRENNIX_TEST_MAIN(tst_NotifierManager)
#include "tst_notifiermanager.moc"
