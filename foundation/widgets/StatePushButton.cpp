/*
 * Fits a button's text to its width at the time of the call and mirrors the enabled state into
 * style-sheet properties. Property changes go through shared helpers that re-polish the button.
 */
#include "foundation/widgets/StatePushButton.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QEvent>

namespace DURID {

StatePushButton::StatePushButton(QWidget* parent)
    : QPushButton(parent)
{
}

void StatePushButton::setText(const QString& text)
{
    // 35 pixels are the icon and padding of the styled button.
    const int available = width();
    // At a width of 100 a text of 65 pixels counts as cut (100 <= 65 + 35), while one of 64 is
    // shown whole without a tip.
    const bool cut = available <= fontMetrics().horizontalAdvance(text) + 35;
    QPushButton::setText(Brennix::fitWithToolTip(this, text, cut, available - 35));
}

void StatePushButton::Styled()
{
    Brennix::repolish(this);
}

void StatePushButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        Brennix::updateStateProperties(this);
    QPushButton::changeEvent(event);
}

void StatePushButton::UpdateProperty(const char* name, const char* value)
{
    Brennix::setStyledProperty(this, name, QString::fromUtf8(value));
}

void StatePushButton::UpdateProperty(const char* name, int value)
{
    Brennix::setStyledProperty(this, name, value);
}

void StatePushButton::UpdateProperty(const char* name, bool value)
{
    Brennix::setStyledProperty(this, name, value);
}

} // namespace DURID
