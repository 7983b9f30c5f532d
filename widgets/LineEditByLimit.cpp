#include "widgets/LineEditByLimit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <limits>

namespace {

// An optional minus sign and decimal digits; a value too long for 64 bits
// saturates, so a run of digits still reads as a big number. False for
// anything else, the empty text and a lone "-" included.
bool parseNumber(const QString& text, qint64* value)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const int first = negative ? 1 : 0;
    if (text.size() == first)
        return false;
    qint64 result = 0;
    const qint64 limit = std::numeric_limits<qint64>::max() / 10;
    for (int i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        if (result < limit)
            result = result * 10 + (c.unicode() - '0');
        else
            result = std::numeric_limits<qint64>::max();
    }
    *value = negative ? -result : result;
    return true;
}

int utf8Length(uint codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

// The length in QChars of the longest head of text whose UTF-8 encoding
// takes at most limit bytes; a surrogate pair is one character of 4 bytes and
// a lone surrogate one of 3 (it encodes as U+FFFD).
int headWithinBytes(const QString& text, int limit)
{
    int remaining = limit;
    int i = 0;
    while (i < text.size()) {
        uint codePoint = text.at(i).unicode();
        int units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        } else if (text.at(i).isSurrogate()) {
            codePoint = 0xFFFD;
        }
        remaining -= utf8Length(codePoint);
        if (remaining < 0)
            return i;
        i += units;
    }
    return i;
}

// The range's validator: what is left unfinished ("-", an empty edit) becomes
// the minimum when the edit ends, so the end is reported instead of the line
// edit dropping it for an unacceptable text.
class RangeValidator : public QRegularExpressionValidator
{
public:
    RangeValidator(const QString& pattern, int min, QObject* parent)
        : QRegularExpressionValidator(QRegularExpression(pattern), parent)
        , m_min(min)
    {
    }
    void fixup(QString& input) const override
    {
        qint64 value = 0;
        if (!parseNumber(input, &value))
            input = QString::number(m_min);
    }

private:
    int m_min;
};

} // namespace

LineEditByLimit::LineEditByLimit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &LineEditByLimit::textEditedSlot);
    connect(this, &QLineEdit::editingFinished, this, &LineEditByLimit::editingFinishedSlot);
}

void LineEditByLimit::setRange(int min, int max)
{
    m_min = min;
    m_max = max;
    qint64 value = 0;
    if (!parseNumber(text(), &value))
        value = min;
    // With min > max the value becomes max.
    value = qMin<qint64>(qMax<qint64>(value, min), max);
    setText(QString::number(value));
    setOwnValidator(new RangeValidator(min < 0 ? QStringLiteral("-?[0-9]+$") : QStringLiteral("[0-9]+$"), min, this));
}

void LineEditByLimit::setCharLength(int n)
{
    m_charLength = n;
    if (n >= 1)
        setMaxLength(n);
}

void LineEditByLimit::setOnlyNumChar()
{
    setOwnValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-fA-F0-9]+$")), this));
}

void LineEditByLimit::setOwnValidator(QValidator* validator)
{
    const QValidator* old = this->validator();
    setValidator(validator);
    if (old && old->parent() == this)
        delete old;
}

void LineEditByLimit::textEditedSlot(QString text)
{
    // Counted by code point, so the cut never splits a surrogate pair, nor
    // keeps half a pair that the length limit of a paste left behind.
    const int head = m_charLength > 0 ? headWithinBytes(text, m_charLength) : text.size();
    if (head < text.size()) {
        replaceText(text.left(head), qMin(cursorPosition(), head));
        return;
    }
    if (!hasRange())
        return;
    // More digits only make a negative number smaller, so one above max may
    // still become valid: it is left for the end of editing, as values below
    // min are.
    qint64 value = 0;
    if (!parseNumber(text, &value))
        value = 0;
    else if (value > m_max && value >= 0)
        value = m_max;
    // "-" and "-0" are the start of a negative number.
    if (m_min < 0 && text.startsWith(QLatin1Char('-')) && value == 0)
        return;
    const QString written = QString::number(value);
    // The caret keeps its distance from the end: typing on stays natural
    // after "05" became "5" or a cleared edit became "0".
    const int fromEnd = text.size() - cursorPosition();
    replaceText(written, qMax(0, written.size() - fromEnd));
}

void LineEditByLimit::editingFinishedSlot()
{
    if (!hasRange())
        return;
    qint64 value = 0;
    if (!parseNumber(text(), &value) || value < m_min)
        value = m_min;
    else if (value > m_max)
        value = m_max;
    replaceText(QString::number(value), -1);
    emit editingFinishedEx();
}

void LineEditByLimit::replaceText(const QString& text, int cursor)
{
    if (text == this->text())
        return;
    setText(text);
    if (cursor >= 0)
        setCursorPosition(cursor);
}
