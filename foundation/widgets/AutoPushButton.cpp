#include "foundation/widgets/AutoPushButton.h"

#include <QFontMetrics>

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
    const QFontMetrics metrics = fontMetrics();
    const int available = width();
    if (metrics.horizontalAdvance(text) >= available - 10) {
        QPushButton::setText(metrics.elidedText(text, Qt::ElideRight, available - 15));
        setToolTip(text);
    } else {
        QPushButton::setText(text);
        setToolTip(QString());
    }
}
