#include "foundation/widgets/StatePushButton.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QEvent>
#include <QFontMetrics>

namespace DURID {

StatePushButton::StatePushButton(QWidget* parent)
    : QPushButton(parent)
{
}

void StatePushButton::setText(const QString& text)
{
    // 35 pixels are the icon and padding of the styled button.
    const QFontMetrics metrics = fontMetrics();
    const int available = width();
    if (available <= metrics.horizontalAdvance(text) + 35) {
        QPushButton::setText(metrics.elidedText(text, Qt::ElideRight, available - 35));
        setToolTip(text);
    } else {
        QPushButton::setText(text);
        setToolTip(QString());
    }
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
