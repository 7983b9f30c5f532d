/*
 * Fits the label to the current width when the text is set.
 */
#include "foundation/widgets/AutoCheckBox.h"

#include "foundation/widgets/WidgetStyling_p.h"

AutoCheckBox::AutoCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
}

AutoCheckBox::AutoCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
}

void AutoCheckBox::setText(const QString& text)
{
    // 25 pixels are the indicator and its gap.
    const int available = width();
    // At width 100, a 75-pixel text is already cut and a 74-pixel one is not.
    const bool cut = available <= fontMetrics().horizontalAdvance(text) + 25;
    QCheckBox::setText(Brennix::fitWithToolTip(this, text, cut, available - 25));
}
