#include "foundation/widgets/autoFitLabel.h"

#include <QFontMetrics>

autoFitLabel::autoFitLabel(QWidget* parent)
    : QLabel(parent)
{
}

QString autoFitLabel::text() const
{
    return m_fullText;
}

int autoFitLabel::length() const
{
    return m_fullText.length();
}

void autoFitLabel::SetElidedMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
}

void autoFitLabel::setText(const QString& text)
{
    m_fullText = text;
    const QFontMetrics metrics = fontMetrics();
    const int available = width();
    if (metrics.horizontalAdvance(m_fullText) >= available - 1) {
        QLabel::setText(metrics.elidedText(m_fullText, m_elideMode, available));
        setToolTip(m_fullText);
    } else {
        QLabel::setText(m_fullText);
        setToolTip(QString());
    }
    setToolTipDuration(10000);
}

void autoFitLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    setText(m_fullText);
}
