/*
 * Encodes bytes as Base64 and decodes them back, each into one malloc buffer sized before the loop
 * and ended with a NUL. The encoder packs three bytes into 24 bits and cuts them into four
 * symbols; the decoder collects six bits per symbol and emits a byte whenever eight are there.
 */
#include "sdk/deruvi/DeRUVI64.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char s_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

int DeRUVI64Encode(char** out, int* outLength, const char* in, int inLength)
{
    if (!out || !outLength || inLength < 0 || inLength > DeRUVI64MaxEncodeLength || (!in && inLength > 0))
        return -1;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 symbols.
    const size_t length = (static_cast<size_t>(inLength) + 2) / 3 * 4;
    char* text = static_cast<char*>(std::malloc(length + 1));
    if (!text)
        return -1;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(in);
    size_t o = 0;
    int i = 0;
    for (; i + 2 < inLength; i += 3) {
        // "Man" is 77, 97, 110, which splits into 19, 22, 5, 46 and gives "TWFu".
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text[o++] = s_alphabet[(v >> 18) & 63];
        text[o++] = s_alphabet[(v >> 12) & 63];
        text[o++] = s_alphabet[(v >> 6) & 63];
        text[o++] = s_alphabet[v & 63];
    }
    if (i < inLength) {
        const bool two = i + 1 < inLength;
        // One or two bytes are left, with the absent ones taken as zero bits: "M" alone gives
        // "TQ==".
        const unsigned v = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0);
        text[o++] = s_alphabet[(v >> 18) & 63];
        text[o++] = s_alphabet[(v >> 12) & 63];
        text[o++] = two ? s_alphabet[(v >> 6) & 63] : '=';
        text[o++] = '=';
    }
    text[o] = '\0';
    *out = text;
    *outLength = static_cast<int>(o);
    return 0;
}

int DeRUVI64Decode(char** out, int* outLength, const char* in, int inLength)
{
    if (!out || !outLength || (!in && inLength != 0))
        return -1;
    *out = nullptr;
    *outLength = 0;
    const size_t length = inLength < 0 ? std::strlen(in) : static_cast<size_t>(inLength);
    if (length > static_cast<size_t>(INT_MAX))
        return -1;
    // The extra 4 covers the NUL and the up to two bytes an incomplete last group can write before
    // it is refused below.
    char* bytes = static_cast<char*>(std::malloc(length / 4 * 3 + 4));
    if (!bytes)
        return -1;
    unsigned accumulator = 0;
    int bits = 0;
    size_t o = 0;
    size_t symbols = 0;
    int padding = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (isSpace(c))
            continue;
        if (c == '=') {
            // Padding counts as symbols too, so "TQ=" fails the group-of-four test with 3.
            ++padding;
            ++symbols;
            continue;
        }
        const int value = sextet(c);
        if (value < 0 || padding > 0) { // no data after padding
            std::free(bytes);
            return -2;
        }
        ++symbols;
        // High bits may fall off the unsigned accumulator; just its lowest 12 are read.
        accumulator = (accumulator << 6) | unsigned(value);
        bits += 6;
        // "TQ==" yields 12 bits: eight form "M" and four zero bits remain. "TR==" would leave 0001
        // there, which the final check refuses.
        if (bits >= 8) {
            bits -= 8;
            bytes[o++] = static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    // Whole groups of four, at most two "=", and no stray bits of a dropped byte.
    if (symbols % 4 != 0 || padding > 2 || (accumulator & ((1u << bits) - 1)) != 0) {
        std::free(bytes);
        return -2;
    }
    bytes[o] = '\0';
    *out = bytes;
    *outLength = static_cast<int>(o);
    return 0;
}

void DeRUVI64Free(char* buffer)
{
    std::free(buffer);
}
