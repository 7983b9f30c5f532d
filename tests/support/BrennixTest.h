// Test support: every test binary runs in its own temporary application
// folder (a copy of the binary beside the bundle and catalogues) and working
// folder (with the style sheets), with HOME and the XDG folders inside the
// same temporary tree, so nothing touches the source tree or the user's home.
//
//   BRENNIX_TEST_MAIN(tst_Foo)          a DURID::Applicatioin
//   BRENNIX_TEST_MAIN_QAPP(tst_Foo)     a plain QApplication
//   BRENNIX_TEST_MAIN_CORE(tst_Foo)     a QCoreApplication
//   BRENNIX_TEST_MAIN_DRAG(tst_Foo)     a QApplication that runs real drags
//
// Set BRENNIX_TEST_KEEP=1 to keep the temporary tree for a look afterwards.
#pragma once

#include "foundation/Applicatioin.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtTest>

#include <functional>

class QWidget;

namespace BrennixTest {

// Copies the binary into a fresh temporary tree and runs it there; returns
// true in the original process, with the child's exit code in *exitCode.
bool stage(int argc, char** argv, int* exitCode);

QString applicationFolder();
QString workingFolder();
// The tests' own data files in the source tree (read only).
QString dataFolder();
// Fixtures made at build time: "testbundle.rcc" (distinctly coloured
// sections) and "Languages/<name>.qm" from tests/data/<name>.ts.
QString fixtureFolder();

// Writes a file (folders created); false on failure.
bool writeFile(const QString& path, const QByteArray& content);

// Saves a picture of the widget as <artifacts>/<name>.png and returns the
// path, empty on failure.
QString grabToPng(QWidget* widget, const QString& name);

// What a user sees in a picture of a widget (a grab). The area of part is
// taken in widget's picture; part null means the whole widget.
QRect areaOf(QWidget* widget, QWidget* part);
// The colour most of the area is painted in.
QColor groundColour(const QImage& picture, const QRect& area);
// Something is drawn over the ground of the area (text, an icon): a few
// pixels stand out from its ground colour.
bool drawsIn(const QImage& picture, const QRect& area);
// A dark ground, as the library's default skin paints its windows.
bool isDark(const QColor& colour);

// Turns the event loop until a timer started now for ms has fired: every
// timer that was due earlier has fired by then, in its order.
bool runEventsPast(int ms);
// Lets the window system answer what was asked of it so far (activation,
// focus) and delivers what it sent: a round trip to it, then the events.
void settleWindowSystem();

// Calls action with the first visible top-level widget whose object name is
// objectName once it appears (polled, so it also fires inside a modal loop);
// gives up silently after timeoutMs.
void whenShown(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Closes the modal box of that object name as soon as it shows, with done(result)
// for a dialog, close() otherwise.
void closeWhenShown(const QString& objectName, int result = 0, int timeoutMs = 5000);

} // namespace BrennixTest

// platform (a QT_QPA_PLATFORM value) replaces the run's platform, or null.
#define BRENNIX_TEST_MAIN_ON(platform, AppClass, TestClass)                                   \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        int exitCode = 0;                                                                      \
        if (BrennixTest::stage(argc, argv, &exitCode))                                         \
            return exitCode;                                                                   \
        if (const char* chosen = platform)                                                     \
            qputenv("QT_QPA_PLATFORM", chosen);                                                \
        AppClass app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
        TestClass test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                \
    }

#define BRENNIX_TEST_MAIN_WITH(AppClass, TestClass) BRENNIX_TEST_MAIN_ON(nullptr, AppClass, TestClass)

#define BRENNIX_TEST_MAIN(TestClass) BRENNIX_TEST_MAIN_WITH(DURID::Applicatioin, TestClass)
#define BRENNIX_TEST_MAIN_QAPP(TestClass) BRENNIX_TEST_MAIN_WITH(QApplication, TestClass)
#define BRENNIX_TEST_MAIN_CORE(TestClass) BRENNIX_TEST_MAIN_WITH(QCoreApplication, TestClass)
// A QApplication on the minimal platform, where a QDrag runs a real drag loop
// inside the process (on offscreen every drag ends at once): tests send the
// pointer's moves and release while it runs, and drops carry their source.
#define BRENNIX_TEST_MAIN_DRAG(TestClass) BRENNIX_TEST_MAIN_ON("minimal:enable_fonts", QApplication, TestClass)
