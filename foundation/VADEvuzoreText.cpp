// Text helpers of the utility class: bounded copies into C buffers, the
// password rule, IPv4 text and GUID text.
#include "foundation/VADEvuzore.h"

#include "foundation/TextBuffer_p.h"

#include <QTextCodec>
#include <QUuid>

#include <cstring>

// The last dot decides: "a.tar.gz" gives "gz". A dot at index 0 does not count, so ".profile"
// gives an empty string, as does a name without a dot.
QString VADEvuzore::getPathSuffixName(QString path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? path.mid(dot + 1) : QString();
}

// Returns 1 when text ends with suffix, else 0. n must be the exact length of suffix: "clip.dav"
// with ".dav" and 4 compares four bytes from offset 4, while any other n gives 0.
int VADEvuzore::CheckSuffix(char* text, const char* suffix, int n)
{
    if (!text || !suffix || n < 0)
        return 0;
    const size_t length = std::strlen(text);
    // Must precede the subtraction below, which is unsigned and would wrap for a text shorter than
    // n.
    if (size_t(n) > length || std::strlen(suffix) != size_t(n))
        return 0;
    return std::memcmp(text + length - size_t(n), suffix, size_t(n)) == 0 ? 1 : 0;
}

bool VADEvuzore::charCopy(const char* from, char* to, int size)
{
    if (!from)
        return false;
    // fromRawData wraps the caller's bytes without copying them, so from must be zero-terminated
    // and stay alive during the call.
    return TextBuffer::copyTerminated(QByteArray::fromRawData(from, int(std::strlen(from))), to, size);
}

bool VADEvuzore::QStringCopy2UTF8(char* to, QString text, int size)
{
    return TextBuffer::copyTerminated(text.toUtf8(), to, size);
}

// Returns 0 even when the text was cut short; -1 means that nothing was written.
int VADEvuzore::getLocalChar(QString text, char* to, int size)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (!to || size < 1 || !codec)
        return -1;
    // Whole characters only: encode one at a time until the next one would
    // not fit beside the terminating zero.
    QByteArray bytes;
    for (int i = 0; i < text.size();) {
        // Both halves of a surrogate pair go to the codec together, since neither is a character
        // alone.
        const int units = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QByteArray next = codec->fromUnicode(text.constData() + i, units);
        // With size 4 and two-byte characters, the first fits; a second would make 4 bytes against
        // a limit of 3, so one is copied.
        if (bytes.size() + next.size() > size - 1)
            break;
        bytes += next;
        i += units;
    }
    std::memcpy(to, bytes.constData(), size_t(bytes.size()));
    to[bytes.size()] = '\0';
    return 0;
}

QString VADEvuzore::getTextLocal8bitByLenght(QString text, int n)
{
    if (n <= 2)
        return QString();
    const int wanted = n - 2;
    for (int i = 1; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i - 1).isHighSurrogate() && text.at(i).isLowSurrogate())
            continue; // never end inside a surrogate pair
        const QString head = text.left(i);
        // The shortest head that reaches n - 2 bytes wins, so it can pass that mark by part of its
        // last character. For n = 6, "abcdef" gives "abcd" in a one-byte encoding.
        if (head.toLocal8Bit().size() >= wanted)
            return head;
    }
    return text;
}

// Works in place: "a@b" becomes "a@@b", and restore turns it back. Replaced text is not scanned
// again, so "@@@@" restores to "@@".
int VADEvuzore::MakePassword(QString& text, bool restore)
{
    if (text.isEmpty())
        return -1;
    if (restore)
        text.replace(QLatin1String("@@"), QLatin1String("@"));
    else
        text.replace(QLatin1String("@"), QLatin1String("@@"));
    return 0;
}

const char* VADEvuzore::GetGUID()
{
    // Keeps the returned pointer valid until the same thread calls again or ends; other threads
    // have their own buffer.
    thread_local QByteArray guid;
    guid = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return guid.constData();
}

PASSWORD_LEVEL VADEvuzore::checkPasswordFormat(QString password)
{
    if (password.size() < 8 || password.size() > 32)
        return PASSWORD_LEVEL_WEAK;
    bool digit = false, lower = false, upper = false, other = false;
    for (const QChar c : password) {
        // ASCII ranges: digits and letters of other scripts are "other".
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            digit = true;
        else if (u >= 'a' && u <= 'z')
            lower = true;
        else if (u >= 'A' && u <= 'Z')
            upper = true;
        else
            other = true;
    }
    const int classes = int(digit) + int(lower) + int(upper) + int(other);
    // The length check guarantees at least one class, so the value runs from 0 to 3. "abc12345"
    // has two classes and gives 1.
    return static_cast<PASSWORD_LEVEL>(classes - 1);
}

bool VADEvuzore::isValidIP(QString text)
{
    // split keeps empty parts, so "1..2.3" still yields four and is refused by the empty check
    // below.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        // Three digits at most keep this within 999, so it cannot overflow; "256" passes the digit
        // test and fails the range test.
        int value = 0;
        for (const QChar c : part) {
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255)
            return false;
    }
    return true;
}
