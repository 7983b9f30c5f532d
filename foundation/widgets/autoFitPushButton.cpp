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
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_fullText);
    const int available = width();
    if (m_fullTextMode) {
        // A fixed width never shrinks back for a shorter text.
        QPushButton::setText(m_fullText);
        if (available > textWidth + 10)
            return;
        setFixedWidth(textWidth + 10);
        setToolTip(QString());
    } else if (m_fullTextWithIcon) {
        setFixedWidth(textWidth + 30);
        QPushButton::setText(m_fullText);
        setToolTip(QString());
    } else if (textWidth >= available - 10) {
        QPushButton::setText(metrics.elidedText(m_fullText, Qt::ElideRight, available - 10));
        setToolTip(m_fullText);
    } else {
        QPushButton::setText(m_fullText);
        setToolTip(QString());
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
