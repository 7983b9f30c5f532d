// A real drag of a tab out of the main window's bar, on a real X server:
// the test starts its own Xvfb and drives the pointer with XTest (xdotool),
// so the drag runs through the window system's own drag loop.
#include "support/BrennixTest.h"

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

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DURID;
using namespace MainWindowFixtures;

namespace {

// An X server of the test's own, gone with the test.
class Xvfb
{
public:
    bool start()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (m_pid < 0)
            return false;
        pollfd waitFor{fds[0], POLLIN, 0};
        char buffer[16] = {};
        const bool ready = ::poll(&waitFor, 1, 10000) == 1 && ::read(fds[0], buffer, sizeof(buffer) - 1) > 0;
        ::close(fds[0]);
        if (!ready)
            return false;
        m_display = QByteArray(":") + QByteArray(buffer).trimmed();
        return true;
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};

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

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (BrennixTest::stage(argc, argv, &exitCode))
        return exitCode;
    Xvfb server;
    if (server.start()) {
        ::setenv("DISPLAY", server.display().constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    TestApplication app(argc, argv);
    tst_TabDragX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabdragx11.moc"
