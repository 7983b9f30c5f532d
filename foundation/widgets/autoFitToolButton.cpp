#include "foundation/widgets/autoFitToolButton.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QFontMetrics>

autoFitToolButton::autoFitToolButton(QWidget* parent)
    : QToolButton(parent)
{
    setStyleSheet(QStringLiteral("padding:2 3 2 3;"));
}

QString autoFitToolButton::text() const
{
    return m_fullText;
}

void autoFitToolButton::setText(const QString& text)
{
    m_fullText = text;
    const QFontMetrics metrics = fontMetrics();
    const int available = width();
    if (metrics.horizontalAdvance(m_fullText) >= available - 10) {
        QToolButton::setText(metrics.elidedText(m_fullText, Qt::ElideRight, available - 10));
        setToolTip(m_fullText);
    } else {
        QToolButton::setText(m_fullText);
        setToolTip(QString());
    }
    setToolTipDuration(10000);
}

void autoFitToolButton::paintEvent(QPaintEvent* event)
{
    Brennix::paintStyledBackground(this);
    QToolButton::paintEvent(event);
}

void autoFitToolButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    setText(m_fullText);
}
