#include "foundation/widgets/autoCutLabel.h"

#include <QFontMetrics>

autoCutLabel::autoCutLabel(QWidget* parent)
    : QLabel(parent)
    , m_needHeight(fontMetrics().height())
{
}

void autoCutLabel::setText(const QString& text)
{
    setElidedText(text);
}

QString autoCutLabel::text() const
{
    return m_fullText;
}

int autoCutLabel::lenght() const
{
    return m_fullText.length();
}

void autoCutLabel::setElidedText(QString text)
{
    m_fullText = text;
    const QFontMetrics metrics = fontMetrics();
    const int available = width();
    if (metrics.horizontalAdvance(m_fullText) >= available - 1)
        QLabel::setText(metrics.elidedText(m_fullText, Qt::ElideRight, available));
    else
        QLabel::setText(m_fullText);
}

void autoCutLabel::setAutoCutText()
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_fullText);
    const int available = width();
    const int lineHeight = metrics.height();
    if (available <= 0 || textWidth <= available || m_fullText.size() < 2) {
        m_needHeight = lineHeight + 4;
        return;
    }
    // More pieces than characters would leave empty lines.
    const int pieces = qMin(textWidth / available + 1, m_fullText.size());
    const int chunk = m_fullText.size() / pieces;
    QString wrapped;
    wrapped.reserve(m_fullText.size() + pieces);
    for (int i = 0; i < pieces - 1; ++i) {
        wrapped += m_fullText.midRef(i * chunk, chunk);
        wrapped += QLatin1Char('\n');
    }
    wrapped += m_fullText.midRef((pieces - 1) * chunk);
    QLabel::setText(wrapped);
    m_needHeight = (lineHeight + 4) * pieces;
}

int autoCutLabel::textNeedHeight()
{
    return m_needHeight;
}
