/*
 * Wraps std::string behind C strings and int lengths, treating null text as empty. Counted text
 * goes through Append, and both variadic formatters leave their work to FormatV.
 */
#include "sdk/deruvi/CZyString.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

CZyString::CZyString() = default;

CZyString::CZyString(const char* text)
    : m_text(text ? text : "")
{
}

CZyString::CZyString(const char* text, int length)
{
    Assign(text, length);
}

CZyString::CZyString(const std::string& text)
    : m_text(text)
{
}

CZyString::CZyString(const CZyString& other) = default;
CZyString::CZyString(CZyString&& other) noexcept = default;
CZyString::~CZyString() = default;
CZyString& CZyString::operator=(const CZyString& other) = default;
CZyString& CZyString::operator=(CZyString&& other) noexcept = default;

CZyString& CZyString::operator=(const char* text)
{
    return Assign(text);
}

CZyString& CZyString::operator=(const std::string& text)
{
    m_text = text;
    return *this;
}

void CZyString::Empty(bool freeMemory)
{
    m_text.clear();
    // Clearing alone usually keeps the storage for reuse; shrinking is a request to release it.
    if (freeMemory)
        m_text.shrink_to_fit();
}

CZyString& CZyString::Assign(const char* text, int length)
{
    m_text.clear();
    return Append(text, length);
}

CZyString& CZyString::Append(const char* text, int length)
{
    // A negative length means up to the NUL. Any other is taken as it stands, so the caller must
    // have that many readable bytes.
    if (text)
        m_text.append(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
    return *this;
}

CZyString& CZyString::FormatV(const char* format, va_list args)
{
    m_text.clear();
    if (!format)
        return *this;
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // writing pass.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // An empty result and a formatting error both leave the text empty.
    if (length > 0) {
        m_text.resize(static_cast<size_t>(length));
        // For "abc" the size is 3 and the limit 4; the extra byte is the NUL, which falls on the
        // string's own terminator.
        std::vsnprintf(&m_text[0], m_text.size() + 1, format, args);
    }
    return *this;
}

CZyString& CZyString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
    return *this;
}

CZyString& CZyString::AppendFormat(const char* format, ...)
{
    // FormatV clears its target, so the addition is built apart. This also lets the present text
    // be one of the arguments.
    CZyString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
    return *this;
}

bool CZyString::IsEqual(const char* a, const char* b, bool ignoreCase)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    return ignoreCase ? strcasecmp(a, b) == 0 : std::strcmp(a, b) == 0;
}

bool CZyString::IsEqual(const char* other, bool ignoreCase) const
{
    // This compares the full length, whereas the case-blind path stops at the first NUL.
    if (!ignoreCase)
        return m_text == (other ? other : "");
    return IsEqual(m_text.c_str(), other, true);
}

bool CZyString::IsEqual(const CZyString& other, bool ignoreCase) const
{
    return ignoreCase ? IsEqual(m_text.c_str(), other.GetText(), true) : m_text == other.m_text;
}

int CZyString::Find(const char* what, int from) const
{
    if (!what || from < 0)
        return -1;
    // A start beyond the end finds nothing and gives -1.
    const size_t at = m_text.find(what, static_cast<size_t>(from));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CZyString CZyString::Mid(int from, int length) const
{
    // substr throws for a start beyond the end, so that is caught here. A length that is too long
    // is merely cut: Mid(3, 10) of "hello" gives "lo".
    if (from < 0 || from >= GetLength())
        return CZyString();
    return CZyString(m_text.substr(static_cast<size_t>(from), length < 0 ? std::string::npos : static_cast<size_t>(length)));
}

CZyString CZyString::FromQString(const QString& text)
{
    return CZyString(text.toUtf8().toStdString());
}
