#include "foundation/TextBuffer_p.h"

#include <cstring>

namespace TextBuffer {

QByteArray utf8Prefix(const QByteArray& utf8, int maxBytes)
{
    if (maxBytes <= 0)
        return QByteArray();
    if (utf8.size() <= maxBytes)
        return utf8;
    int cut = maxBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character
    // that does not fit; at most three of them belong to one character.
    int steps = 0;
    while (cut > 0 && steps < 4 && (static_cast<unsigned char>(utf8.at(cut)) & 0xc0) == 0x80) {
        --cut;
        ++steps;
    }
    if (steps == 4) // not UTF-8 after all: cut where asked
        cut = maxBytes;
    return utf8.left(cut);
}

bool copyTerminated(const QByteArray& bytes, char* to, int size)
{
    if (!to || size < 1)
        return false;
    const QByteArray fitting = utf8Prefix(bytes, size - 1);
    std::memcpy(to, fitting.constData(), size_t(fitting.size()));
    to[fitting.size()] = '\0';
    return true;
}

} // namespace TextBuffer
