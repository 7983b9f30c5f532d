// The demo client: a program built the way a real client is, on the library's
// application object, skin, style sheets, font and language set-up.
//
//   democlient [--screenshot FILE] [--frameless-screenshot FILE]
//
// With --screenshot it draws its window once, saves it as FILE and exits,
// so a machine without a display can check it (QT_QPA_PLATFORM=offscreen).
// --frameless-screenshot saves the whole screen with the frameless window and
// its dialog over the dimmed window (run it under Xvfb with the xcb platform).
#include "DemoApplication.h"
#include "DemoWindow.h"
#include "FramelessDemo.h"

#include "foundation/VADEvuzore.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

int main(int argc, char** argv)
{
    DemoApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("democlient"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a picture of the window and exit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    QCommandLineOption framelessShot(QStringLiteral("frameless-screenshot"),
                                     QStringLiteral("Save a picture of the screen with the frameless window "
                                                    "and its dialog, and exit."),
                                     QStringLiteral("file"));
    parser.addOption(framelessShot);
    parser.process(app);

    // A client runs with its application folder as working folder.
    QDir::setCurrent(VADEvuzore::GetModuleFileInformations());
    VADEvuzore::initSkin();
    VADEvuzore::initLanguage();

    if (parser.isSet(framelessShot))
        return saveFramelessScreenshot(parser.value(framelessShot));

    DemoWindow window;
    window.show();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(300, &window, [&window, file]() {
            const bool saved = window.grab().save(file);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
