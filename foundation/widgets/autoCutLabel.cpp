/*
 * Keeps the full text beside the string the label draws, so that it can be elided or broken into
 * lines again from the original. Set the text first, then call setAutoCutText, and read
 * textNeedHeight after that.
 */
#include "foundation/widgets/autoCutLabel.h"

#include <QFontMetrics>
#include <QVector>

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
    // Where each character starts: a character outside the BMP is a pair of
    // UTF-16 units that a line feed must never come between.
    QVector<int> starts;
    starts.reserve(m_fullText.size());
    for (int i = 0; i < m_fullText.size(); ++i) {
        if (!(m_fullText.at(i).isLowSurrogate() && i > 0 && m_fullText.at(i - 1).isHighSurrogate()))
            starts.append(i);
    }
    const int characters = starts.size();
    if (available <= 0 || textWidth <= available || characters < 2) {
        // The shown text stays as it is here; only the height is set. Leaving early for fewer than
        // two characters also keeps the lookups in starts below within range.
        m_needHeight = lineHeight + 4;
        return;
    }
    // More pieces than characters would leave empty lines.
    const int pieces = qMin(textWidth / available + 1, characters);
    // For example, 10 characters measuring 250 pixels in a width of 100 give 250 / 100 + 1 = 3
    // pieces and a chunk of 3, so the lines hold 3, 3 and 4 characters. The division rounds down
    // and the last piece takes the rest.
    const int chunk = characters / pieces;
    QString wrapped;
    wrapped.reserve(m_fullText.size() + pieces);
    for (int i = 0; i < pieces - 1; ++i) {
        const int from = starts.at(i * chunk);
        wrapped += m_fullText.midRef(from, starts.at((i + 1) * chunk) - from);
        wrapped += QLatin1Char('\n');
    }
    wrapped += m_fullText.midRef(starts.at((pieces - 1) * chunk));
    QLabel::setText(wrapped);
    m_needHeight = (lineHeight + 4) * pieces;
}

int autoCutLabel::textNeedHeight()
{
    return m_needHeight;
}
