// The demo client: a program built the way a real client is. It logs in
// through the library's login dialog to the demo site, then runs the main
// window with a handful of pages.
//
//   democlient [--screenshot FILE] [--page ID] [--frameless-screenshot FILE]
//              [--large-site] [--generated-rows N]
//
// --screenshot draws the first window once, saves it as FILE and exits, so a
// machine without a display can check it (QT_QPA_PLATFORM=offscreen). With
// BRENNIX_DEMO_USER and BRENNIX_DEMO_PASSWORD set in the environment the
// demo logs in with them instead of asking, and the picture shows the main
// window. --frameless-screenshot saves the whole screen with a frameless
// window and its dialog over the dimmed window (under Xvfb with xcb).
// --large-site serves a generated site of 100,000 channels in 2,000 groups.
#include "DemoApplication.h"
#include "DemoChannelsPage.h"
#include "DemoDevicesPage.h"
#include "DemoMainWindow.h"
#include "DemoPages.h"
#include "FramelessDemo.h"

#include "dialogs/CLoginDlg.h"
#include "foundation/VADEvuzore.h"
#include "foundation/ZyCConfiguration.h"
#include "sdk/varevover/VaREvover.h"

#include <QCommandLineParser>
#include <QDir>
#include <QPointer>
#include <QTimer>

namespace {

// The demo site answers here; offered in the server list on a first run.
const char kDemoServer[] = "127.0.0.1:9000";

void offerDemoServer()
{
    if (VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList().isEmpty())
        VADEvuzore::SetAppSetting(QStringLiteral("server/address"), QStringList{QLatin1String(kDemoServer)});
}

// A login without the dialog, from the environment (never the command line,
// where every user of the machine could read the password).
bool loginFromEnvironment(DemoApplication& app)
{
    const QByteArray user = qgetenv("BRENNIX_DEMO_USER");
    const QByteArray password = qgetenv("BRENNIX_DEMO_PASSWORD");
    if (user.isEmpty() || password.isEmpty())
        return false;
    void* server = nullptr;
    const QByteArray url = QByteArray("http://") + kDemoServer + "/longpolling";
    if (ZyCCreateServer(&server, url.constData(), user.constData(), password.constData(), 0) != 0)
        return false;
    ZyCEnableLongSession(server, 1);
    QString name = QString::fromUtf8(user);
    app.SetUsername(name);
    app.SetServer(server);
    return true;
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
    parser.process(app);
    DemoDevicesPage::SetGeneratedRows(parser.value(generatedRows).toInt());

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
    if (!loginFromEnvironment(app)) {
        CLoginDlg login;
        if (!shot.isEmpty()) {
            saveLater(&login, shot, 500);
            login.show();
            return app.exec();
        }
        if (!login.AutoLogin() && login.exec() != 1)
            return 0;
    }

    DemoMainWindow window;
    app.SetMainWindow(&window);
    window.SetAccount(app.GetLoginUser());
    window.show();
    const int firstPage = parser.isSet(openPage) ? parser.value(openPage).toInt() : 0;
    if (firstPage)
        window.OnPageOpened(firstPage);
    if (!shot.isEmpty()) {
        if (!firstPage)
            window.OnPageOpened(DemoVideo);
        saveLater(&window, shot, 1500);
    }
    const int result = app.exec();
    app.SetMainWindow(nullptr);
    return result;
}
