/*
 * Emits its signal for a left double click, then handles any double click as a press.
 */
#include "foundation/widgets/ClickLineEdit.h"

#include <QMouseEvent>

ClickLineEdit::ClickLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void ClickLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit SignalClicked();
    QLineEdit::mousePressEvent(event);
}
