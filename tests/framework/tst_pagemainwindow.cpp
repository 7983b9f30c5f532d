// The main window: pages opened by id against the user's authority codes,
// the window ring with auxiliary windows, page moves and the clock.
#include "support/BrennixTest.h"

#include "MainWindowFixtures.h"

#include "framework/AuxiliaryWindow.h"
#include "framework/IVMSScreenManager.h"
#include "framework/PageBase.h"
#include "framework/PageMainWindow.h"
#include "framework/TabBar.h"
#include "framework/TabWidget.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

using namespace DURID;
using namespace MainWindowFixtures;

namespace {

TestApplication* testApp()
{
    return TestApplication::instance();
}

// Builds a user holding exactly these authority codes. The caller owns the result and gives it
// back with Release.
IVMSDataUSR* userWith(const QList<int>& codes)
{
    IVMSDataUSR* user = IVMSDataUSR::CreateObject();
    user->SetName("operator");
    for (int code : codes)
        user->GetAuthority().push_back(UserAuthority(code));
    return user;
}

// The windows of the ring, starting at window.
QList<PageMainWindow*> ringOf(PageMainWindow* window)
{
    QList<PageMainWindow*> ring;
    PageMainWindow* at = window;
    // The body runs before the test, so a window that is its own sibling gives a ring of one. A
    // ring that never leads back to its start stops at 100 entries, and the size comparison fails
    // instead of the test hanging.
    do {
        ring.append(at);
        at = at->Sibling();
    } while (at != window && ring.size() < 100);
    return ring;
}

// Records every auxiliary window that shows itself.
class ShownWindows : public QObject
{
public:
    // A filter on the application object sees the events of all objects in its thread. It counts
    // from construction on, so the tests create it right before the step they watch; Qt drops the
    // filter when the object is destroyed.
    ShownWindows() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<AuxiliaryWindow*>(watched))
            seen.insert(watched);
        // False passes the event on, so watching does not change what the windows do.
        return false;
    }
    // A set, so a window that is shown twice counts once. The pointers are only compared, never
    // followed.
    QSet<QObject*> seen;
};

} // namespace

class tst_PageMainWindow : public QObject
{
    Q_OBJECT
private:
    TestMainWindow* m_main = nullptr;
    // Swaps the user in the middle of a test. The old one is released first, and cleanup releases
    // the last one, so each user made here is released once.
    void setUser(const QList<int>& codes)
    {
        if (testApp()->user)
            testApp()->user->Release();
        testApp()->user = userWith(codes);
    }
    // "Live" moved out to an auxiliary window, "Wall" added to it as its
    // second tab.
    AuxiliaryWindow* liveAndWallInOneWindow(TestPage*& live, TestPage*& wall)
    {
        live = new TestPage(300, QStringLiteral("Live"));
        wall = new TestPage(301, QStringLiteral("Wall"));
        // Both pages are registered, since cleanup finds the pages to delete through this map.
        m_main->pages.insert(300, live);
        m_main->pages.insert(301, wall);
        m_main->OnPageOpened(300);
        // Null when the move was refused. Callers check the result, because a failing check in
        // here could not end their test.
        AuxiliaryWindow* window = m_main->OnMoveTabPage(300, QPoint(10, 10));
        if (window)
            window->addTab(wall, QIcon(), wall->title());
        return window;
    }
private slots:
    void init();
    void cleanup();
    void authority_data();
    void authority();
    void noUserRefusesTablePages();
    void openingTwiceGivesOneTab();
    void failedLoadIsSilent();
    void keepsItsObjectName();
    void clockFormat();
    void movingAndResizing_data();
    void movingAndResizing();
    void detachToBoundScreen();
    void detachThatCannotHappenKeepsThePage();
    void dragOutMakesAWindow();
    void dragOutOfAnAuxiliaryWindowMakesOneWindow();
    void pageInAuxiliaryWindowIsRaised();
    void recallReturnsThePage();
    void doubleClickInAnAuxiliaryWindowSendsThePageBack();
    void onlyTabDraggedOutsideMovesItsWindow();
    void ringSurvivesClosingInAnyOrder_data();
    void ringSurvivesClosingInAnyOrder();
    void auxiliaryWindowKeepsTheRegistry();
    void auxiliaryWindowRestoresAfterShow();
};

void tst_PageMainWindow::init()
{
    m_main = new TestMainWindow;
    m_main->GetTabBar()->SetFixMainTab(true);
    testApp()->main = m_main;
    setUser({1, 2});
    m_main->resize(1200, 800);
    m_main->show();
}

void tst_PageMainWindow::cleanup()
{
    // The auxiliary windows go first, while the main window whose ring they belong to still
    // exists.
    deleteAuxiliaryWindows();
    for (PageBase* page : m_main->pages)
        page->setParent(nullptr);
    // Copied before the main window is deleted, because the map belongs to it. The loop above has
    // taken the pages away from their parents, so no window deletes a page that is deleted again
    // below.
    const QList<PageBase*> listed = m_main->pages.values();
    const QSet<PageBase*> pages(listed.begin(), listed.end()); // one page may serve two ids
    delete m_main;
    qDeleteAll(pages);
    testApp()->main = nullptr;
    // The user outlives the windows, which may still ask for it while they close.
    testApp()->user->Release();
    testApp()->user = nullptr;
}

void tst_PageMainWindow::authority_data()
{
    // pageId is the page's own id, requested the id it is registered and opened under. For page 1
    // the requested id picks the code: 1 needs 1, 3 needs 15, 4 needs 0 and 5 needs 10.
    QTest::addColumn<int>("pageId");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QList<int>>("held");
    QTest::addColumn<bool>("opened");
    QTest::newRow("page 1 as 5 needs 10") << 1 << 5 << QList<int>{1} << false;
    QTest::newRow("page 1 as 5 with 10") << 1 << 5 << QList<int>{10} << true;
    QTest::newRow("page 1 as 3 needs 15") << 1 << 3 << QList<int>{15} << true;
    // Code 0 has to be held like any other; it does not mean that nothing is needed.
    QTest::newRow("page 1 as 4 needs 0") << 1 << 4 << QList<int>{1} << false;
    QTest::newRow("page 1 plain needs 1") << 1 << 1 << QList<int>{1} << true;
    QTest::newRow("104 needs 2") << 104 << 104 << QList<int>{1} << false;
    QTest::newRow("110 needs 14") << 110 << 110 << QList<int>{14} << true;
    QTest::newRow("502 needs 9") << 502 << 502 << QList<int>{1} << false;
    // The user holds no code at all, so this row passes only if the page asks for none.
    QTest::newRow("501 needs nothing") << 501 << 501 << QList<int>{} << true;
    QTest::newRow("107 as 107 needs 4") << 107 << 107 << QList<int>{4} << true;
}

void tst_PageMainWindow::authority()
{
    QFETCH(int, pageId);
    QFETCH(int, requested);
    QFETCH(QList<int>, held);
    QFETCH(bool, opened);
    setUser(held);
    auto* page = new TestPage(pageId, QStringLiteral("Page"));
    // Registered under the requested id, which for page 1 can differ from its own id. A refused
    // page is in the map too, so cleanup deletes it.
    m_main->pages.insert(requested, page);
    m_main->OnPageOpened(requested);
    QCOMPARE(m_main->IsPageOpened(page), opened);
    QCOMPARE(m_main->GetCurrentPage() == page, opened);
    // This also holds for refused rows: page 1 asked for as 5 without code 10 stays closed but has
    // sub id 5, so the sub id is set before the authority check decides.
    if (pageId == 1 || pageId == 107)
        QCOMPARE(page->GetSubID(), requested);
}

void tst_PageMainWindow::noUserRefusesTablePages()
{
    testApp()->user->Release();
    // Cleared along with the release, so that nothing reaches the released user through the
    // application.
    testApp()->user = nullptr;
    auto* table = new TestPage(104, QStringLiteral("Devices"));
    auto* outside = new TestPage(200, QStringLiteral("Outside"));
    m_main->pages.insert(104, table);
    m_main->pages.insert(200, outside);
    m_main->OnPageOpened(104);
    m_main->OnPageOpened(200);
    QVERIFY(!m_main->IsPageOpened(table));
    // Without a user the check itself refuses.
    QVERIFY(!m_main->CheckPageisAuthority(outside));
    QVERIFY(!m_main->IsPageOpened(outside));
    // Cleanup calls Release on the application's user without testing for null, so there must be
    // one again when the test ends.
    testApp()->user = userWith({});
}

void tst_PageMainWindow::openingTwiceGivesOneTab()
{
    auto* page = new TestPage(300, QStringLiteral("Live"));
    m_main->pages.insert(300, page);
    m_main->OnPageOpened(300);
    m_main->OnPageOpened(300);
    // The second call finds the page already open and keeps it at index 0.
    QCOMPARE(m_main->GetTabWidget()->count(), 1);
    QCOMPARE(m_main->GetPageIndex(page), 0);
}

void tst_PageMainWindow::failedLoadIsSilent()
{
    // The third argument makes this page fail to load; the pages of the other tests leave it out.
    auto* page = new TestPage(300, QStringLiteral("Live"), 3);
    m_main->pages.insert(300, page);
    m_main->OnPageOpened(300);
    QVERIFY(!m_main->IsPageOpened(page));
    // The page was the only one, so with its load refused there is no current page at all.
    QCOMPARE(m_main->GetCurrentPage(), nullptr);
}

void tst_PageMainWindow::keepsItsObjectName()
{
    QCOMPARE(m_main->objectName(), QStringLiteral("PageMainWindow"));
}

void tst_PageMainWindow::clockFormat()
{
    auto* clock = m_main->findChild<QLabel*>(QStringLiteral("labelTime"));
    QVERIFY(clock);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$")).match(clock->text()).hasMatch());
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    // The label may have been written just before the minute changed: it shows 10:59 while now is
    // already 11:00. One minute back is therefore accepted, and nothing older.
    const QString before = QDateTime::currentDateTime().addSecs(-60).toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    QVERIFY(clock->text() == now || clock->text() == before);
}

void tst_PageMainWindow::movingAndResizing_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QSize>("grown");
    const int left = Qt::LeftButton;
    // Despite its name this is both buttons together, so the left one is still held during the
    // drag.
    const int right = Qt::RightButton | Qt::LeftButton;
    // 1000 x 700 at (50, 40); the title bar is the top 40 pixels.
    QTest::newRow("title bar") << QPoint(300, 20) << left << "" << QPoint(30, 20) << QSize(0, 0);
    // The drag must test for the left button among those held, not for the left button alone.
    QTest::newRow("title bar, more buttons held") << QPoint(300, 20) << right << "" << QPoint(30, 20) << QSize(0, 0);
    QTest::newRow("page area") << QPoint(300, 300) << left << "" << QPoint() << QSize(0, 0);
    QTest::newRow("not movable") << QPoint(300, 20) << left << "fixed" << QPoint() << QSize(0, 0);
    QTest::newRow("maximised") << QPoint(300, 20) << left << "maximised" << QPoint() << QSize(0, 0);
    // The press is 2 pixels inside the right edge of a 1000 pixel wide window. Only the width
    // follows the mouse; the 20 pixels down are ignored.
    QTest::newRow("right border") << QPoint(998, 300) << left << "" << QPoint() << QSize(30, 0);
    // Here both edges are within 2 pixels, so width and height grow together.
    QTest::newRow("bottom-right corner") << QPoint(998, 698) << left << "" << QPoint() << QSize(30, 20);
}

void tst_PageMainWindow::movingAndResizing()
{
    QFETCH(QPoint, press);
    QFETCH(int, buttons);
    QFETCH(QString, state);
    QFETCH(QPoint, moved);
    QFETCH(QSize, grown);
    // Keeps the minimum below 1000 x 700, as Qt would otherwise enlarge the geometry set next and
    // the press points would miss the borders.
    m_main->setMinimumSize(400, 300);
    m_main->setGeometry(50, 40, 1000, 700);
    if (state == QLatin1String("fixed"))
        m_main->setMovable(false);
    if (state == QLatin1String("maximised"))
        m_main->GetBtnMaximize()->click();
    // Taken after the state is set, so the maximised row is compared with the maximised geometry
    // and not with 1000 x 700.
    const QRect before = m_main->geometry();
    const QPoint global = m_main->mapToGlobal(press);
    const QPoint delta(30, 20);
    // The events go straight to the main window, whatever child lies under the point, and carry
    // exactly the buttons of the row.
    QMouseEvent down(QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::MouseButtons(buttons), Qt::NoModifier);
    QCoreApplication::sendEvent(m_main, &down);
    // As in Qt's own move events, no button caused the move; the held ones are in the buttons
    // argument.
    QMouseEvent drag(QEvent::MouseMove, press + delta, global + delta, Qt::NoButton, Qt::MouseButtons(buttons),
                     Qt::NoModifier);
    QCoreApplication::sendEvent(m_main, &drag);
    QMouseEvent up(QEvent::MouseButtonRelease, press + delta, global + delta, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(m_main, &up);
    // From (50, 40) the title bar row ends at (80, 60) with the size unchanged. The corner row
    // stays at (50, 40) and grows to 1030 x 720.
    QCOMPARE(m_main->pos(), before.topLeft() + moved);
    QCOMPARE(m_main->size(), before.size() + grown);
    // A move after the release does nothing.
    QMouseEvent after(QEvent::MouseMove, press, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The event still reports the left button as held and lies back at the press point, so a drag
    // that had not ended would pull the window back by (30, 20).
    QCoreApplication::sendEvent(m_main, &after);
    QCOMPARE(m_main->geometry(), QRect(before.topLeft() + moved, before.size() + grown));
    m_main->setMovable(true);
    if (state == QLatin1String("maximised"))
        m_main->GetBtnMaximize()->click();
}

void tst_PageMainWindow::detachToBoundScreen()
{
    std::vector<VMSScreen> screens(2);
    screens[0].id = QStringLiteral("A-a-1");
    screens[0].geometry = QRect(0, 0, 1920, 1080);
    screens[1].id = QStringLiteral("B-b-2");
    screens[1].geometry = QRect(1920, 0, 1920, 1080);
    // Two made-up screens side by side replace the real ones, because the offscreen platform has
    // no second screen to move to. LoadScreens has to follow, so that the manager takes them in.
    PageMainWindow::GetScreenMgr()->SetScreenSource([screens]() { return screens; });
    PageMainWindow::GetScreenMgr()->LoadScreens();

    auto* main = new TestPage(0, QStringLiteral("Main"));
    auto* page = new TestPage(300, QStringLiteral("Wall"));
    page->resize(2000, 900);
    // Number 2 means the second screen in the list, the one starting at x 1920.
    page->SetBindScreenNo(2);
    m_main->pages.insert(0, main);
    m_main->pages.insert(300, page);
    // Put in directly as the first tab, so that the page opened next gets index 1 and the move is
    // tried with an index other than 0.
    m_main->GetTabWidget()->insertCustomTab(0, main, QIcon(), QStringLiteral("Main"), true);
    m_main->OnPageOpened(300);
    const int index = m_main->GetPageIndex(page);
    QCOMPARE(index, 1);
    // Being placed in the tab widget may have resized the page, so it is made wider than the
    // target screen again right before the move.
    page->resize(2000, 900);
    m_main->MovePage2Screen(index);
    // The screen manager is shared by all main windows and outlives this test. The source is taken
    // out before the checks below, since a failed check leaves the function at once.
    PageMainWindow::GetScreenMgr()->SetScreenSource({});

    auto* window = qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(page));
    QVERIFY(window);
    QCOMPARE(page->GetAuxiliaryWindow(), window);
    // One pixel left of and above the screen's corner: 1920 - 1 and 0 - 1. The size is the full
    // screen, not the 2000 x 900 of the page.
    QCOMPARE(window->pos(), QPoint(1919, -1));
    QCOMPARE(window->size(), QSize(1920, 1080));
    // Exactly once: neither left out nor repeated by the move and the show.
    QCOMPARE(page->fullScreens, 1);
    QVERIFY(!m_main->GetTabWidget()->GetPages().contains(page));
    // The main window and the one new auxiliary window.
    QCOMPARE(ringOf(m_main).size(), 2);
}

void tst_PageMainWindow::detachThatCannotHappenKeepsThePage()
{
    auto* unbound = new TestPage(300, QStringLiteral("Unbound"));
    // No screen has this number, so the move has no target.
    unbound->SetBindScreenNo(7);
    auto* untitled = new TestPage(301, QString());
    m_main->pages.insert(300, unbound);
    m_main->pages.insert(301, untitled);
    m_main->OnPageOpened(300);
    // The tab has a caption but the page's own title is empty. It is the page that decides, so
    // moving it is refused.
    m_main->GetTabWidget()->addCustomTab(untitled, QIcon(), QStringLiteral("x"));
    m_main->MovePage2Screen(m_main->GetPageIndex(unbound));
    QCOMPARE(PageMainWindow::GetWidgetAncestor(unbound), m_main);
    QVERIFY(!m_main->OnMoveTabPage(301, QPoint(10, 10)));
    QCOMPARE(PageMainWindow::GetWidgetAncestor(untitled), m_main);
    // No half-made window may stay behind in the ring after the two refusals.
    QCOMPARE(ringOf(m_main).size(), 1);
}

void tst_PageMainWindow::dragOutMakesAWindow()
{
    auto* page = new TestPage(300, QStringLiteral("Live"));
    m_main->pages.insert(300, page);
    m_main->OnPageOpened(300);
    AuxiliaryWindow* window = m_main->OnMoveTabPage(300, QPoint(100, 50));
    QVERIFY(window);
    // The offscreen screen is 800x600: the default 1366x768 is bounded by it
    // and, dropped at (100, 50), moved back onto it.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // With 800 x 600 available the window gets 800 x 600. At (100, 50) it would reach past the
    // right and bottom edges, so the only position that passes the next check is the corner of the
    // available area.
    QCOMPARE(window->size(), QSize(1366, 768).boundedTo(available.size()));
    QVERIFY(available.contains(window->geometry()));
    QCOMPARE(window->windowTitle(), m_main->windowTitle() + QStringLiteral(" -- Live"));
    QCOMPARE(PageMainWindow::GetWidgetAncestor(page), window);
    QVERIFY(!m_main->GetTabWidget()->GetPages().contains(page));
    QCOMPARE(window->GetTabWidget()->GetPages(), QList<QWidget*>{page});
    QVERIFY(window->GetTabBar()->isHidden()); // one page, no tab bar
}

void tst_PageMainWindow::dragOutOfAnAuxiliaryWindowMakesOneWindow()
{
    TestPage* live = nullptr;
    TestPage* wall = nullptr;
    // A QPointer turns null when its window is deleted, which gives the later check that the first
    // window still exists its meaning.
    QPointer<AuxiliaryWindow> first = liveAndWallInOneWindow(live, wall);
    QVERIFY(first);
    QCOMPARE(first->GetTabWidget()->count(), 2);

    // Tab 1 dragged out of the bar (the offscreen drag ends at once, outside
    // any window).
    ShownWindows shown;
    // Sends the tab bar's signal directly in place of a real mouse drag; 1 is the index of the
    // Wall tab.
    emit first->GetTabBar()->outOfArea(1);
    // The move runs at the drag's end, all of it at once.
    QTRY_VERIFY(PageMainWindow::GetWidgetAncestor(wall) != first.data());
    auto* second = qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(wall));
    QVERIFY(second);
    // The set must equal the one new window: a further window shown for a moment during the drag
    // would be in it too.
    QCOMPARE(shown.seen, QSet<QObject*>{second});
    QCOMPARE(second->GetTabWidget()->GetPages(), QList<QWidget*>{wall});
    QVERIFY(first);
    QCOMPARE(first->GetTabWidget()->GetPages(), QList<QWidget*>{live});
    // Main window, first window and second window.
    QCOMPARE(ringOf(m_main).size(), 3);
}

void tst_PageMainWindow::pageInAuxiliaryWindowIsRaised()
{
    auto* page = new TestPage(300, QStringLiteral("Live"));
    m_main->pages.insert(300, page);
    m_main->OnPageOpened(300);
    AuxiliaryWindow* window = m_main->OnMoveTabPage(300, QPoint(10, 10));
    // The page is already open elsewhere, so opening it again must neither fetch it back nor add a
    // tab here.
    m_main->OnPageOpened(300);
    QCOMPARE(PageMainWindow::GetWidgetAncestor(page), window);
    QCOMPARE(m_main->GetTabWidget()->count(), 0);
}

void tst_PageMainWindow::recallReturnsThePage()
{
    auto* page = new TestPage(1, QStringLiteral("Live"));
    // Page 1 opened as 5 needs code 10, and that is the only code this user holds.
    setUser({10});
    m_main->pages.insert(5, page);
    m_main->OnPageOpened(5);
    QPointer<AuxiliaryWindow> window = m_main->OnMoveTabPage(1, QPoint(10, 10));
    QVERIFY(!window); // page 1 is asked for by its own id only through 5
    // The same page is now listed under two ids, the case for which cleanup removes duplicates
    // before deleting.
    m_main->pages.insert(1, page);
    window = m_main->OnMoveTabPage(1, QPoint(10, 10));
    QVERIFY(window);
    // Set before the recall, so the page has to find its way back from this state as well.
    page->SetPreviewFullScreen(true);
    window->OnRecall();
    // The page object itself went back, keeping its sub id (code 10).
    QCOMPARE(PageMainWindow::GetWidgetAncestor(page), m_main);
    // Had the sub id fallen back to 1, code 1 would be needed, which the user does not hold.
    QCOMPARE(page->GetSubID(), 5);
    // The emptied window is deleted from the event loop and not within the recall, hence the wait.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(ringOf(m_main).size(), 1);

    // Refused by the main window, the page stays where it was.
    window = m_main->OnMoveTabPage(1, QPoint(10, 10));
    QVERIFY(window);
    // The rights change while the page is outside: it still has sub id 5, which needs code 10, and
    // the new user holds only 1.
    setUser({1});
    window->OnRecall();
    QCOMPARE(PageMainWindow::GetWidgetAncestor(page), window.data());
    // The window must not close either, as it would take the page off the screen.
    QVERIFY(window);
}

void tst_PageMainWindow::doubleClickInAnAuxiliaryWindowSendsThePageBack()
{
    TestPage* live = nullptr;
    TestPage* wall = nullptr;
    QPointer<AuxiliaryWindow> window = liveAndWallInOneWindow(live, wall);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    TabBar* bar = window->GetTabBar();
    QTRY_VERIFY(bar->isVisible()); // two tabs: the bar shows
    // Tab 1 is Wall. The click is aimed through the tab's rectangle, which is why the bar has to
    // be visible first.
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    // The page went back to the main window; the other stays.
    QCOMPARE(PageMainWindow::GetWidgetAncestor(wall), m_main);
    QVERIFY(m_main->GetTabWidget()->GetPages().contains(wall));
    // The page's link to its former window must be cleared, or it would point to a window that no
    // longer holds it.
    QCOMPARE(wall->GetAuxiliaryWindow(), nullptr);
    QVERIFY(window);
    QCOMPARE(window->GetTabWidget()->GetPages(), QList<QWidget*>{live});
}

void tst_PageMainWindow::onlyTabDraggedOutsideMovesItsWindow()
{
    auto* live = new TestPage(300, QStringLiteral("Live"));
    m_main->pages.insert(300, live);
    m_main->OnPageOpened(300);
    QPointer<AuxiliaryWindow> window = m_main->OnMoveTabPage(300, QPoint(10, 10));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The only tab dragged out and let go outside every window (the
    // offscreen drag ends at once, where the cursor is): its window goes
    // there with it; no window is made.
    QCursor::setPos(300, 200);
    ShownWindows shown;
    emit window->GetTabBar()->outOfArea(0);
    QTRY_COMPARE(window->pos(), QPoint(300, 200));
    QVERIFY(window->isVisible());
    QCOMPARE(PageMainWindow::GetWidgetAncestor(live), window.data());
    QCOMPARE(window->GetTabWidget()->GetPages(), QList<QWidget*>{live});
    // The window itself is in the set, although it was visible before the filter was installed:
    // the move shows it again. Nothing else may be in there.
    QCOMPARE(shown.seen, QSet<QObject*>{window.data()});
    QCOMPARE(ringOf(m_main).size(), 2);
}

void tst_PageMainWindow::ringSurvivesClosingInAnyOrder_data()
{
    QTest::addColumn<QList<int>>("order");
    // The numbers are indexes into the list of windows, in the order in which they are closed.
    QTest::newRow("first to last") << QList<int>{0, 1, 2};
    QTest::newRow("last to first") << QList<int>{2, 1, 0};
    QTest::newRow("middle first") << QList<int>{1, 0, 2};
}

void tst_PageMainWindow::ringSurvivesClosingInAnyOrder()
{
    QFETCH(QList<int>, order);
    QList<QPointer<AuxiliaryWindow>> windows;
    for (int i = 0; i < 3; ++i) {
        auto* page = new TestPage(300 + i, QStringLiteral("Page %1").arg(i));
        m_main->pages.insert(300 + i, page);
        m_main->OnPageOpened(300 + i);
        // Each page leaves the main window before the next is opened, so there are three auxiliary
        // windows with one page each.
        windows.append(m_main->OnMoveTabPage(300 + i, QPoint(10 * i, 10)));
        QVERIFY(windows.last());
    }
    QCOMPARE(ringOf(m_main).size(), 4);
    int open = 3;
    for (int i : order) {
        windows[i]->close();
        // The closed window deletes itself once events run. Its QPointer must be null before the
        // ring is walked.
        QTRY_VERIFY(windows[i].isNull());
        --open;
        const QList<PageMainWindow*> ring = ringOf(m_main);
        // For "middle first", closing window 1 leaves the main window, 0 and 2: open is 2 and the
        // ring has 3. After the last close the main window is alone in a ring of 1.
        QCOMPARE(ring.size(), open + 1);
        // Walking from each remaining window finds a link that skips one of them, which a walk
        // from the main window alone could miss.
        for (PageMainWindow* w : ring)
            QCOMPARE(ringOf(w).size(), open + 1);
        // The page is unparented, ready to be opened again by id.
        QVERIFY(!m_main->pages.value(300 + i)->parentWidget());
    }
    m_main->OnPageOpened(300);
    QCOMPARE(PageMainWindow::GetWidgetAncestor(m_main->pages.value(300)), m_main);
}

void tst_PageMainWindow::auxiliaryWindowKeepsTheRegistry()
{
    IVMSScreenManager* registry = PageMainWindow::GetScreenMgr();
    QVERIFY(registry);
    {
        // A window without pages, on the stack: its destructor runs at the closing brace, so the
        // registry is compared both during its life and after it.
        AuxiliaryWindow window;
        QVERIFY(window.IsAuxiliaryWindow());
        QCOMPARE(PageMainWindow::GetScreenMgr(), registry);
    }
    QCOMPARE(PageMainWindow::GetScreenMgr(), registry);
    QVERIFY(!m_main->IsAuxiliaryWindow());
}

void tst_PageMainWindow::auxiliaryWindowRestoresAfterShow()
{
    auto* page = new TestPage(300, QStringLiteral("Live"));
    m_main->pages.insert(300, page);
    m_main->OnPageOpened(300);
    AuxiliaryWindow* window = m_main->OnMoveTabPage(300, QPoint(10, 10));
    QVERIFY(window);
    auto* maximise = window->GetBtnMaximize();
    // The 25 ms restore timer after the show sets the restore glyph.
    QTRY_COMPARE(maximise->text(), QString(QChar(0xF2D0)));
}

BRENNIX_TEST_MAIN_WITH(TestApplication, tst_PageMainWindow)
#include "tst_pagemainwindow.moc"
