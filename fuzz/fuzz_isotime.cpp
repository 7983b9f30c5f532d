// The base library's times: any text read as ISO 8601, in a zone with an
// unusual offset, must either be refused or be written as text that reads
// back to the same moment; any packed date word that unpacks packs back to
// the same word.
#include "fuzz/FuzzSupport.h"

#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/CZyTime.h"

#include <cstring>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // +14:00 all year: the far end of the offsets.
    ::setenv("TZ", "Pacific/Kiritimati", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 4) {
        unsigned int word = 0;
        std::memcpy(&word, data, 4);
        CZyTime time;
        if (time.SetDateWord(word) == 0)
            FuzzSupport::check(time.GetDateWord() == word, "a date word packs back");
    }
    const QByteArray text = FuzzSupport::bytes(data, size);
    if (text.contains('\0'))
        return 0;
    CZyTime time;
    if (time.ParseISO8601(text.constData()) != 0)
        return 0;
    CZyString written;
    FuzzSupport::check(time.BuildISO8601(&written) == 0, "a time read is written");
    CZyTime back;
    FuzzSupport::check(back.ParseISO8601(written.GetText()) == 0, "what is written reads back");
    FuzzSupport::check(back.ToMSecsSinceEpoch() == time.ToMSecsSinceEpoch(), "to the same moment");
    CZyString readable;
    time.ToString(&readable, true);
    return 0;
}
