// An X server of the test's own: Xvfb started with -displayfd, so it takes a
// free display number itself (several test runs share the machine), and gone
// with the test. Tests of what only a real window system does (focus, drags
// through the window system's drag loop) run under it.
#pragma once

#include "support/BrennixTest.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace BrennixTest {

class XServer
{
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts Xvfb and returns once it accepts connections; false with the
    // reason in *why when it cannot be started.
    bool start(QString* why);
    // ":<number>"; empty before start.
    QByteArray display() const;

private:
    bool startOnce(QString* why);
    void stop();

    pid_t m_pid = -1;
    QByteArray m_display;
};

// Points this process at a fresh X server of its own (DISPLAY, the xcb
// platform) before the application object is made. Without one the tests
// run offscreen and skip what needs a window system, unless the environment
// says BRENNIX_REQUIRE_XVFB=1 (as the test command does): then it reports
// why and returns false.
bool useOwnXServer(XServer& server);

} // namespace BrennixTest

// main() of a test that needs a real window system: staged like every test,
// then run under its own X server.
#define BRENNIX_TEST_MAIN_X11_WITH(AppClass, TestClass)                                        \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        int exitCode = 0;                                                                      \
        if (BrennixTest::stage(argc, argv, &exitCode))                                         \
            return exitCode;                                                                   \
        BrennixTest::XServer server;                                                           \
        if (!BrennixTest::useOwnXServer(server))                                               \
            return 1;                                                                          \
        AppClass app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
        TestClass test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                \
    }

#define BRENNIX_TEST_MAIN_X11(TestClass) BRENNIX_TEST_MAIN_X11_WITH(DURID::Applicatioin, TestClass)
