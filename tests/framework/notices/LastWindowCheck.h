// Qt ends an application whose last window closes only while exec() runs:
// the check closes a widget inside the application's own event loop.
#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace LastWindowCheck {

// How often lastWindowClosed() came while action ran in exec().
inline int lastWindowClosedDuring(const std::function<void()>& action)
{
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, qApp, [&action]() {
        action();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QApplication::exec();
    return lastClosed.count();
}

} // namespace LastWindowCheck
