// The base library's Base64: any text decoded, and whatever decodes encodes
// to the canonical text of the same bytes; any bytes encoded decode back.
#include "fuzz/FuzzSupport.h"

#include "sdk/deruvi/DeRUVI64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* in = reinterpret_cast<const char*>(data);
    char* decoded = nullptr;
    int decodedLength = -1;
    const int result = DeRUVI64Decode(&decoded, &decodedLength, in, int(size));
    // Any answer other than these two aborts the run. After -2 the outputs are neither read nor
    // freed.
    FuzzSupport::check(result == 0 || result == -2, "decoding answers success or not Base64");
    if (result == 0) {
        const QByteArray bytes(decoded, decodedLength);
        // Both sides are encoded again before comparing, so a difference in the decoded bytes
        // shows as a difference in canonical text.
        FuzzSupport::check(bytes.toBase64() == QByteArray::fromBase64(FuzzSupport::bytes(data, size)).toBase64(),
                           "the same bytes as Qt reads");
        DeRUVI64Free(decoded);
    }
    char* text = nullptr;
    int textLength = -1;
    // The raw input is encoded whether or not it decoded above: the single byte "A" has to give
    // "QQ==".
    FuzzSupport::check(DeRUVI64Encode(&text, &textLength, in, int(size)) == 0, "bytes encode");
    FuzzSupport::check(QByteArray(text, textLength) == FuzzSupport::bytes(data, size).toBase64(), "as Qt encodes");
    char* back = nullptr;
    int backLength = -1;
    // Passes -1 instead of textLength, so this also covers decoding without a stated length.
    FuzzSupport::check(DeRUVI64Decode(&back, &backLength, text, -1) == 0, "the text decodes");
    FuzzSupport::check(QByteArray(back, backLength) == FuzzSupport::bytes(data, size), "to the same bytes");
    DeRUVI64Free(text);
    DeRUVI64Free(back);
    return 0;
}
