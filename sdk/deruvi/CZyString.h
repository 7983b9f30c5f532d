// An 8-bit text of the base library (UTF-8 or the local code page, as the
// caller fills it), always NUL-terminated, read through its text pointer.
#pragma once

#include <cstdarg>
#include <string>

#include <QString>

#include "sdk/deruvi/DeruviExport.h"

// Threads: a plain value; one thread at a time.
class DERUVI_EXPORT CZyString
{
public:
    CZyString();
    CZyString(const char* text);
    CZyString(const char* text, int length);
    CZyString(const std::string& text);
    CZyString(const CZyString& other);
    CZyString(CZyString&& other) noexcept;
    ~CZyString();

    CZyString& operator=(const CZyString& other);
    CZyString& operator=(CZyString&& other) noexcept;
    CZyString& operator=(const char* text);
    CZyString& operator=(const std::string& text);

    // The text, never null ("" when empty); valid until the next change.
    const char* GetText() const { return m_text.c_str(); }
    const char* c_str() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    // Empties the text; freeMemory also gives its storage back.
    void Empty(bool freeMemory = false);

    CZyString& Assign(const char* text, int length = -1);
    CZyString& Append(const char* text, int length = -1);
    CZyString& operator+=(const char* text) { return Append(text); }
    // printf-style; outside text goes in as an argument, never as the format.
    CZyString& Format(const char* format, ...) DERUVI_PRINTF(2, 3);
    CZyString& AppendFormat(const char* format, ...) DERUVI_PRINTF(2, 3);
    CZyString& FormatV(const char* format, va_list args);

    // Null and "" compare equal.
    bool IsEqual(const char* other, bool ignoreCase = false) const;
    bool IsEqual(const CZyString& other, bool ignoreCase = false) const;
    static bool IsEqual(const char* a, const char* b, bool ignoreCase = false);

    int Find(const char* what, int from = 0) const;
    CZyString Mid(int from, int length = -1) const;

    // UTF-8 conversions for Qt code.
    QString ToQString() const { return QString::fromUtf8(m_text.data(), static_cast<int>(m_text.size())); }
    static CZyString FromQString(const QString& text);

    bool operator==(const CZyString& other) const { return m_text == other.m_text; }
    bool operator!=(const CZyString& other) const { return m_text != other.m_text; }

private:
    std::string m_text;
};
