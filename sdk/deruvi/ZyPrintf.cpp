#include "sdk/deruvi/ZyPrintf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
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

namespace {

// Where a value that starts at from ends: at one of the stops, a blank or a
// quote (log lines put addresses between them), or the end.
size_t valueEnd(const std::string& text, size_t from, const char* stops)
{
    size_t end = from;
    while (end < text.size() && !std::strchr(stops, text[end]) && !std::strchr(" \t\r\n\"'", text[end]))
        ++end;
    return end;
}

// Every "name=value" whose name starts the text, a blank, or follows one of
// the boundaries gets "**" as its value.
void maskValues(std::string& text, std::initializer_list<const char*> names, const char* boundaries,
                const char* stops)
{
    for (const char* name : names) {
        const size_t length = std::strlen(name);
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
            if (at + length >= lower.size() || lower[at + length] != '=')
                continue;
            // "monkey=" holds no key.
            if (at > 0 && !std::strchr(boundaries, lower[at - 1]) && !std::isspace((unsigned char)lower[at - 1]))
                continue;
            const size_t value = at + length + 1;
            const size_t end = valueEnd(lower, value, stops);
            text.replace(value, end - value, "**");
            lower.replace(value, end - value, "**");
        }
    }
}

} // namespace

std::string ZyMaskCredentials(std::string text)
{
    // User info: up to the authority's last '@', also past a '?' or '#' that
    // an unencoded password may hold.
    for (size_t scheme = text.find("://"); scheme != std::string::npos; scheme = text.find("://", scheme + 3)) {
        const size_t start = scheme + 3;
        const size_t end = valueEnd(text, start, "/");
        const size_t at = end > start ? text.rfind('@', end - 1) : std::string::npos;
        if (at != std::string::npos && at >= start)
            text.erase(start, at + 1 - start);
    }
    // A token as a path segment ("/authen=abc/ids=1") or a parameter.
    maskValues(text, {"authen"}, "/?&;", "/?&#");
    // A password may hold '/', so only '&' and '#' end these.
    maskValues(text, {"password", "passwd", "pwd", "pass", "token", "key", "secret", "auth", "sign"}, "?&;", "&#");
    return text;
}
