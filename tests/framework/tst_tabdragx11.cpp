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

#include <QDrag>
#include <QProcess>
#include <QStandardPaths>


using namespace DURID;
using namespace MainWindowFixtures;

namespace {

void pointer(const QStringList& arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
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
    }

    void dragOutMakesAWindow()
    {
        auto* app = TestApplication::instance();
        app->user = IVMSDataUSR::CreateObject();
        TestMainWindow main;
        app->main = &main;
        TestPage home(0, QStringLiteral("Home")), live(300, QStringLiteral("Live"));
        main.pages.insert(300, &live);
        main.GetTabBar()->SetFixMainTab(true);
        main.GetTabWidget()->insertCustomTab(0, &home, QIcon(), QStringLiteral("Home"), true);
        main.setGeometry(0, 0, 1100, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.OnPageOpened(300);
        QCOMPARE(main.GetPageIndex(&live), 1);
        QTest::qWait(200);

        TabBar* bar = main.GetTabBar();
        const QPoint start = bar->mapToGlobal(bar->tabRect(1).center());
        pointer({"mousemove", QString::number(start.x()), QString::number(start.y())});
        QTest::qWait(100);
        pointer({"mousedown", "1"});
        QTest::qWait(100);
        // Once the drag runs (its QDrag is a child of the tab widget), the
        // pointer goes elsewhere on the desktop and lets go.
        TabWidget* tabs = main.GetTabWidget();
        QTimer release;
        release.setInterval(50);
        connect(&release, &QTimer::timeout, &release, [&release, tabs]() {
            if (!tabs->findChild<QDrag*>())
                return;
            release.stop();
            pointer({"mousemove", "700", "600"});
            QTest::qWait(100);
            pointer({"mousemove", "710", "610"});
            QTest::qWait(100);
            pointer({"mouseup", "1"});
        });
        release.start();
        // Out of the bar, downwards, in steps as a hand would.
        for (int dy = 10; dy <= 120; dy += 10) {
            pointer({"mousemove", QString::number(start.x()), QString::number(start.y() + dy)});
            QTest::qWait(30);
        }

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(&live)), 8000);
        auto* window = qobject_cast<AuxiliaryWindow*>(PageMainWindow::GetWidgetAncestor(&live));
        QVERIFY(!main.GetTabWidget()->GetPages().contains(&live));
        QCOMPARE(window->GetTabWidget()->GetPages(), QList<QWidget*>{&live});
        QCOMPARE(live.GetAuxiliaryWindow(), window);
        delete window;
        main.GetTabWidget()->RemoveAll();
        app->main = nullptr;
        app->user->Release();
        app->user = nullptr;
    }
};

BRENNIX_TEST_MAIN_X11_WITH(TestApplication, tst_TabDragX11)
#include "tst_tabdragx11.moc"
