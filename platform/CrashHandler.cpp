/*
 * Writes a text report when a fatal signal arrives, then lets the process die by that signal.
 * installCrashHandler runs beforehand in normal code and fills g_prefix and g_utcOffset;
 * crashHandler reaches them through writeReport, which opens the file, prints with the put
 * functions and closes it. The handler may interrupt code that holds the heap lock, so what it
 * calls must stay away from malloc, stdio and locks. That is why numbers, dates and the status
 * text are converted by hand. crashFilePrefix uses Qt strings and belongs to the time before
 * installation.
 */
#include "platform/CrashHandler.h"

#include <QVector>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// One file name on Linux holds at most 255 bytes (the 259 characters of
// Windows would not fit); the time and ".dmp" follow the prefix.
constexpr int kMaxFileName = 255;
constexpr char kExtension[] = ".dmp";
// 255 - 15 - 4 leaves 236 bytes for the prefix.
constexpr int kMaxPrefix = kMaxFileName - kCrashTimeLength - int(sizeof(kExtension) - 1);
// Enough for the report and a backtrace, also in an instrumented build; an
// alternate stack the thread already has of at least kKeepAltStack is kept
// (a sanitizer that set one up frees it itself at thread exit).
constexpr std::size_t kAltStackSize = 128 * 1024;
constexpr std::size_t kKeepAltStack = 32 * 1024;
constexpr int kBacktraceFrames = 64;

// Everything the handler needs is prepared here at install time, so that the
// handler allocates nothing and calls no time-zone code.
char g_prefix[kMaxPrefix + 1];
// Seconds east of UTC, for example 3600 for UTC+1. It keeps its value if localtime_r fails during
// installation.
long g_utcOffset = 0;
// Signal stacks belong to a thread, so this single buffer serves only the thread that installs the
// handler.
alignas(16) char g_altStack[kAltStackSize];

// ---- async-signal-safe output -----------------------------------------------

void put(int fd, const char* text, std::size_t length)
{
    // write() may take only part of the text, so the rest is offered again. After an error other
    // than EINTR the remainder is dropped, since the handler has nowhere to report it.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= std::size_t(written);
    }
}

void put(int fd, const char* text)
{
    put(fd, text, std::strlen(text));
}

void putDecimal(int fd, long long value)
{
    // Filled from the end backwards; 24 places are enough for a sign and 19 digits.
    char digits[24];
    int at = int(sizeof(digits));
    const bool negative = value < 0;
    // Negated in unsigned arithmetic, because the positive counterpart of the smallest long long
    // does not fit the signed type.
    unsigned long long rest = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[--at] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        digits[--at] = '-';
    put(fd, digits + at, sizeof(digits) - std::size_t(at));
}

void putHex(int fd, unsigned long long value)
{
    static const char hex[] = "0123456789abcdef";
    char digits[18] = {'0', 'x'};
    // The lowest four bits go to the last place, and the width is fixed at 16 digits: 255 becomes
    // 0x00000000000000ff.
    for (int i = 0; i < 16; ++i)
        digits[17 - i] = hex[(value >> (4 * i)) & 0xf];
    put(fd, digits, sizeof(digits));
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

void putRegister(int fd, const char* name, unsigned long long value)
{
    put(fd, "  ");
    put(fd, name);
    put(fd, " ");
    putHex(fd, value);
    put(fd, "\n");
}

void putRegisters(int fd, const void* context)
{
    if (!context)
        return;
    // The context holds the registers saved when the signal arrived, so they belong to the
    // interrupted code and not to this handler.
    const auto* uc = static_cast<const ucontext_t*>(context);
    put(fd, "registers:\n");
#if defined(__x86_64__)
    static const struct { const char* name; int index; } registers[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX},
        {"rcx", REG_RCX}, {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},
        {"r9", REG_R9}, {"r10", REG_R10}, {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13},
        {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL}, {"err", REG_ERR},
        {"trapno", REG_TRAPNO}, {"cr2", REG_CR2}};
    for (const auto& r : registers)
        putRegister(fd, r.name, static_cast<unsigned long long>(uc->uc_mcontext.gregs[r.index]));
#elif defined(__aarch64__)
    static const char* const names[] = {"x0", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9",
        "x10", "x11", "x12", "x13", "x14", "x15", "x16", "x17", "x18", "x19", "x20", "x21", "x22",
        "x23", "x24", "x25", "x26", "x27", "x28", "x29", "x30"};
    putRegister(fd, "pc", uc->uc_mcontext.pc);
    putRegister(fd, "sp", uc->uc_mcontext.sp);
    putRegister(fd, "pstate", uc->uc_mcontext.pstate);
    for (int i = 0; i < 31; ++i)
        putRegister(fd, names[i], uc->uc_mcontext.regs[i]);
#else
    put(fd, "  (not recorded on this processor)\n");
#endif
}

// The report holds what locates the fault and nothing of the process's
// memory: the client holds keys and passwords.
void writeReport(int signal, const siginfo_t* info, const void* context)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int fd = openCrashFile(g_prefix, now.tv_sec, g_utcOffset);
    if (fd < 0)
        return;

    put(fd, "crash report\nsignal: ");
    putDecimal(fd, signal);
    put(fd, " (");
    put(fd, signalName(signal));
    put(fd, ")\n");
    put(fd, "pid: ");
    putDecimal(fd, ::getpid());
    put(fd, " thread: ");
    putDecimal(fd, long(::syscall(SYS_gettid)));
    put(fd, "\n");
    if (info) {
        put(fd, "code: ");
        putDecimal(fd, info->si_code);
        put(fd, "\n");
        // A positive si_code means the kernel raised the signal for a fault, and si_addr is
        // meaningful. Values of 0 and below come from kill(), raise() and the like, where si_pid
        // names the sender. abort() sends its signal from within the process, so SIGABRT takes the
        // second branch.
        if (info->si_code > 0 && signal != SIGABRT) {
            put(fd, "fault address: ");
            putHex(fd, reinterpret_cast<unsigned long long>(info->si_addr));
        } else {
            put(fd, "sent by pid: ");
            putDecimal(fd, info->si_pid);
        }
        put(fd, "\n");
    }
    putRegisters(fd, context);
    // Last, because it is what may fault on a damaged stack.
    put(fd, "backtrace:\n");
    // These 64 pointers lie on the signal stack, so a larger count also eats into kAltStackSize.
    void* frames[kBacktraceFrames];
    const int count = ::backtrace(frames, kBacktraceFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

void crashHandler(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    // A debugger gets the signal as it stands, without a report in between.
    if (!debuggerAttached())
        writeReport(signal, info, context);
    // SA_RESETHAND restored the default action; let the signal through so
    // the process dies by it as it would have without us.
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // The signal is blocked while its handler runs, so raise() alone would leave it pending until
    // the return. The default action has to be set before the unblocking, because a signal already
    // waiting is delivered at once.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(signal);
    // Reached only if the signal did not end the process, for instance because a debugger
    // discarded it; the interrupted code then finds its errno unchanged.
    errno = savedErrno;
}

bool isSafeFileNameCharacter(uint codePoint)
{
    if (codePoint > 0x7f)
        return true;
    if (codePoint < 0x20 || codePoint == 0x7f)
        return false;
    // strchr() would also match the terminating NUL, but code point 0 was already refused above.
    return !std::strchr("/\\:*?\"<>|", int(codePoint));
}

} // namespace

QByteArray crashFilePrefix(const QString& applicationName, const char* tag)
{
    const QByteArray suffix = QByteArray("-") + tag + '-';
    // The suffix stays whole and the name gives way: for the tag "ab" the suffix "-ab-" takes 4 of
    // the 236 bytes and leaves 232.
    const int room = kMaxPrefix - suffix.size();
    QByteArray name;
    const QVector<uint> codePoints = applicationName.toUcs4();
    for (uint codePoint : codePoints) {
        if (!isSafeFileNameCharacter(codePoint))
            codePoint = '_';
        // Characters are measured and added in their UTF-8 form as a whole, so the cut cannot fall
        // inside one.
        const QByteArray encoded = QString::fromUcs4(&codePoint, 1).toUtf8();
        if (name.size() + encoded.size() > room)
            break;
        name += encoded;
    }
    return name + suffix;
}

void formatCrashTime(qint64 unixTime, long offsetSeconds, char out[kCrashTimeLength + 1])
{
    // 0000-01-01 00:00:00 and 9999-12-31 23:59:59: what four digits of year hold.
    constexpr qint64 kFirst = -62167219200;
    constexpr qint64 kLast = 253402300799;
    qint64 local = 0;
    // The sum can only overflow in the direction of unixTime's own sign, so that sign picks the
    // end.
    if (__builtin_add_overflow(unixTime, qint64(offsetSeconds), &local))
        local = unixTime < 0 ? kFirst : kLast;
    local = local < kFirst ? kFirst : local > kLast ? kLast : local;
    qint64 days = local / 86400;
    qint64 seconds = local % 86400;
    // Division rounds toward zero, so times before 1970 need the day moved down. For -1 the day is
    // 0 and the second -1, corrected to day -1 and second 86399, which prints 19691231-235959.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // Days to civil date (proleptic Gregorian), after H. Hinnant.
    const qint64 z = days + 719468;
    // z counts days from 0000-03-01, and an era is 400 years or 146097 days. Years that begin in
    // March have the leap day at their end. For Unix time 0, z is 719468, era 4, dayOfEra 135080,
    // yearOfEra 369 and dayOfYear 306.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March to July and August to December each span 153 days, which is what lets a linear formula
    // find the month. Day 306 gives shiftedMonth 10, day 1 and month 1. January and February fall
    // in the next calendar year, so the year is 369 + 1600 + 1 = 1970.
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));

    const int values[] = {year, month, day, int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60)};
    const int widths[] = {4, 2, 2, 2, 2, 2};
    int at = 0;
    for (int i = 0; i < 6; ++i) {
        if (i == 3)
            out[at++] = '-';
        int value = values[i] < 0 ? 0 : values[i];
        // Filling each field from its last digit gives the leading zeros: 7 in two places becomes
        // 07.
        for (int digit = widths[i] - 1; digit >= 0; --digit) {
            out[at + digit] = char('0' + value % 10);
            value /= 10;
        }
        at += widths[i];
    }
    out[at] = '\0';
}

int openCrashFile(const char* prefix, qint64 unixTime, long offsetSeconds)
{
    char name[PATH_MAX];
    std::size_t prefixLength = std::strlen(prefix);
    // The longest ending, "-NN" with ".dmp" and the NUL, takes 8 bytes, so the copies below need
    // no check of their own.
    if (prefixLength + kCrashTimeLength + 8 >= sizeof(name))
        return -1;
    std::memcpy(name, prefix, prefixLength);
    formatCrashTime(unixTime, offsetSeconds, name + prefixLength);
    char stamp[kCrashTimeLength + 1];
    // Kept apart because a shortened prefix moves the stamp forward, over its old place in name.
    std::memcpy(stamp, name + prefixLength, sizeof(stamp));
    std::memcpy(name + prefixLength + kCrashTimeLength, kExtension, sizeof(kExtension));
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name, flags, 0600);
    // Only a taken name is worth another try; a missing folder, for example, would fail the same
    // way again.
    if (fd >= 0 || errno != EEXIST)
        return fd;

    // Taken: a numbered name. The file name (after the last '/') must stay
    // within 255 bytes; "-NN" may need the prefix shortened, never inside a
    // UTF-8 character.
    const char* slash = std::strrchr(prefix, '/');
    const std::size_t folderLength = slash ? std::size_t(slash - prefix) + 1 : 0;
    // 15 + 3 + 4 = 22 bytes follow the prefix, so its file name part may hold 233; one of 236
    // bytes loses at least 3.
    const std::size_t fixed = kCrashTimeLength + 3 + sizeof(kExtension) - 1;
    while (prefixLength > folderLength && prefixLength - folderLength + fixed > std::size_t(kMaxFileName)) {
        --prefixLength;
        // prefix[prefixLength] is the first byte cut off. While it is a UTF-8 continuation byte
        // (10xxxxxx), the cut lies inside a character and moves further back.
        while (prefixLength > folderLength && (static_cast<unsigned char>(prefix[prefixLength]) & 0xC0) == 0x80)
            --prefixLength;
    }
    for (int copy = 1; copy <= 99; ++copy) {
        char* at = name + prefixLength;
        std::memcpy(at, stamp, kCrashTimeLength);
        at += kCrashTimeLength;
        *at++ = '-';
        if (copy >= 10)
            *at++ = char('0' + copy / 10);
        *at++ = char('0' + copy % 10);
        std::memcpy(at, kExtension, sizeof(kExtension));
        fd = ::open(name, flags, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

long tracerPidFromStatus(const char* text, std::size_t length)
{
    static const char key[] = "TracerPid:";
    const std::size_t keyLength = sizeof(key) - 1;
    for (std::size_t line = 0; line < length;) {
        // Compared only at the start of a line, so the same text inside another value does not
        // match.
        if (length - line >= keyLength && std::memcmp(text + line, key, keyLength) == 0) {
            std::size_t at = line + keyLength;
            while (at < length && (text[at] == ' ' || text[at] == '\t'))
                ++at;
            long pid = 0;
            while (at < length && text[at] >= '0' && text[at] <= '9') {
                const int digit = text[at++] - '0';
                // Once at LONG_MAX the value stays there, because further digits meet the same
                // condition.
                pid = pid > (LONG_MAX - digit) / 10 ? LONG_MAX : pid * 10 + digit;
            }
            return pid;
        }
        const void* end = std::memchr(text + line, '\n', length - line);
        if (!end)
            break;
        line = std::size_t(static_cast<const char*>(end) - text) + 1;
    }
    return 0;
}

bool debuggerAttached()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    // An unreadable status counts as no debugger, so the report is still written.
    if (fd < 0)
        return false;
    char buffer[4096];
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, buffer + total, sizeof(buffer) - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += std::size_t(got);
        if (total == sizeof(buffer))
            break;
    }
    ::close(fd);
    return tracerPidFromStatus(buffer, total) != 0;
}

bool installCrashHandler(const QByteArray& prefix)
{
    // A longer prefix is cut to 236 bytes. It is stored before the handlers are set below, since
    // one may run from that moment on.
    const int length = qMin(prefix.size(), kMaxPrefix);
    std::memcpy(g_prefix, prefix.constData(), std::size_t(length));
    g_prefix[length] = '\0';

    ::tzset();
    // localtime_r() need not read the time zone settings itself, hence the tzset() before it.
    const time_t now = ::time(nullptr);
    tm local{};
    if (::localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;

    // The first backtrace() loads the unwinder, which allocates: do it now.
    void* frames[2];
    ::backtrace(frames, 2);

    stack_t current{};
    if (::sigaltstack(nullptr, &current) != 0)
        return false;
    // A second installation from the same thread finds g_altStack here, large enough, and keeps
    // it.
    if ((current.ss_flags & SS_DISABLE) || current.ss_size < kKeepAltStack) {
        stack_t stack{};
        stack.ss_sp = g_altStack;
        stack.ss_size = sizeof(g_altStack);
        if (::sigaltstack(&stack, nullptr) != 0)
            return false;
    }

    struct sigaction action{};
    action.sa_sigaction = crashHandler;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK lets the handler run even when the thread's own stack has overflowed.
    // SA_RESETHAND keeps a repeat of the signal from entering the handler again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    bool installed = true;
    // sigaction() stands first in the condition, so the remaining signals still get their handler
    // after one has failed.
    for (int signal : kFatalSignals)
        installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

} // namespace Platform
