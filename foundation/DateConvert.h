// Gregorian ("english") and Persian solar ("farsi") dates for the client
// program: leap years, month lengths, day counts and conversion both ways.
// Pure C functions, safe from any thread.
#pragma once

#include "foundation/BrennixExport.h"

#include <stdint.h>

// A date of either calendar. Only year, month (1..12) and day (1..31) are
// read and written here; the other fields belong to the caller.
typedef struct SYSTEM_TIME {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t millisecond;
    int32_t dayOfWeek;
} SYSTEM_TIME;

// Calendars of getyeardaysnumber.
enum { DATECONVERT_CALENDAR_ENGLISH = 1, DATECONVERT_CALENDAR_FARSI = 2 };
// Directions of dateconvert.
enum { DATECONVERT_ENGLISH_TO_FARSI = 1, DATECONVERT_FARSI_TO_ENGLISH = 2 };

// 1 for a Gregorian leap year, else 0.
BRENNIX_EXTERN_C int g_rlm_is_leap_from_english(int year);
// 1 for a Persian leap year, else 0. Follows the official calendar over the
// whole supported range (1279 to 1579, Gregorian 1900 to 2200) and continues
// its 33-year cycle beyond.
BRENNIX_EXTERN_C int g_rlm_is_leap_from_farsi(int year);
// Days of the month; a month number outside 1..12 counts 31.
BRENNIX_EXTERN_C int getdayofmonth_english(int year, int month);
// Days of the month; a month number outside 1..12 counts 30.
BRENNIX_EXTERN_C int getdayofmonth_farsi(int year, int month);
// Days from (month1, day1), excluded, to (month2, day2), included, within one
// year of the calendar; day2 0 means the end of month2, so (1, 0, m, d) gives
// the day of the year. 0 when month2 comes before month1; -1 for a calendar
// other than 1 and 2, a month outside 1..12 or a day outside 0..the month's
// length.
BRENNIX_EXTERN_C int getyeardaysnumber(int year, int month1, int day1, int month2, int day2, int calendar);
// Puts the earlier of the two dates (year, month, day only) into a; 1 when it
// swapped them, 0 when a was not later or a pointer is null.
BRENNIX_EXTERN_C int compareandexchange(SYSTEM_TIME* a, SYSTEM_TIME* b);
// The date in the other calendar (direction 1: Gregorian to Persian, 2: back),
// the other fields as given. Year, month and day are all 0 for a date that is
// not one of its calendar (month outside 1..12, day outside the month, year
// above 9999), one before the calendars' common start (Gregorian 1900-03-21,
// Persian 1279-01-01), or another direction.
BRENNIX_EXTERN_C SYSTEM_TIME dateconvert(SYSTEM_TIME date, int direction);
