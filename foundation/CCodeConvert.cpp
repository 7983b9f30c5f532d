/*
 * Converts between QString and C strings. Both encoding functions share one bounded encoder and
 * return a pointer to their own per-thread buffer, so a caller must copy the result before calling
 * the same function again on that thread.
 */
#include "foundation/CCodeConvert.h"

#include <QTextCodec>
#include <QTextEncoder>

#include <cstring>
#include <memory>

namespace {

// Encodes text one character (code point) at a time and stops before the
// first character that would not fit, so no character is cut in half.
void encodeBounded(QTextCodec* codec, const QString& text, char (&buffer)[CCodeConvert::MaxBytes + 1])
{
    int used = 0;
    // Without a codec the result is an empty string.
    if (codec) {
        std::unique_ptr<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
        for (int i = 0; i < text.size();) {
            // A surrogate pair is encoded as one unit; a lone surrogate goes through by itself.
            const int length = (text.at(i).isHighSurrogate() && i + 1 < text.size()
                                && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
            const QByteArray bytes = encoder->fromUnicode(text.constData() + i, length);
            // With 254 bytes used, a two-byte character would make 256, so the text ends at 254.
            // The terminator's index is therefore at most 255, the last of the buffer.
            if (used + bytes.size() > CCodeConvert::MaxBytes)
                break;
            std::memcpy(buffer + used, bytes.constData(), size_t(bytes.size()));
            used += bytes.size();
            i += length;
        }
    }
    buffer[used] = '\0';
}

} // namespace

QString CCodeConvert::UTF82Unicode(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

char* CCodeConvert::Unicode2UTF8(QString text)
{
    thread_local char szReturn[MaxBytes + 1];
    encodeBounded(QTextCodec::codecForMib(106), text, szReturn);
    return szReturn;
}

char* CCodeConvert::Unicode2ASNI(QString text)
{
    thread_local char szReturn[MaxBytes + 1];
    encodeBounded(QTextCodec::codecForLocale(), text, szReturn);
    return szReturn;
}
