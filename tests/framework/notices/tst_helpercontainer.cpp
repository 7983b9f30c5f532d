// Helper panels: sliding in and out over the anchor's right edge, as a child
// and as a window of its own, following the anchor's size, interrupted
// slides, the mask, and what closing does with the client.
#include "support/BrennixTest.h"

#include "LastWindowCheck.h"

#include "framework/FrameLessTitleBar.h"
#include "framework/notices/HelperContainer.h"
#include "framework/notices/HelperWidget.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>

using DURID::HelperContainer;
using DURID::HelperWidget;

namespace {

// Records every position the panel takes.
class MoveRecorder : public QObject
{
public:
    // The filter stays on the panel for as long as the recorder lives; Qt drops a destroyed filter
    // object by itself, so a recorder on the stack needs no removal.
    explicit MoveRecorder(QWidget* watched) { watched->installEventFilter(this); }
    QList<int> xs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget gets its move event after its geometry has changed, so x() already gives the
        // new position here.
        if (event->type() == QEvent::Move)
            xs.append(static_cast<QWidget*>(watched)->x());
        // Returning false passes the event on, so recording does not change how the panel behaves.
        return false;
    }
};

// Searches the panel's child objects, so it relies on the slide animations being parented to the
// panel. One owned elsewhere would go unseen, and the waits for the end of a slide would pass at
// once.
bool sliding(HelperContainer* panel)
{
    for (QPropertyAnimation* animation : panel->findChildren<QPropertyAnimation*>()) {
        if (animation->state() == QAbstractAnimation::Running)
            return true;
    }
    return false;
}

} // namespace

// The numbers in these tests come from init(): the anchor is 800 wide and the client 200, so a
// panel that is in rests at x = 800 - 200 = 600 and one that is out starts at x = 800.
class tst_HelperContainer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusesWithoutAnchorOrClient_data();
    void refusesWithoutAnchorOrClient();
    void slidesInOverTheMask();
    void placement_data();
    void placement();
    void interruptedSlide_data();
    void interruptedSlide();
    void close_data();
    void close();
    void maskCanBeLeftOut();
    void deletedPanelTakesItsMask();
    void closingNeverQuits();
    void grab();

private:
    HelperContainer* raise(Qt::WindowFlags flags = Qt::WindowCloseButtonHint, bool autoDelete = false);

    QWidget* m_anchor = nullptr;
    // Guarded, because a panel raised with autoDelete destroys the client while the test still
    // holds this pointer.
    QPointer<QWidget> m_client;
};

void tst_HelperContainer::init()
{
    m_anchor = new QWidget;
    m_anchor->setGeometry(40, 30, 800, 600);
    m_anchor->show();
    // The slides and the mask are judged by visibility, which needs an anchor that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_anchor));
    m_client = new QWidget;
    m_client->resize(200, 100);
}

void tst_HelperContainer::cleanup()
{
    // The anchor goes first and takes along what it owns. If that included the client, or an
    // auto-deleting panel destroyed it earlier, m_client is null by now and the second delete does
    // nothing; a client handed back without a parent is freed there.
    delete m_anchor;
    m_anchor = nullptr;
    delete m_client.data();
}

HelperContainer* tst_HelperContainer::raise(Qt::WindowFlags flags, bool autoDelete)
{
    // The third argument asks for the mask; maskCanBeLeftOut() passes false for it.
    return HelperWidget::RaiseHelper(m_anchor, m_client, true, flags, DURID::OrientationLeft, autoDelete);
}

void tst_HelperContainer::refusesWithoutAnchorOrClient_data()
{
    QTest::addColumn<bool>("anchor");
    QTest::addColumn<bool>("client");
    QTest::newRow("no anchor") << false << true;
    QTest::newRow("no client") << true << false;
}

void tst_HelperContainer::refusesWithoutAnchorOrClient()
{
    QFETCH(bool, anchor);
    QFETCH(bool, client);
    // A refused call must leave nothing half-built behind, neither a child on the anchor nor a
    // stray top-level window, so both are counted before and after.
    const int children = m_anchor->children().size();
    const int windows = QApplication::topLevelWidgets().size();
    QCOMPARE(HelperWidget::RaiseHelper(anchor ? m_anchor : nullptr, client ? m_client.data() : nullptr), nullptr);
    QCOMPARE(m_anchor->children().size(), children);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void tst_HelperContainer::slidesInOverTheMask()
{
    HelperContainer* panel = raise();
    QVERIFY(panel);
    QVERIFY(panel->IsAnchored());
    QCOMPARE(panel->client(), m_client.data());
    // The panel takes the client over as its child, which is why the close tests have to check
    // what becomes of it.
    QCOMPARE(m_client->parentWidget(), panel);
    // Starts beyond the right edge, whatever orientation was asked for.
    QVERIFY(panel->x() > 600);
    // The width is the client's 200, but the height is the anchor's 600 and not the client's 100.
    QTRY_COMPARE(panel->geometry(), QRect(600, 0, 200, 600));
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->contentsMargins().left(), 0);
    QCOMPARE(panel->contentsMargins().right(), 0);

    QWidget* mask = panel->mask();
    QVERIFY(mask);
    QVERIFY(mask->isVisible());
    QCOMPARE(mask->geometry(), QRect(0, 0, 800, 600));
    // The panel lies over the mask, the mask over the rest of the anchor.
    QWidget* atPanel = m_anchor->childAt(700, 300);
    // childAt() returns the deepest child under the point, which may be the client or another part
    // of the panel rather than the panel itself.
    QVERIFY(atPanel == panel || panel->isAncestorOf(atPanel));
    QCOMPARE(m_anchor->childAt(100, 300), mask);

    panel->Dismiss();
    QVERIFY(!panel->IsAnchored());
    // Checked without waiting: the mask has to go when the slide out starts, not when it ends.
    QVERIFY(!mask->isVisible());
    QTRY_COMPARE(panel->geometry(), QRect(800, 0, 200, 600));
    // Clipped by the anchor, still there to come back.
    QVERIFY(panel->isVisible());
    // With false the panel jumps into place, so the next line compares at once; with true it
    // slides and the tests have to wait.
    panel->Ajust2Fit(false);
    QCOMPARE(panel->geometry(), QRect(600, 0, 200, 600));
    QVERIFY(mask->isVisible());
}

void tst_HelperContainer::placement_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("anchored");
    QTest::addColumn<QRect>("afterResize"); // in the anchor's coordinates
    QTest::addColumn<bool>("maskShown");
    QTest::newRow("child, in") << false << true << QRect(800, 0, 200, 700) << true;
    // A panel that is out does not follow the anchor's size. It is only parked 5 pixels beyond the
    // new edge, 1000 + 5 = 1005, and keeps its old height of 600, while one that is in moves to
    // 1000 - 200 = 800 and grows to 700.
    QTest::newRow("child, out") << false << false << QRect(1005, 0, 200, 600) << false;
    QTest::newRow("window, in") << true << true << QRect(800, 0, 200, 700) << true;
    QTest::newRow("window, out") << true << false << QRect(1005, 0, 200, 600) << false;
}

void tst_HelperContainer::placement()
{
    QFETCH(bool, window);
    QFETCH(bool, anchored);
    QFETCH(QRect, afterResize);
    QFETCH(bool, maskShown);
    // Qt::Tool turns the panel into a top-level window, whose geometry is in screen coordinates;
    // hence the origin added to the expected positions below.
    HelperContainer* panel = raise(window ? Qt::Tool | Qt::WindowCloseButtonHint : Qt::WindowCloseButtonHint);
    QCOMPARE(panel->isWindow(), window);
    // A window is placed on the screen over the anchor, not at the screen's corner.
    const QPoint origin = window ? m_anchor->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    QTRY_COMPARE(panel->geometry(), QRect(origin + QPoint(600, 0), QSize(200, 600)));
    if (!anchored) {
        panel->Dismiss();
        QTRY_COMPARE(panel->pos(), origin + QPoint(800, 0));
        // Nothing clips a window: it goes once it is out.
        QTRY_COMPARE(panel->isVisible(), !window);
    }

    m_anchor->resize(1000, 700);
    // No waiting here: the panel has to follow within the anchor's own resize, without a slide.
    QCOMPARE(panel->pos(), origin + afterResize.topLeft());
    QCOMPARE(panel->size(), afterResize.size());
    QCOMPARE(panel->IsAnchored(), anchored);
    QCOMPARE(panel->mask()->isVisible(), maskShown);
    if (maskShown)
        QCOMPARE(panel->mask()->geometry(), QRect(0, 0, 1000, 700));

    // Sliding in again after any number of fits keeps the client's width.
    panel->Ajust2Fit(true);
    // For the rows that were out, the height also catches up here, from 600 to the anchor's 700.
    QTRY_COMPARE(panel->geometry(), QRect(origin + QPoint(800, 0), QSize(200, 700)));
    QVERIFY(panel->isVisible());
}

enum Interruption {
    ResizeWhileSlidingIn,
    FitWhileSlidingOut,
    DismissWhileSlidingIn,
};
// Lets the enum travel in a QVariant, which the test table needs for its column. The macro has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(Interruption)

void tst_HelperContainer::interruptedSlide_data()
{
    QTest::addColumn<Interruption>("interruption");
    QTest::addColumn<QRect>("end");
    // x = 800 means two things in this table: here it is the resting place in an anchor 1000 wide
    // (1000 - 200), in the last row it is out beyond the edge of one still 800 wide.
    QTest::newRow("anchor resized while sliding in") << ResizeWhileSlidingIn << QRect(800, 0, 200, 700);
    QTest::newRow("snapped in while sliding out") << FitWhileSlidingOut << QRect(600, 0, 200, 600);
    QTest::newRow("dismissed while sliding in") << DismissWhileSlidingIn << QRect(800, 0, 200, 600);
}

void tst_HelperContainer::interruptedSlide()
{
    QFETCH(Interruption, interruption);
    QFETCH(QRect, end);
    HelperContainer* panel = raise();
    if (interruption == FitWhileSlidingOut) {
        QTRY_COMPARE(panel->x(), 600);
        // The panel can reach 600 just before its animation stops, so both are awaited; otherwise
        // Dismiss() would interrupt the slide in, which is another row's case.
        QTRY_VERIFY(!sliding(panel));
        panel->Dismiss();
        QTRY_VERIFY(panel->x() > 610);
        panel->Ajust2Fit(false);
    } else {
        QTRY_VERIFY(panel->x() < 790);
        // Makes sure the interruption meets a running animation; after a finished slide the row
        // would prove nothing.
        QVERIFY(sliding(panel));
        if (interruption == ResizeWhileSlidingIn) {
            m_anchor->resize(1000, 700);
        } else {
            // Installed only once the slide in is under way, so the list holds just the positions
            // taken from the dismissal on.
            MoveRecorder recorder(panel);
            const int from = panel->x();
            panel->Dismiss();
            QTRY_VERIFY(!sliding(panel));
            // Straight out from where it was: no jump back, no tug of war.
            QVERIFY(!recorder.xs.isEmpty());
            int last = from;
            for (int x : recorder.xs) {
                // Equal neighbours are allowed, steps back are not: from 700, the positions 700,
                // 720, 800 pass, but 690 fails. A slide in left running would pull the panel back
                // towards 600 like that.
                QVERIFY2(x >= last, qPrintable(QStringLiteral("%1 after %2").arg(x).arg(last)));
                last = x;
            }
        }
    }
    // The end position counts only when no animation is left, since a leftover one could pass
    // through the right place and move on.
    QTRY_VERIFY(!sliding(panel));
    QCOMPARE(panel->geometry(), end);
}

void tst_HelperContainer::close_data()
{
    QTest::addColumn<bool>("autoDelete");
    QTest::addColumn<bool>("closeHides");
    QTest::newRow("client kept") << false << false;
    QTest::newRow("client deleted with the panel") << true << false;
    QTest::newRow("close only slides out") << false << true;
}

void tst_HelperContainer::close()
{
    QFETCH(bool, autoDelete);
    QFETCH(bool, closeHides);
    // The panel deletes itself after a real close, so the test may only hold it through a guarded
    // pointer; the same goes for the mask.
    QPointer<HelperContainer> panel = raise(Qt::WindowCloseButtonHint, autoDelete);
    if (closeHides)
        panel->SetCloseHide();
    QTRY_COMPARE(panel->x(), 600);
    QPointer<QWidget> mask = panel->mask();
    QSignalSpy closed(panel.data(), &DURID::FramelessForm::SigClosed);
    auto* closeButton = panel->GetTitleBar()->findChild<QPushButton*>(QStringLiteral("closebutton"));
    QVERIFY(closeButton && closeButton->isVisible());
    closeButton->click();

    // After SetCloseHide() the close button only dismisses: no SigClosed, the panel stays alive,
    // and a later fit slides it in again with its mask.
    if (closeHides) {
        QVERIFY(panel);
        QVERIFY(!panel->IsAnchored());
        QTRY_COMPARE(panel->x(), 800);
        QVERIFY(!mask->isVisible());
        QCOMPARE(closed.count(), 0);
        panel->Ajust2Fit(true);
        QTRY_COMPARE(panel->x(), 600);
        QVERIFY(mask->isVisible());
        return;
    }
    QCOMPARE(closed.count(), 1);
    QVERIFY(mask.isNull());
    // Unlike the mask, which must be gone as soon as the click returns, the panel may wait for the
    // event loop to be deleted.
    QTRY_VERIFY(panel.isNull());
    if (autoDelete) {
        QVERIFY(m_client.isNull());
    } else {
        QVERIFY(m_client);
        // A kept client is handed back without a parent. It must be hidden as well, because a
        // visible widget without a parent would be a window of its own.
        QCOMPARE(m_client->parent(), nullptr);
        QVERIFY(!m_client->isVisible());
    }
}

void tst_HelperContainer::maskCanBeLeftOut()
{
    HelperContainer* panel = HelperWidget::RaiseHelper(m_anchor, m_client, false);
    QTRY_COMPARE(panel->x(), 600);
    QCOMPARE(panel->mask(), nullptr);
    // The panel is the anchor's single child widget, so there is not even a hidden mask.
    QCOMPARE(m_anchor->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    m_anchor->resize(900, 600);
    QCOMPARE(panel->mask(), nullptr);

    panel->EnableMask(true);
    // EnableMask(true) only permits a mask; the next Ajust2Fit() makes and shows it.
    // EnableMask(false) hides it at once, and later fits leave it hidden.
    QCOMPARE(panel->mask(), nullptr);
    panel->Ajust2Fit(false);
    QVERIFY(panel->mask());
    QVERIFY(panel->mask()->isVisible());
    QCOMPARE(panel->mask()->geometry(), QRect(0, 0, 900, 600));
    panel->EnableMask(false);
    QVERIFY(!panel->mask()->isVisible());
    panel->Ajust2Fit(false);
    QVERIFY(!panel->mask()->isVisible());
}

void tst_HelperContainer::deletedPanelTakesItsMask()
{
    HelperContainer* panel = raise();
    QPointer<QWidget> mask = panel->mask();
    QVERIFY(mask);
    // Deleted directly, without a close. The mask covers the anchor outside the panel and is not
    // the panel's child, so Qt would not remove it along with the panel.
    delete panel;
    QVERIFY(mask.isNull());
}

void tst_HelperContainer::closingNeverQuits()
{
    // A page that is not shown (tray only, say) with a panel on it, and no
    // other window: closing the panel must not end the client.
    m_anchor->hide();
    // With this setting off, no close could end the application and the test would not stand for
    // the real case.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QPointer<HelperContainer> panel = raise();
    QCOMPARE(LastWindowCheck::lastWindowClosedDuring([&panel]() {
                 panel->GetTitleBar()->findChild<QPushButton*>(QStringLiteral("closebutton"))->click();
             }),
             0);
    QTRY_VERIFY(panel.isNull());
}

void tst_HelperContainer::grab()
{
    auto* label = new QPushButton(QStringLiteral("Camera 4: north gate"), m_client);
    label->setGeometry(10, 10, 180, 30);
    HelperContainer* panel = raise();
    panel->SetTitle(QStringLiteral("Details"));
    QTRY_COMPARE(panel->x(), 600);
    QVERIFY(!BrennixTest::grabToPng(m_anchor, QStringLiteral("helpercontainer")).isEmpty());
}

BRENNIX_TEST_MAIN(tst_HelperContainer)
#include "tst_helpercontainer.moc"
