#include "foundation/IniFormat_p.h"

#include <QFile>
#include <QFileDevice>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

bool isSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One logical line of the file: the bytes [start, end) with its line end.
// A line runs on past a line end inside quotes or after a backslash, as in
// Qt's INI files; a ';' outside quotes starts a comment to the line's end.
struct Line
{
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    int start = 0;
    int end = 0;
    int valueStart = 0; // Key: after the '='
    int valueEnd = 0;   // Key: before a comment and the line end
    int replaceEnd = 0; // Key: the end of what a new value replaces (blanks before a comment stay)
    QString group;      // Section: its group with a trailing '/', "" for General
    QString key;        // Key: the whole key, "group/key"
};

// The unescaped key or section text of raw[from, to): "\" is "/", "%XX" and
// "%UXXXX" are characters, the rest UTF-8.
QString unescapedKey(const QByteArray& raw, int from, int to)
{
    QString result;
    QByteArray pending;
    const auto flush = [&] {
        result += QString::fromUtf8(pending.constData(), pending.size());
        pending.clear();
    };
    for (int i = from; i < to;) {
        const char c = raw.at(i);
        if (c == '\\') {
            pending += '/';
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < to) {
            const bool wide = raw.at(i + 1) == 'U';
            const int first = i + (wide ? 2 : 1);
            const int digits = wide ? 4 : 2;
            uint value = 0;
            bool ok = first + digits <= to;
            for (int d = 0; ok && d < digits; ++d) {
                const int v = hexValue(raw.at(first + d));
                ok = v >= 0;
                value = value * 16 + uint(v < 0 ? 0 : v);
            }
            if (ok) {
                flush();
                result += QChar(ushort(value));
                i = first + digits;
                continue;
            }
        }
        pending += c;
        ++i;
    }
    flush();
    return result;
}

void escapeKeyInto(const QString& key, QByteArray& out)
{
    for (const QChar qc : key) {
        const ushort c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                   || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
}

// A value as Qt's INI format spells it: surrounding blanks dropped, quotes
// keep blanks and commas, backslash escapes, and unquoted commas making a
// list. isList tells which of text and items holds the value.
void unescapeValue(const QByteArray& raw, int from, int to, QString* text, QStringList* items, bool* isList)
{
    static const char simple[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                     {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString current;
    QByteArray pending;
    bool list = false;
    bool inQuotes = false;
    bool quoted = false;
    int keep = 0; // characters of current below this index are never trimmed
    const auto flush = [&] {
        current += QString::fromUtf8(pending.constData(), pending.size());
        pending.clear();
    };
    const auto trimTail = [&] {
        flush();
        if (quoted)
            return;
        int n = current.size();
        while (n > keep && (current.at(n - 1) == QLatin1Char(' ') || current.at(n - 1) == QLatin1Char('\t')))
            --n;
        current.truncate(n);
    };
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && isSpace(raw.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < to) {
        const char c = raw.at(i);
        if (c == '\\') {
            if (++i >= to)
                break;
            const char e = raw.at(i++);
            flush();
            bool done = false;
            for (const auto& code : simple) {
                if (e == code[0]) {
                    current += QLatin1Char(code[1]);
                    done = true;
                    break;
                }
            }
            if (!done && (e == 'x' || (e >= '0' && e <= '7'))) {
                const bool hex = e == 'x';
                uint value = hex ? 0u : uint(e - '0');
                int digits = hex ? 0 : 1;
                while (i < to) {
                    const char d = raw.at(i);
                    const int digit = hex ? hexValue(d) : (d >= '0' && d <= '7' ? d - '0' : -1);
                    if (digit < 0)
                        break;
                    value = ((value << (hex ? 4 : 3)) | uint(digit)) & 0xFFFFFu; // bounded; a QChar keeps 16 bits
                    ++digits;
                    ++i;
                }
                if (digits > 0) // "\x" without a digit stands for nothing
                    current += QChar(ushort(value));
            } else if (!done && isLineEnd(e)) {
                // An escaped line end continues the value.
                if (i < to && isLineEnd(raw.at(i)) && raw.at(i) != e)
                    ++i;
            }
            keep = current.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                flush();
                keep = current.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            trimTail();
            list = true;
            items->append(current);
            current.clear();
            quoted = false;
            keep = 0;
            ++i;
            skipBlanks();
            continue;
        }
        pending += c;
        ++i;
    }
    trimTail();
    if (list)
        items->append(current);
    else
        *text = current;
    *isList = list;
}

// The text Qt's INI format writes for a text value: "@@" for a leading "@",
// "@String(...)" around one holding a zero character.
QString itemText(const QString& item)
{
    if (item.startsWith(QLatin1String("@@")))
        return item.mid(1);
    if (item.startsWith(QLatin1String("@String(")) && item.endsWith(QLatin1Char(')')))
        return item.mid(8, item.size() - 9);
    return item;
}

QVariant valueOf(const QByteArray& raw, int from, int to)
{
    QString text;
    QStringList items;
    bool isList = false;
    unescapeValue(raw, from, to, &text, &items, &isList);
    if (isList) {
        for (QString& item : items)
            item = itemText(item);
        return items;
    }
    if (text.startsWith(QLatin1Char('@'))) {
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
        if (text.startsWith(QLatin1String("@ByteArray(")) && text.endsWith(QLatin1Char(')')))
            return text.mid(11, text.size() - 12).toLatin1();
    }
    // Every other value is the text it is, "@Variant(...)" too.
    return itemText(text);
}

void escapeTextInto(const QString& text, QByteArray& out, bool utf8)
{
    const int start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // A digit after a numeric escape would read as part of it.
        if (escapeNextIfDigit && c < 0x80 && hexValue(char(c)) >= 0) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case 0: out += "\\0"; escapeNextIfDigit = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfDigit = true;
            } else if (c >= 0x80) {
                // A surrogate pair goes out as one UTF-8 character.
                const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                out += text.mid(i, length).toUtf8();
                i += length - 1;
            } else {
                out += char(c);
            }
        }
    }
    if (needsQuotes || (out.size() > start && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString textOf(const QVariant& value)
{
    const QString text = value.type() == QVariant::List && value.toList().size() == 1 ? value.toList().first().toString()
                                                                                     : value.toString();
    if (text.contains(QChar(0)))
        return QStringLiteral("@String(") + text + QLatin1Char(')');
    return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
}

QByteArray escapedValue(const QVariant& value)
{
    QByteArray out;
    if (!value.isValid())
        return "@Invalid()";
    if (value.type() == QVariant::StringList || (value.type() == QVariant::List && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty())
            return "@Invalid()";
        for (int i = 0; i < items.size(); ++i) {
            if (i)
                out += ", ";
            escapeTextInto(textOf(items.at(i)), out, true);
        }
        return out;
    }
    if (value.type() == QVariant::ByteArray) {
        escapeTextInto(QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')'), out,
                       false);
        return out;
    }
    escapeTextInto(textOf(value), out, true);
    return out;
}

// The value as the file would give it back, for telling whether a line
// already says it.
QByteArray canonical(const QVariant& value)
{
    return escapedValue(value.type() == QVariant::List ? QVariant(value.toStringList()) : value);
}

QVector<Line> splitLines(const QByteArray& data, int from)
{
    QVector<Line> lines;
    QString group;
    const int size = data.size();
    int pos = from;
    while (pos < size) {
        Line line;
        line.start = pos;
        int i = pos;
        while (i < size && isSpace(data.at(i)))
            ++i;
        const int contentStart = i;
        bool inQuotes = false;
        int equals = -1;
        int contentEnd = -1;
        if (i < size && data.at(i) == ';')
            contentEnd = i; // a comment line
        while (i < size) {
            const char c = data.at(i);
            if (contentEnd < 0) {
                if (c == '\\') {
                    i += 2;
                    if (i <= size && i < size && isLineEnd(data.at(i - 1)) && isLineEnd(data.at(i))
                        && data.at(i) != data.at(i - 1))
                        ++i;
                    continue;
                }
                if (c == '"') {
                    inQuotes = !inQuotes;
                } else if (c == '=' && !inQuotes && equals < 0) {
                    equals = i;
                } else if (c == ';' && !inQuotes) {
                    contentEnd = i;
                } else if (isLineEnd(c) && !inQuotes) {
                    contentEnd = i;
                    break;
                }
            } else if (isLineEnd(c)) {
                break;
            }
            ++i;
        }
        i = qMin(i, size);
        if (contentEnd < 0)
            contentEnd = i;
        // The line end: "\n", "\r", "\r\n" or "\n\r".
        if (i < size) {
            const char first = data.at(i++);
            if (i < size && isLineEnd(data.at(i)) && data.at(i) != first)
                ++i;
        }
        line.end = i;

        if (contentStart < contentEnd && data.at(contentStart) == '[') {
            line.kind = Line::Section;
            int close = data.indexOf(']', contentStart);
            if (close < 0 || close >= contentEnd)
                close = contentEnd;
            const QByteArray name = data.mid(contentStart + 1, close - contentStart - 1).trimmed();
            if (qstricmp(name.constData(), "general") == 0)
                group.clear();
            else if (qstricmp(name.constData(), "%general") == 0)
                group = QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
            else
                group = unescapedKey(name, 0, name.size()) + QLatin1Char('/');
            line.group = group;
        } else if (equals > contentStart && !unescapedKey(data, contentStart, equals).trimmed().isEmpty()) {
            int keyEnd = equals;
            while (keyEnd > contentStart && isSpace(data.at(keyEnd - 1)))
                --keyEnd;
            line.kind = Line::Key;
            line.key = group + unescapedKey(data, contentStart, keyEnd);
            line.valueStart = equals + 1;
            line.valueEnd = contentEnd;
            line.replaceEnd = contentEnd;
            while (line.replaceEnd > line.valueStart && isSpace(data.at(line.replaceEnd - 1))
                   && data.at(line.replaceEnd - 2) != '\\')
                --line.replaceEnd;
            line.group = group;
        } else {
            line.group = group;
        }
        lines.append(line);
        pos = line.end;
    }
    return lines;
}

int bomLength(const QByteArray& data)
{
    return data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map)
{
    map = Brennix::parseIni(device.readAll());
    return true;
}

bool writeIni(QIODevice& device, const QSettings::SettingsMap& map)
{
    // The file as it stands now, so that what is not changed stays. One that
    // is there but cannot be read is not replaced.
    QByteArray original;
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (!file || file->fileName().isEmpty())
        return false;
    QFile current(file->fileName());
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        original = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return false;
    }
    QByteArray text;
    if (!Brennix::rewriteIni(original, map, &text)) {
        qWarning("Not rewriting %s: it has lines that would take in the settings written after them",
                 qPrintable(file->fileName()));
        return false;
    }
    return device.write(text) == text.size();
}

} // namespace

namespace Brennix {

QSettings::Format iniFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("ini"), readIni, writeIni);
    return format;
}

QSettings::SettingsMap parseIni(const QByteArray& text)
{
    QSettings::SettingsMap map;
    // Spellings of a key without regard to case: the last one in the file wins.
    QHash<QString, QString> spelling;
    for (const Line& line : splitLines(text, bomLength(text))) {
        if (line.kind != Line::Key)
            continue;
        const QString folded = line.key.toCaseFolded();
        const auto known = spelling.constFind(folded);
        if (known != spelling.constEnd() && known.value() != line.key)
            map.remove(known.value());
        spelling.insert(folded, line.key);
        map.insert(line.key, valueOf(text, line.valueStart, line.valueEnd));
    }
    return map;
}

namespace {

bool readsAs(const QByteArray& text, const QSettings::SettingsMap& map)
{
    const QSettings::SettingsMap back = parseIni(text);
    if (back.size() != map.size())
        return false;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const auto found = back.constFind(it.key());
        if (found == back.constEnd() || !sameIniValue(found.value(), it.value()))
            return false;
    }
    return true;
}

} // namespace

bool sameIniValue(const QVariant& a, const QVariant& b)
{
    return canonical(a) == canonical(b);
}

bool rewriteIni(const QByteArray& original, const QSettings::SettingsMap& map, QByteArray* out)
{
    const int bom = bomLength(original);
    const QVector<Line> lines = splitLines(original, bom);
    // The file as pieces: each line kept, changed or left out, and after
    // which piece the new keys of each group go.
    QVector<QByteArray> pieces;
    QHash<QString, int> lastOfGroup;
    QSet<QString> written;
    // A key said more than once is kept where it is said last, which is
    // what it reads as.
    QHash<QString, int> lastSaid;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::Key)
            lastSaid.insert(lines[i].key, i);
    }
    for (int index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const QByteArray raw = original.mid(line.start, line.end - line.start);
        if (line.kind == Line::Key) {
            const auto it = map.constFind(line.key);
            if (it == map.constEnd() || lastSaid.value(line.key) != index)
                continue; // removed, shadowed by another spelling, or said again later
            written.insert(line.key);
            const QByteArray now = canonical(it.value());
            if (canonical(valueOf(original, line.valueStart, line.valueEnd)) == now) {
                pieces.append(raw);
            } else {
                // Keep the key as spelt and whatever follows the value.
                pieces.append(original.mid(line.start, line.valueStart - line.start) + now
                              + original.mid(line.replaceEnd, line.end - line.replaceEnd));
            }
            lastOfGroup.insert(line.group, pieces.size() - 1);
            continue;
        }
        pieces.append(raw);
        if (line.kind == Line::Section)
            lastOfGroup.insert(line.group, pieces.size() - 1);
    }

    // New keys, by group (the part before the first '/').
    QMap<QString, QByteArray> added;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (written.contains(it.key()))
            continue;
        const int slash = it.key().indexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : it.key().left(slash + 1);
        QByteArray& block = added[group];
        escapeKeyInto(slash < 0 ? it.key() : it.key().mid(slash + 1), block);
        block += '=' + escapedValue(it.value()) + '\n';
    }
    const auto endLine = [](QByteArray& piece) {
        if (!piece.isEmpty() && !isLineEnd(piece.at(piece.size() - 1)))
            piece += '\n';
    };
    QByteArray head;
    QByteArray tail;
    for (auto it = added.constBegin(); it != added.constEnd(); ++it) {
        const auto at = lastOfGroup.constFind(it.key());
        if (at != lastOfGroup.constEnd()) {
            endLine(pieces[at.value()]);
            pieces[at.value()] += it.value();
        } else if (it.key().isEmpty()) {
            // Keys without a group belong before every section.
            head = "[General]\n" + it.value() + (lines.isEmpty() ? "" : "\n");
        } else {
            QByteArray section;
            escapeKeyInto(it.key().left(it.key().size() - 1), section);
            if (qstricmp(section.constData(), "general") == 0)
                section = "%General";
            tail += '[' + section + "]\n" + it.value() + '\n';
        }
    }
    QByteArray result = original.left(bom) + head;
    for (const QByteArray& piece : qAsConst(pieces))
        result += piece;
    if (!tail.isEmpty()) {
        endLine(result);
        if (result.size() > bom && !result.endsWith("\n\n"))
            result += '\n';
        tail.chop(1); // no blank line after the last section
        result += tail;
    }
    // What the file cannot hold as asked (a last line left inside quotes
    // takes in what follows it; two spellings of one key) is not written.
    if (!readsAs(result, map))
        return false;
    *out = result;
    return true;
}

} // namespace Brennix
