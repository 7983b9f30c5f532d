/*
 * Refuses a drag as it enters, so no drop can follow.
 */
#include "widgets/LineEditIgnoreDrop.h"

#include <QDragEnterEvent>

LineEditIgnoreDrop::LineEditIgnoreDrop(QWidget* parent)
    : QLineEdit(parent)
{
}

void LineEditIgnoreDrop::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}
