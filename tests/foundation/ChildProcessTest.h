// Tests that need a second process run this test binary again with an
// environment variable set; main() then acts as that child instead of running
// the tests. The child inherits the staged folders, so it does not stage again.
#pragma once

#include "support/BrennixTest.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace ChildProcessTest {

struct Result
{
    QProcess::ExitStatus status;
    // The exit code, or the signal that ended a crashed child.
    int code;
    QByteArray output;
    QByteArray errors;
};

// Runs program (this binary or a copy) with variable=mode and the extra
// environment, in folder when given, and waits up to 30 s.
inline Result run(const QString& program, const char* variable, const QString& mode,
    const QString& folder = QString(), const QProcessEnvironment& extra = QProcessEnvironment())
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    environment.insert(QString::fromLatin1(variable), mode);
    child.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        child.setWorkingDirectory(folder);
    child.start(program, QStringList());
    if (!child.waitForFinished(30000))
        child.kill();
    return {child.exitStatus(), child.exitCode(), child.readAllStandardOutput(), child.readAllStandardError()};
}

} // namespace ChildProcessTest

// main() that runs childMain(mode) under a QCoreApplication when variable is
// set, and the test class under an AppClass otherwise.
#define BRENNIX_TEST_MAIN_WITH_CHILD_APP(AppClass, variable, childMain, TestClass)            \
    int main(int argc, char** argv)                                                            \
    {                                                                                          \
        const QByteArray mode = qgetenv(variable);                                             \
        if (!mode.isEmpty()) {                                                                 \
            QCoreApplication app(argc, argv);                                                  \
            return childMain(mode);                                                            \
        }                                                                                      \
        int exitCode = 0;                                                                      \
        if (BrennixTest::stage(argc, argv, &exitCode))                                         \
            return exitCode;                                                                   \
        AppClass app(argc, argv);                                                              \
        TestClass test;                                                                        \
        return QTest::qExec(&test, argc, argv);                                                \
    }

#define BRENNIX_TEST_MAIN_WITH_CHILD(variable, childMain, TestClass)                          \
    BRENNIX_TEST_MAIN_WITH_CHILD_APP(QCoreApplication, variable, childMain, TestClass)
