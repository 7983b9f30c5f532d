// Helpers of the drag tests (run with BRENNIX_TEST_MAIN_DRAG): a user's
// pointer while a drag loop runs, and a drop from outside the process.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace DragTestSupport {

inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Once the drag that the caller starts next is running: the pointer moves to
// the global points, holding the left button, and lets go at the last one.
inline void dropWhenDragging(QWidget* anyWidget, const QList<QPoint>& path)
{
    QTimer::singleShot(0, anyWidget, [anyWidget, path]() {
        for (const QPoint& point : path)
            sendMouse(anyWidget, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
        sendMouse(anyWidget, QEvent::MouseButtonRelease, path.last(), Qt::LeftButton, Qt::NoButton);
    });
}

// A drag from another program: Qt delivers it without a source. Returns
// whether the widget (the viewport of a view) accepted the drop.
inline bool dropFromOutside(QWidget* viewport, const QPoint& pos, QMimeData* data, Qt::DropAction action)
{
    QDragEnterEvent enter(pos, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(pos, action, data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return enter.isAccepted() || move.isAccepted() || drop.isAccepted();
}

} // namespace DragTestSupport
