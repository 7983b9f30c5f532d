// The main of the widget benchmarks: a QApplication on the offscreen
// platform (unless another is asked for), log lines dropped, and the
// offscreen platform's note on size hints kept out of the figures.
#pragma once

#include "sdk/dodazid/VMSDebug.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace BenchMain {

inline QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// The offscreen platform's note on size hints, once per grid layout.
inline void dropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("does not support propagateSizeHints")) && previousHandler())
        previousHandler()(type, context, text);
}

inline int run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler() = qInstallMessageHandler(dropSizeHintNotes);
    QApplication app(argc, argv);
    VMSDBG_SetSink([](int, int, const char*, const char*) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace BenchMain
