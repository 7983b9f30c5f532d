// Collects the record library's log lines ("origin: text") while it lives,
// so a test can read what the mail code logged.
#pragma once

#include "sdk/dodazid/VMSDebug.h"

#include <QString>
#include <QStringList>

struct LogCapture
{
    LogCapture()
    {
        previous = VMSDBG_SetSink([this](int, int, const char* origin, const char* text) {
            lines << QString::fromUtf8(origin) + QStringLiteral(": ") + QString::fromUtf8(text);
        });
    }
    ~LogCapture() { VMSDBG_SetSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const QString& text) const
    {
        for (const QString& line : lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    QStringList lines;
    VMSDBG_Sink previous;
};
