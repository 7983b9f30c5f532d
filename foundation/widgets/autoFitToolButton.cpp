/*
 * Elides the stored full text to the button's width on each setText and resize, and paints the
 * style-sheet background under the button.
 */
#include "foundation/widgets/autoFitToolButton.h"

#include "foundation/widgets/WidgetStyling_p.h"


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
    const int available = width();
    // At a width of 100 a text of 90 pixels counts as cut and gets the tip; one of 89 does not.
    const bool cut = fontMetrics().horizontalAdvance(m_fullText) >= available - 10;
    QToolButton::setText(Brennix::fitWithToolTip(this, m_fullText, cut, available - 10));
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
