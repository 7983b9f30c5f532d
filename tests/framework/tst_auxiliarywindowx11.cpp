// Detached pages' windows on a plain X server, where no window manager moves
// a window back: each lands wholly on the screen, its close button included,
// and is never larger than the screen.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "MainWindowFixtures.h"

#include "framework/IVMSScreenManager.h"
#include "framework/TabWidget.h"
#include "framework/VMSScreen.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QPushButton>
#include <QScreen>

using namespace MainWindowFixtures;
using DURID::AuxiliaryWindow;
using DURID::PageMainWindow;

// Each case starts with a main window at the screen's origin holding one page, moves that page out
// into an auxiliary window, and checks where that window landed. The main window and the user are
// reached through the TestApplication object, so init() sets them there and cleanup() takes them
// back.
class tst_AuxiliaryWindowX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void droppedPageStaysOnTheScreen_data();
    void droppedPageStaysOnTheScreen();
    void pageLargerThanItsScreenFillsIt();

private:
    // Everything a user needs of the window is on the screen.
    void checkOnScreen(AuxiliaryWindow* window);

    TestMainWindow* m_main = nullptr;
    TestPage* m_page = nullptr;
};

void tst_AuxiliaryWindowX11::initTestCase()
{
    // A skip in initTestCase() skips the test functions too, so nothing here runs on another
    // platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (Xvfb)");
}

void tst_AuxiliaryWindowX11::init()
{
    m_main = new TestMainWindow;
    TestApplication::instance()->main = m_main;
    TestApplication::instance()->user = IVMSDataUSR::CreateObject();
    m_page = new TestPage(300, QStringLiteral("Live"));
    // The number 300 is how the cases name the page afterwards: OnMoveTabPage() is called with it.
    m_main->pages.insert(300, m_page);
    m_main->setGeometry(0, 0, 1024, 768);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    m_main->GetTabWidget()->addCustomTab(m_page, QIcon(), QStringLiteral("Live"));
}

void tst_AuxiliaryWindowX11::cleanup()
{
    // The order matters. The auxiliary windows go first, then the page is taken from its parent,
    // because the main window would otherwise delete it as a child and the explicit delete would
    // be a second one.
    deleteAuxiliaryWindows();
    m_page->setParent(nullptr);
    delete m_main;
    delete m_page;
    TestApplication::instance()->main = nullptr;
    TestApplication::instance()->user->Release();
    TestApplication::instance()->user = nullptr;
}

// A failing check here returns from this helper only; the failure is recorded, but the calling
// case carries on with its next line.
void tst_AuxiliaryWindowX11::checkOnScreen(AuxiliaryWindow* window)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame is included, so a title bar beyond the edge fails as well. The message gives the
    // window's position and size.
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(window->x()).arg(window->y()).arg(window->width()).arg(window->height())));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("btnClose"));
    QVERIFY(close && close->isVisible());
    QVERIFY(screen.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
}

void tst_AuxiliaryWindowX11::droppedPageStaysOnTheScreen_data()
{
    // The test's screen is 1280 x 1024, and no window is made smaller than
    // the smallest screen (at most 1440 x 900): 1280 x 900 here.
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("fits where dropped") << QPoint(0, 60) << QPoint(0, 60);
    // Worked for a window of 1280x900 on 1280x1024: at (600, 300) it would reach down to 1200, so
    // y moves back to 1024 - 900 = 124, and as it is as wide as the screen x can only be 0. The
    // row above needs no move, since 60 + 900 = 960 still fits.
    QTest::newRow("dropped mid-screen") << QPoint(600, 300) << QPoint(0, 124);
    QTest::newRow("dropped in the bottom-right corner") << QPoint(1270, 1015) << QPoint(0, 124);
}

void tst_AuxiliaryWindowX11::droppedPageStaysOnTheScreen()
{
    QFETCH(QPoint, drop);
    QFETCH(QPoint, placed);
    AuxiliaryWindow* window = m_main->OnMoveTabPage(300, drop);
    QVERIFY(window);
    checkOnScreen(window);
    // The window just made has the keyboard, with no window manager to give it.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->pos(), placed);
    QCOMPARE(window->size(), QSize(1280, 900));
}

void tst_AuxiliaryWindowX11::pageLargerThanItsScreenFillsIt()
{
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    std::vector<VMSScreen> screens(1);
    screens[0].id = QStringLiteral("A-a-1");
    screens[0].geometry = geometry;
    // The list is captured by value, so the source does not depend on the local vector. It is read
    // by LoadScreens(), which has to follow each change of source.
    PageMainWindow::GetScreenMgr()->SetScreenSource([screens]() { return screens; });
    PageMainWindow::GetScreenMgr()->LoadScreens();
    m_page->SetBindScreenNo(1);
    // Larger than the 1280x1024 screen in both directions, so the window can't keep the page's
    // size.
    m_page->resize(2000, 1200);
    m_main->MovePage2Screen(m_main->GetPageIndex(m_page));
    // The source is taken back before the first check, since a failing QVERIFY returns at once and
    // would leave the made-up screen to later cases.
    PageMainWindow::GetScreenMgr()->SetScreenSource({});
    PageMainWindow::GetScreenMgr()->LoadScreens();

    // Searched from the page upwards. Had the page stayed in the main window, the cast would give
    // null.
    auto* window = qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(m_page));
    QVERIFY(window);
    checkOnScreen(window);
    QCOMPARE(window->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

BRENNIX_TEST_MAIN_X11_WITH(TestApplication, tst_AuxiliaryWindowX11)
#include "tst_auxiliarywindowx11.moc"
