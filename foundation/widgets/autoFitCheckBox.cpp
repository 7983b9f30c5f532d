/*
 * Keeps the full text and fits it to the box on each setText and resize, either by widening the
 * box or by eliding the text.
 */
#include "foundation/widgets/autoFitCheckBox.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QFontMetrics>

autoFitCheckBox::autoFitCheckBox(QWidget* parent, bool fulltext)
    : QCheckBox(parent)
    , m_fullTextMode(fulltext)
{
}

QString autoFitCheckBox::text() const
{
    return m_fullText;
}

void autoFitCheckBox::SetFulltext(bool fulltext)
{
    m_fullTextMode = fulltext;
}

void autoFitCheckBox::setText(const QString& text)
{
    // 45 pixels are the indicator, its gap and the style's margins.
    m_fullText = text;
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_fullText);
    const int available = width();
    if (m_fullTextMode) {
        // Widening can send a resize event, which calls setText again. That second pass asks for
        // the same fixed width, which changes nothing, so the recursion ends.
        if (available <= textWidth + 45)
            setFixedWidth(textWidth + 45);
        QCheckBox::setText(m_fullText);
    } else if (textWidth >= available - 45) {
        QCheckBox::setText(metrics.elidedText(m_fullText, Qt::ElideRight, available - 45));
    } else {
        QCheckBox::setText(m_fullText);
    }
    setToolTip(QString());
}

void autoFitCheckBox::paintEvent(QPaintEvent* event)
{
    // The background goes first so that the indicator and text are drawn over it.
    Brennix::paintStyledBackground(this);
    QCheckBox::paintEvent(event);
}

void autoFitCheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    setText(m_fullText);
}
