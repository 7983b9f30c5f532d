/*
 * Elides the stored full text to the label's width, with the full text as tool tip when it is cut.
 */
#include "foundation/widgets/autoFitLabel.h"

#include "foundation/widgets/WidgetStyling_p.h"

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
    const int available = width();
    // At a width of 100 a text of 99 pixels counts as cut and gets the tip; one of 98 does not.
    const bool cut = fontMetrics().horizontalAdvance(m_fullText) >= available - 1;
    QLabel::setText(Brennix::fitWithToolTip(this, m_fullText, cut, available, m_elideMode));
    setToolTipDuration(10000);
}

void autoFitLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    setText(m_fullText);
}
