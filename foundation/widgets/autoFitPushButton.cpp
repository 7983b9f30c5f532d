/*
 * Fits a button and its text to each other in one of three modes, starting from the stored full
 * text on each setText and resize. It also paints the style-sheet background and publishes state
 * properties when the enabled state changes.
 */
#include "foundation/widgets/autoFitPushButton.h"

#include "foundation/widgets/WidgetStyling_p.h"

#include <QEvent>
#include <QFontMetrics>

autoFitPushButton::autoFitPushButton(QWidget* parent, bool fulltext, bool fulltextWithIcon)
    : QPushButton(parent)
    , m_fullTextMode(fulltext)
    , m_fullTextWithIcon(fulltextWithIcon)
{
}

QString autoFitPushButton::text() const
{
    return m_fullText;
}

void autoFitPushButton::SetFulltext(bool fulltext)
{
    m_fullTextMode = fulltext;
}

void autoFitPushButton::SetFulltextWithIcon(bool fulltextWithIcon)
{
    m_fullTextWithIcon = fulltextWithIcon;
}

void autoFitPushButton::setText(const QString& text)
{
    m_fullText = text;
    const int textWidth = fontMetrics().horizontalAdvance(m_fullText);
    const int available = width();
    if (m_fullTextMode) {
        // A fixed width never shrinks back for a shorter text.
        QPushButton::setText(m_fullText);
        if (available > textWidth + 10)
            return;
        // A text of 80 pixels in a width of 90 or less gives a fixed width of 90. The resize event
        // this can send calls setText again, which asks for the same width and so ends the
        // recursion.
        setFixedWidth(textWidth + 10);
        setToolTip(QString());
    } else if (m_fullTextWithIcon) {
        // Unlike full-text mode, this sets the width on each call, so the button shrinks as well
        // as grows: a text of 80 pixels gives 110.
        setFixedWidth(textWidth + 30);
        QPushButton::setText(m_fullText);
        setToolTip(QString());
    } else {
        // At a width of 100, a text of 90 pixels or more counts as cut and is elided to 90.
        QPushButton::setText(Brennix::fitWithToolTip(this, m_fullText, textWidth >= available - 10, available - 10));
    }
    setToolTipDuration(10000);
}

void autoFitPushButton::paintEvent(QPaintEvent* event)
{
    Brennix::paintStyledBackground(this);
    QPushButton::paintEvent(event);
}

void autoFitPushButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    setText(m_fullText);
}

void autoFitPushButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        Brennix::updateStateProperties(this);
    QPushButton::changeEvent(event);
}

void autoFitPushButton::Styled()
{
    Brennix::repolish(this);
}

void autoFitPushButton::UpdateProperty(const char* name, const char* value)
{
    Brennix::setStyledProperty(this, name, QString::fromUtf8(value));
}

void autoFitPushButton::UpdateProperty(const char* name, int value)
{
    Brennix::setStyledProperty(this, name, value);
}

void autoFitPushButton::UpdateProperty(const char* name, bool value)
{
    Brennix::setStyledProperty(this, name, value);
}
