#include "sdk/deruvi/ZyPrintf.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex s_sinkMutex;
std::function<void(const char*)> s_sink;

} // namespace

int ZyVPrintf(const char* format, va_list args)
{
    if (!format)
        return -1;
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return -1;
    std::string line(static_cast<size_t>(length), '\0');
    std::vsnprintf(&line[0], line.size() + 1, format, args);

    std::lock_guard<std::mutex> lock(s_sinkMutex);
    if (s_sink) {
        s_sink(line.c_str());
    } else {
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }
    return length;
}

int ZyPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = ZyVPrintf(format, args);
    va_end(args);
    return written;
}

void ZySetPrintfSink(std::function<void(const char*)> sink)
{
    std::lock_guard<std::mutex> lock(s_sinkMutex);
    s_sink = std::move(sink);
}
