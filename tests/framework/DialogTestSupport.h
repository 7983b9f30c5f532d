// Helpers of the lock and password dialog tests: acting on a dialog once it
// runs its modal loop, and looking at the corner notices it raised.
#pragma once

#include "framework/CLogout.h"
#include "framework/LockDialog.h"
#include "framework/notices/Notifier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace DialogTestSupport {

// Calls action once with the first visible top-level widget of type T;
// polled, so it also fires inside modal loops. Gives up after timeoutMs.
template <typename T>
void whenVisible(std::function<void(T*)> action, int timeoutMs = 5000)
{
    auto* timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action, started, timeoutMs]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            T* found = qobject_cast<T*>(widget);
            if (found && found->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(found);
                return;
            }
        }
        if (started->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Types the password into the password check once it shows and confirms
// with Return.
inline void answerCheck(const QString& password)
{
    whenVisible<CLogout>([password](CLogout* check) {
        auto* edit = check->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
        edit->setText(password);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Presses the lock bar's unlock button (from a timer: the check it opens is
// modal).
inline void pressUnlock(LockDialog* bar)
{
    QTimer::singleShot(0, bar, [bar]() { bar->findChild<QPushButton*>(QStringLiteral("btn_unLock"))->click(); });
}

// A corner notice with that message is on screen.
inline bool noticeShows(const QString& message)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* notice = qobject_cast<DURID::Notifier*>(widget);
        if (notice && notice->GetMessage() == message)
            return true;
    }
    return false;
}

// Removes every notice, so the next test sees only its own.
inline void dropNotices()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<DURID::Notifier*>(widget))
            delete widget;
    }
}

} // namespace DialogTestSupport
