#include "foundation/DateConvert.h"

namespace {

struct CalendarDate
{
    int year;
    int month;
    int day;
};

// The same day in both calendars, where both counts start.
constexpr CalendarDate kEnglishEpoch{1900, 3, 21};
constexpr CalendarDate kFarsiEpoch{1279, 1, 1};
constexpr int kMaxYear = 9999;

int monthLength(int calendar, int year, int month)
{
    return calendar == DATECONVERT_CALENDAR_ENGLISH ? getdayofmonth_english(year, month)
                                                     : getdayofmonth_farsi(year, month);
}

int yearLength(int calendar, int year)
{
    return 365 + (calendar == DATECONVERT_CALENDAR_ENGLISH ? g_rlm_is_leap_from_english(year)
                                                          : g_rlm_is_leap_from_farsi(year));
}

int dayOfYear(int calendar, const CalendarDate& date)
{
    return getyeardaysnumber(date.year, 1, 0, date.month, date.day, calendar);
}

bool isBefore(const CalendarDate& a, const CalendarDate& b)
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    return a.day < b.day;
}

bool isConvertible(int calendar, const CalendarDate& date, const CalendarDate& epoch)
{
    return date.year <= kMaxYear && date.month >= 1 && date.month <= 12 && date.day >= 1
        && date.day <= monthLength(calendar, date.year, date.month) && !isBefore(date, epoch);
}

} // namespace

int g_rlm_is_leap_from_english(int year)
{
    return (year % 100 == 0 ? year % 400 == 0 : year % 4 == 0) ? 1 : 0;
}

int g_rlm_is_leap_from_farsi(int year)
{
    // The official calendar puts Nowruz at the equinox; between the cycle
    // breaks of 1210 and 1635 that is exactly this 33-year cycle of eight leap
    // years (1399, 1403, 1408, ...). The 128-year rule would make 1404 the
    // leap year instead of 1403 and put every day of 1404 one day off.
    // In 64 bits: year - 1209 passes INT_MIN for the lowest years.
    long long position = (static_cast<long long>(year) - 1209) % 33;
    if (position < 0)
        position += 33;
    return position % 4 == 1 ? 1 : 0;
}

int getdayofmonth_english(int year, int month)
{
    switch (month) {
    case 2:
        return g_rlm_is_leap_from_english(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

int getdayofmonth_farsi(int year, int month)
{
    if (month >= 1 && month <= 6)
        return 31;
    if (month == 12)
        return g_rlm_is_leap_from_farsi(year) ? 30 : 29;
    return 30;
}

int getyeardaysnumber(int year, int month1, int day1, int month2, int day2, int calendar)
{
    if (calendar != DATECONVERT_CALENDAR_ENGLISH && calendar != DATECONVERT_CALENDAR_FARSI)
        return -1;
    // Months of the year only: any other month number would be counted month
    // by month, up to billions of them. Day 0 stands for the month's end.
    if (month1 < 1 || month1 > 12 || month2 < 1 || month2 > 12)
        return -1;
    if (day1 < 0 || day1 > monthLength(calendar, year, month1) || day2 < 0
        || day2 > monthLength(calendar, year, month2))
        return -1;
    const int end = day2 == 0 ? monthLength(calendar, year, month2) : day2;
    if (month1 == month2)
        return end - day1;
    if (month2 < month1)
        return 0;
    int days = monthLength(calendar, year, month1) - day1;
    for (int month = month1 + 1; month < month2; ++month)
        days += monthLength(calendar, year, month);
    return days + end;
}

int compareandexchange(SYSTEM_TIME* a, SYSTEM_TIME* b)
{
    if (!a || !b)
        return 0;
    if (!isBefore({b->year, b->month, b->day}, {a->year, a->month, a->day}))
        return 0;
    const SYSTEM_TIME earlier = *b;
    b->year = a->year;
    b->month = a->month;
    b->day = a->day;
    a->year = earlier.year;
    a->month = earlier.month;
    a->day = earlier.day;
    return 1;
}

SYSTEM_TIME dateconvert(SYSTEM_TIME date, int direction)
{
    SYSTEM_TIME result = date;
    result.year = result.month = result.day = 0;

    int from = 0;
    int to = 0;
    CalendarDate sourceEpoch{};
    CalendarDate targetEpoch{};
    if (direction == DATECONVERT_ENGLISH_TO_FARSI) {
        from = DATECONVERT_CALENDAR_ENGLISH;
        to = DATECONVERT_CALENDAR_FARSI;
        sourceEpoch = kEnglishEpoch;
        targetEpoch = kFarsiEpoch;
    } else if (direction == DATECONVERT_FARSI_TO_ENGLISH) {
        from = DATECONVERT_CALENDAR_FARSI;
        to = DATECONVERT_CALENDAR_ENGLISH;
        sourceEpoch = kFarsiEpoch;
        targetEpoch = kEnglishEpoch;
    } else {
        return result;
    }
    const CalendarDate source{date.year, date.month, date.day};
    if (!isConvertible(from, source, sourceEpoch))
        return result;

    // Days since the common start, then the same number of days walked
    // forward in the other calendar: exact both ways, leap days included.
    int days = dayOfYear(from, source) - dayOfYear(from, sourceEpoch);
    for (int year = sourceEpoch.year; year < source.year; ++year)
        days += yearLength(from, year);

    int year = targetEpoch.year;
    int day = dayOfYear(to, targetEpoch) + days;
    while (day > yearLength(to, year))
        day -= yearLength(to, year++);
    int month = 1;
    while (day > monthLength(to, year, month))
        day -= monthLength(to, year, month++);

    result.year = year;
    result.month = month;
    result.day = day;
    return result;
}
