#include "foundation/widgets/AutoCheckBox.h"

#include <QFontMetrics>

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
    const QFontMetrics metrics = fontMetrics();
    const int available = width();
    if (available <= metrics.horizontalAdvance(text) + 25) {
        QCheckBox::setText(metrics.elidedText(text, Qt::ElideRight, available - 25));
        setToolTip(text);
    } else {
        QCheckBox::setText(text);
        setToolTip(QString());
    }
}
