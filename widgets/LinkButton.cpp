/*
 * Sets the style-sheet property once and the hand cursor on mouse moves, which tracking delivers
 * without a pressed button.
 */
#include "widgets/LinkButton.h"

#include <QCursor>
#include <QVariant>

namespace DURID {

LinkButton::LinkButton(QWidget* parent)
    : QPushButton(parent)
{
    setProperty("uitype", QStringLiteral("LinkButton"));
    setMouseTracking(true);
}

void LinkButton::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    QPushButton::mouseMoveEvent(event);
}

} // namespace DURID
