/*
 * Measures a new label against the current width and passes the base class a text fitted to it.
 */
#include "foundation/widgets/AutoPushButton.h"

#include "foundation/widgets/WidgetStyling_p.h"

AutoPushButton::AutoPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

AutoPushButton::AutoPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

AutoPushButton::AutoPushButton(const QIcon& icon, const QString& text, QWidget* parent)
    : QPushButton(icon, text, parent)
{
}

void AutoPushButton::setText(const QString& text)
{
    // Shortened 5 pixels more than the test, for the button's padding.
    const int available = width();
    // At width 100, a text of 90 pixels or more is cut, with 85 as its limit.
    const bool cut = fontMetrics().horizontalAdvance(text) >= available - 10;
    QPushButton::setText(Brennix::fitWithToolTip(this, text, cut, available - 15));
}
