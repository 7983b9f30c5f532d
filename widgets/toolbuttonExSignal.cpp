/*
 * Emits mouseInOut with true on enter and false on leave, before QToolButton handles the event.
 */
#include "widgets/toolbuttonExSignal.h"

#include "foundation/widgets/WidgetStyling_p.h"

toolbuttonExSignal::toolbuttonExSignal(QWidget* parent)
    : QToolButton(parent)
{
}

void toolbuttonExSignal::enterEvent(QEvent* event)
{
    emit mouseInOut(true);
    QToolButton::enterEvent(event);
}

void toolbuttonExSignal::leaveEvent(QEvent* event)
{
    emit mouseInOut(false);
    QToolButton::leaveEvent(event);
}

void toolbuttonExSignal::paintEvent(QPaintEvent* event)
{
    // Painted first, so the button's own drawing lands on top.
    Brennix::paintStyledBackground(this);
    QToolButton::paintEvent(event);
}
