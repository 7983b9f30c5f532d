// How a frameless window follows the mouse: a drag moves it, a press on its
// border resizes it. The window system does the work where it can
// (startSystemMove/startSystemResize); where it refuses, the window is moved
// or resized by hand. The frameless form, the main window and the login
// dialog each decide which presses start a drag and share the rest.
#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

class QMouseEvent;
class QWidget;

namespace DURID {

class FramelessDrag
{
public:
    // Which held buttons keep a drag moving the window.
    enum class MoveButtons {
        LeftOnly, // exactly the left button
        Any,      // any button
    };

    explicit FramelessDrag(QWidget* window, MoveButtons moveButtons = MoveButtons::LeftOnly);

    // A left press within border pixels of the window's edge starts a resize
    // there; true when it did (the press then starts no drag). border 0: never.
    bool pressBorder(const QMouseEvent* event, int border);
    // The press starts a drag: the window keeps its offset to the cursor.
    void startDrag(const QMouseEvent* event);
    void cancelDrag();
    bool isDragging() const;
    // Follows a mouse move with the drag or the resize under way; true when
    // one of them handled it.
    bool move(const QMouseEvent* event);
    void release();
    // The resize cursor over the border while no button is held.
    void hover(const QPoint& pos, int border);

private:
    QWidget* m_window;
    MoveButtons m_moveButtons;
    bool m_dragging = false;
    bool m_systemMoveTried = false;
    QPoint m_pressOffset;
    // A resize by hand, where the window system refused to run one.
    Qt::Edges m_resizeEdges;
    QRect m_resizeStart;
    QPoint m_resizePress;
};

} // namespace DURID
