// Bounded copies of text into fixed-size C buffers, cut at a character
// boundary so a buffer never ends in half a character. Internal.
#pragma once

#include <QByteArray>

namespace TextBuffer {

// The longest beginning of the UTF-8 text of at most maxBytes bytes that
// does not end inside a character.
QByteArray utf8Prefix(const QByteArray& utf8, int maxBytes);

// Copies at most size - 1 bytes of bytes (cut at a UTF-8 boundary) and a
// terminating zero into to; false for a null buffer or size < 1.
bool copyTerminated(const QByteArray& bytes, char* to, int size);

} // namespace TextBuffer
