// The demo client: a program built the way a real client is. It logs in
// through the library's login dialog to the demo site, then runs the main
// window with a handful of pages.
//
//   democlient [--screenshot FILE] [--page ID] [--frameless-screenshot FILE]
//              [--large-site] [--generated-rows N]
//
// --screenshot draws the first window once, saves it as FILE and exits, so a
// machine without a display can check it: without DISPLAY or WAYLAND_DISPLAY
// it runs on the offscreen platform. With
// BRENNIX_DEMO_USER and BRENNIX_DEMO_PASSWORD set in the environment the
// demo logs in with them instead of asking, and the picture shows the main
// window. --frameless-screenshot saves the whole screen with a frameless
// window and its dialog over the dimmed window (under Xvfb with xcb).
// --large-site serves a generated site of 100,000 channels in 2,000 groups.
#include "DemoApplication.h"
#include "DemoChannelsPage.h"
#include "DemoDevicesPage.h"
#include "DemoMainWindow.h"
#include "DemoMailPage.h"
#include "DemoPages.h"
#include "DemoServicesPage.h"
#include "DemoSession.h"
#include "FramelessDemo.h"

#include "dialogs/CLoginDlg.h"
#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"

#include <QCommandLineParser>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// The demo site answers here; offered in the server list on a first run.
const char kDemoServer[] = "127.0.0.1:9000";

void offerDemoServer()
{
    if (VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList().isEmpty())
        VADEvuzore::SetAppSetting(QStringLiteral("server/address"), QStringList{QLatin1String(kDemoServer)});
}

bool hasArgument(int argc, char** argv, const char* name)
{
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // "--name", "-name", "--name=value" and "-name=value", as the parser reads them.
        argument += argument[0] == '-' && argument[1] == '-' ? 2 : argument[0] == '-' ? 1 : 0;
        if (argument != argv[i] && std::strncmp(argument, name, length) == 0
            && (argument[length] == '\0' || argument[length] == '='))
            return true;
    }
    return false;
}

// Qt aborts when it cannot reach a display. A picture needs none: without a
// display it is drawn on the offscreen platform; anything else stops here
// with one line saying why.
bool choosePlatform(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || hasArgument(argc, argv, "platform")
        || !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    if (hasArgument(argc, argv, "screenshot") || hasArgument(argc, argv, "frameless-screenshot")
        || hasArgument(argc, argv, "help") || hasArgument(argc, argv, "h")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    std::fprintf(stderr, "democlient: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                         "run it on a desktop, or give --screenshot FILE for a picture\n");
    return false;
}

void saveLater(QWidget* window, const QString& file, int delayMs)
{
    QPointer<QWidget> target(window);
    QTimer::singleShot(delayMs, qApp, [target, file]() {
        const bool saved = target && target->grab().save(file);
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (!choosePlatform(argc, argv))
        return 1;
    DemoApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("democlient"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a picture of the first window and exit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    QCommandLineOption framelessShot(QStringLiteral("frameless-screenshot"),
                                     QStringLiteral("Save a picture of the screen with the frameless window "
                                                    "and its dialog, and exit."),
                                     QStringLiteral("file"));
    parser.addOption(framelessShot);
    QCommandLineOption openPage(QStringLiteral("page"),
                                QStringLiteral("Open the page of this id at start (also for --screenshot)."),
                                QStringLiteral("id"));
    parser.addOption(openPage);
    QCommandLineOption largeSite(QStringLiteral("large-site"),
                                 QStringLiteral("Serve a site of 100,000 channels in 2,000 groups."));
    parser.addOption(largeSite);
    QCommandLineOption generatedRows(QStringLiteral("generated-rows"),
                                     QStringLiteral("Fill the devices page with this many generated rows."),
                                     QStringLiteral("count"));
    parser.addOption(generatedRows);
    QCommandLineOption smtpServer(QStringLiteral("smtp-test-server"),
                                  QStringLiteral("The mail page's loopback SMTP server (tools/demo.sh)."),
                                  QStringLiteral("host:port"));
    parser.addOption(smtpServer);
    QCommandLineOption updateFolder(QStringLiteral("upgrade-test-server"),
                                    QStringLiteral("The upgrade's loopback update folder (tools/demo.sh)."),
                                    QStringLiteral("url"));
    parser.addOption(updateFolder);
    parser.process(app);
    DemoDevicesPage::SetGeneratedRows(parser.value(generatedRows).toInt());
    DemoMailPage::setTestServer(parser.value(smtpServer));
    DemoServicesPage::setUpdateFolder(parser.value(updateFolder));

    // A client runs with its application folder as working folder.
    QDir::setCurrent(VADEvuzore::GetModuleFileInformations());
    VADEvuzore::initSkin();
    VADEvuzore::initLanguage();
    ZyCConfiguration::GetZyCConfig(); // the demo's settings: PageConfig.ini
    offerDemoServer();
    if (parser.isSet(largeSite) && !DemoChannelsPage::UseLargeSite())
        return 1;

    if (parser.isSet(framelessShot))
        return saveFramelessScreenshot(parser.value(framelessShot));

    const QString shot = parser.value(screenshot);
    if (!shot.isEmpty() && !DemoSession::hasEnvironmentLogin()) {
        CLoginDlg login;
        saveLater(&login, shot, 500);
        login.show();
        login.activateWindow();
        return app.exec();
    }

    DemoSession session(&app);
    const int firstPage = parser.isSet(openPage) ? parser.value(openPage).toInt() : 0;
    session.setFirstPage(firstPage ? firstPage : shot.isEmpty() ? 0 : int(DemoVideo));
    QObject::connect(&session, &DemoSession::ended, &app, &QCoreApplication::quit);
    // A picture is never held up by a dialog waiting for someone.
    if (!session.start(shot.isEmpty()))
        return shot.isEmpty() ? 0 : 1;
    if (!shot.isEmpty())
        saveLater(session.mainWindow(), shot, 1500);
    return app.exec();
}
