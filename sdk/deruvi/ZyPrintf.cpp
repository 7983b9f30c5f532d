#include "sdk/deruvi/ZyPrintf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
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

std::string ZyMaskCredentials(std::string text)
{
    for (size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const size_t start = scheme + 3;
        size_t end = start;
        while (end < text.size() && !std::strchr("/ \t\r\n\"'", text[end]))
            ++end;
        const size_t at = end > start ? text.rfind('@', end - 1) : std::string::npos;
        if (at != std::string::npos && at >= start)
            text.erase(start, at + 1 - start);
    }
    static const char* const secretKeys[] = {"password=", "passwd=", "pwd=", "pass=", "authen=", "token=", "key="};
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* name : secretKeys) {
        for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
            const size_t value = at + std::strlen(name);
            size_t end = value;
            while (end < lower.size() && !std::strchr("&/ \t\r\n\"'", lower[end]))
                ++end;
            text.replace(value, end - value, "**");
            lower.replace(value, end - value, "**");
        }
    }
    return text;
}
