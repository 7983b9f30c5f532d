// A real drag of a tab out of the main window's bar, on a real X server:
// the test starts its own Xvfb and drives the pointer with XTest (xdotool),
// so the drag runs through the window system's own drag loop.
#include "support/BrennixTest.h"
#include "support/XServer.h"

#include "MainWindowFixtures.h"

#include "framework/AuxiliaryWindow.h"
#include "framework/PageBase.h"
#include "framework/PageMainWindow.h"
#include "framework/TabBar.h"
#include "framework/TabWidget.h"
#include "sdk/dodazid/IVMSDataUSR.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

#include <functional>


using namespace DURID;
using namespace MainWindowFixtures;

namespace {

// The X server's pointer, driven with XTest as a hand drives it. Each step
// returns once the server has the pointer there, or Qt has seen the button.
bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool pointerTo(const QPoint& at)
{
    return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())})
        && QTest::qWaitFor([at]() { return QCursor::pos() == at; }, 30000);
}

bool pressLeft()
{
    return xdotool({"mousedown", "1"})
        && QTest::qWaitFor([]() { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 30000);
}

bool releaseLeft()
{
    return xdotool({"mouseup", "1"})
        && QTest::qWaitFor([]() { return !QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 30000);
}

// Runs action once, inside the drag's own loop, as soon as the drag that
// tabs started runs (its QDrag is a child of the tab widget).
void whileDragging(TabWidget* tabs, std::function<void()> action)
{
    auto* poll = new QTimer(tabs);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tabs, action]() {
        if (!tabs->findChild<QDrag*>())
            return;
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start();
}

// Presses on the tab, pulls it out of the bar downwards and, once the drag
// runs, lets go at dropAt (after duringDrag, inside the drag).
bool dragTabOut(TabBar* bar, int tab, const QPoint& dropAt, std::function<void()> duringDrag = {})
{
    const QPoint start = bar->mapToGlobal(bar->tabRect(tab).center());
    if (!pointerTo(start) || !pressLeft())
        return false;
    QSignalSpy out(bar, &TabBar::outOfArea);
    bool released = false;
    whileDragging(qobject_cast<TabWidget*>(bar->parentWidget()), [&]() {
        if (duringDrag)
            duringDrag();
        released = pointerTo(dropAt) && pointerTo(dropAt + QPoint(10, 10)) && releaseLeft();
    });
    // Out of the bar with the button held: the drag starts 12 ms later and
    // runs its own loop until the button is let go.
    if (!pointerTo(start + QPoint(0, bar->height() + 60)))
        return false;
    return QTest::qWaitFor([&]() { return released; }, 30000) && out.count() == 1;
}

} // namespace

class tst_TabDragX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (Xvfb)");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs xdotool");
        auto* app = TestApplication::instance();
        app->user = IVMSDataUSR::CreateObject();
    }

    void cleanupTestCase()
    {
        auto* app = TestApplication::instance();
        if (app->user)
            app->user->Release();
        app->user = nullptr;
    }

    void init()
    {
        m_main = new TestMainWindow;
        TestApplication::instance()->main = m_main;
        m_main->setGeometry(0, 0, 1100, 800);
    }

    void cleanup()
    {
        deleteAuxiliaryWindows();
        m_main->GetTabWidget()->RemoveAll();
        delete m_main;
        m_main = nullptr;
        TestApplication::instance()->main = nullptr;
    }

    void dragOutMakesAWindow()
    {
        TestPage home(0, QStringLiteral("Home")), live(300, QStringLiteral("Live"));
        m_main->pages.insert(300, &live);
        m_main->GetTabBar()->SetFixMainTab(true);
        m_main->GetTabWidget()->insertCustomTab(0, &home, QIcon(), QStringLiteral("Home"), true);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_main->OnPageOpened(300);
        QCOMPARE(m_main->GetPageIndex(&live), 1);

        QVERIFY(dragTabOut(m_main->GetTabBar(), 1, QPoint(700, 600)));
        QTRY_VERIFY(qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(&live)));
        auto* window = qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(&live));
        QVERIFY(!m_main->GetTabWidget()->GetPages().contains(&live));
        QCOMPARE(window->GetTabWidget()->GetPages(), QList<QWidget*>{&live});
        QCOMPARE(live.GetAuxiliaryWindow(), window);
        deleteAuxiliaryWindows();
        m_main->GetTabWidget()->RemoveAll();
    }

    void forgedDropsAreRefusedWhileADragRuns()
    {
        TestPage home(0, QStringLiteral("Home")), live(300, QStringLiteral("Live")), wall(301, QStringLiteral("Wall"));
        m_main->pages.insert(300, &live);
        m_main->pages.insert(301, &wall);
        m_main->GetTabBar()->SetFixMainTab(true);
        m_main->GetTabWidget()->insertCustomTab(0, &home, QIcon(), QStringLiteral("Home"), true);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        m_main->OnPageOpened(300);
        m_main->OnPageOpened(301);
        // A second bar that takes dropped pages, in a window of its own.
        QWidget other;
        other.setGeometry(0, 850, 600, 120);
        auto* target = new TabWidget(&other);
        target->setGeometry(0, 0, 600, 120);
        TestPage elsewhere(400, QStringLiteral("Elsewhere"));
        target->addCustomTab(&elsewhere, QIcon(), elsewhere.title());
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        // While "Live" is being dragged: drops that name some other address
        // come from no drag of this process's bars, whatever their source.
        QList<bool> accepted;
        QList<int> counts;
        const auto forge = [&](const QByteArray& address) {
            QMimeData data;
            data.setData(QStringLiteral("the dragpage address"), address);
            const QPoint overBar(20, target->GetTabBar()->height() / 2);
            QDragEnterEvent enter(overBar, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDragMoveEvent move(overBar, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &move);
            QDropEvent drop(overBar, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            accepted << drop.isAccepted();
            counts << target->count();
        };
        QVERIFY(dragTabOut(m_main->GetTabBar(), m_main->GetPageIndex(&live), QPoint(900, 500), [&]() {
            forge(QByteArray::number(quintptr(0xdeadbeef)));
            forge(QByteArray::number(quintptr(&wall)));
            forge(QByteArray("not a number"));
        }));
        QCOMPARE(accepted, (QList<bool>{false, false, false}));
        QCOMPARE(counts, (QList<int>{1, 1, 1}));
        QCOMPARE(target->GetPages(), QList<QWidget*>{&elsewhere});
        QCOMPARE(PageMainWindow::GetWidgetAncestor(&wall), m_main);
        // The real drop went where the hand let go.
        QTRY_VERIFY(qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(&live)));
        target->RemoveAll();
        deleteAuxiliaryWindows();
        m_main->GetTabWidget()->RemoveAll();
    }

    void onlyTabFollowsTheDragOutside()
    {
        // A window of one tab: the window goes with the drag and lands where
        // the hand lets go, outside every window.
        TestPage live(300, QStringLiteral("Live"));
        m_main->pages.insert(300, &live);
        m_main->GetTabWidget()->addCustomTab(&live, QIcon(), live.title());
        m_main->setGeometry(0, 0, 500, 400);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        bool hiddenMeanwhile = false;
        QVERIFY(dragTabOut(m_main->GetTabBar(), 0, QPoint(640, 520), [&]() { hiddenMeanwhile = !m_main->isVisible(); }));
        QVERIFY(hiddenMeanwhile);
        QTRY_VERIFY(m_main->isVisible());
        QTRY_COMPARE(m_main->pos(), QPoint(650, 530));
        QCOMPARE(PageMainWindow::GetWidgetAncestor(&live), m_main);
        QCOMPARE(m_main->GetTabWidget()->GetPages(), QList<QWidget*>{&live});
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<AuxiliaryWindow*>(window));
        m_main->GetTabWidget()->RemoveAll();
    }

private:
    TestMainWindow* m_main = nullptr;
};

BRENNIX_TEST_MAIN_X11_WITH(TestApplication, tst_TabDragX11)
#include "tst_tabdragx11.moc"
