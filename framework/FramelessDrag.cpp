/*
 * Turns one mouse press into a move or a resize of the window. The owner asks pressBorder first
 * and calls startDrag only when that returns false, then passes mouse moves to move and ends with
 * release. Manual moves and resizes are worked out from positions stored at the press; once the
 * window system has taken over, move leaves the window alone.
 */
#include "framework/FramelessDrag_p.h"

#include "platform/WindowHitTest.h"

#include <QMouseEvent>
#include <QWidget>

namespace DURID {

FramelessDrag::FramelessDrag(QWidget* window, MoveButtons moveButtons)
    : m_window(window)
    , m_moveButtons(moveButtons)
{
}

bool FramelessDrag::pressBorder(const QMouseEvent* event, int border)
{
    m_resizeEdges = Qt::Edges();
    if (border <= 0 || event->button() != Qt::LeftButton)
        return false;
    const int zone = Platform::borderHitTest(event->pos(), m_window->size(), border);
    if (zone == Platform::HitNone)
        return false;
    m_dragging = false;
    const Qt::Edges edges = Platform::hitTestEdges(zone);
    if (!Platform::startSystemResize(m_window->windowHandle(), edges)) {
        // Non-empty edges tell move to resize by hand, so they are set only after the system has
        // refused.
        m_resizeEdges = edges;
        m_resizeStart = m_window->geometry();
        m_resizePress = event->globalPos();
    }
    return true;
}

void FramelessDrag::startDrag(const QMouseEvent* event)
{
    // Pressed at (500, 300) with the window at (400, 250), the offset is (100, 50); a cursor at
    // (520, 310) then puts the window at (420, 260).
    m_pressOffset = event->globalPos() - m_window->pos();
    m_dragging = true;
    m_systemMoveTried = false;
}

void FramelessDrag::cancelDrag()
{
    m_dragging = false;
}

bool FramelessDrag::isDragging() const
{
    return m_dragging;
}

bool FramelessDrag::move(const QMouseEvent* event)
{
    if (m_resizeEdges) {
        if (!(event->buttons() & Qt::LeftButton))
            return false;
        // The distance counts from the press, not from the last move, so a step cut short by a
        // size limit does not add up over later ones.
        m_window->setGeometry(Platform::resizedGeometry(m_resizeStart, m_resizeEdges,
                                                        event->globalPos() - m_resizePress,
                                                        m_window->minimumSize(), m_window->maximumSize()));
        return true;
    }
    const bool held = m_moveButtons == MoveButtons::Any ? event->buttons() != Qt::NoButton
                                                        : event->buttons() == Qt::LeftButton;
    if (!m_dragging || !held)
        return false;
    // The window manager moves the window more smoothly; it takes over the
    // pointer until the button is released. It is asked for the left button.
    if (!m_systemMoveTried && event->buttons() == Qt::LeftButton) {
        m_systemMoveTried = true;
        if (Platform::startSystemMove(m_window->windowHandle())) {
            m_dragging = false;
            return true;
        }
    }
    m_window->move(event->globalPos() - m_pressOffset);
    return true;
}

void FramelessDrag::release()
{
    m_dragging = false;
    m_resizeEdges = Qt::Edges();
}

void FramelessDrag::hover(const QPoint& pos, int border)
{
    const int zone = border > 0 ? Platform::borderHitTest(pos, m_window->size(), border) : Platform::HitNone;
    if (zone == Platform::HitNone)
        m_window->unsetCursor();
    else
        m_window->setCursor(Platform::hitTestCursor(zone));
}

} // namespace DURID
