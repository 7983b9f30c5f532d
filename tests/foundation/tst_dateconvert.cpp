// Gregorian/Persian conversion against an independent reference (Borkowski's
// arithmetic for the official calendar, with Qt's own Gregorian days), over
// every day of the supported range, plus the documented edge cases.
#include "support/BrennixTest.h"

#include "foundation/DateConvert.h"

#include <QDate>

#include <dlfcn.h>

namespace {

// ---- Reference: the official Persian calendar after K. M. Borkowski ---------
// Years where the pattern of leap years changes, from astronomical equinoxes.
const int kBreaks[] = {-61, 9, 38, 199, 426, 686, 756, 818, 1111, 1181, 1210, 1635, 2060, 2097, 2192,
    2262, 2324, 2394, 2456, 3178};

// What the two conversions below need to know about a Persian year: where it starts in the
// Gregorian calendar and whether it has a 366th day.
struct YearStart
{
    bool leap;
    int gregorianYear;
    int marchDay; // Gregorian March day of 1 Farvardin
};

// Counts the Persian leap years before jy and the Gregorian ones up to the matching year; the
// difference moves Nowruz around 20 March. For 1403 both counts come to 341, so the year starts on
// 20 March 2024. For 1404 they are 342 and 341, which gives 21 March 2025.
YearStart referenceYear(int jy)
{
    int leapJ = -14;
    int jp = kBreaks[0];
    int jump = 0;
    // Leaves jp at the start of the period that holds jy and jump at that period's length, while
    // leapJ gathers the leap years of the periods before it. The years from 1279 to 1579 needed by
    // the day-by-day test lie in the period from 1210 to 1635.
    for (size_t i = 1; i < sizeof(kBreaks) / sizeof(kBreaks[0]); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        if (jy < jm)
            break;
        // A full cycle of 33 years has 8 leap years, and the years left over add one for every
        // four. A period of 70 years adds 2 * 8 + 4 / 4 = 17.
        leapJ += jump / 33 * 8 + jump % 33 / 4;
        jp = jm;
    }
    int n = jy - jp;
    // Same count for the part of the current period before jy. For 1403, n is 193: 5 full cycles
    // give 40 and the remaining 28 years give (28 + 3) / 4 = 7.
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    // A period whose length leaves 4 over a multiple of 33 needs one more leap day for the year
    // four before its end.
    if (jump % 33 == 4 && jump - n == 4)
        ++leapJ;
    const int gy = jy + 621;
    // The integer divisions drop the century years that are not leap. For 2024 this is 506 - 15 -
    // 150 = 341.
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    // In the last years of a period the cycle position is shifted so that it leads up to the next
    // period. This affects the leap test only, as leapJ is already final.
    if (jump - n < 6)
        n = n - jump + (jump + 4) / 33 * 33;
    // Gives the number of years since the last leap year, 0 being a leap year itself. For 1407, n
    // + 1 is 198, a multiple of 33, so the result is -1 and becomes 4: the leap year comes after
    // five years, in 1408, and not after four.
    int leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1)
        leap = 4;
    return {leap == 0, gy, 20 + leapJ - leapG};
}

// Months 1 to 6 have 31 days, and jm / 7 turns on the correction of one day per month after the
// seventh. For 1403-12-30 the offset is 341 - 5 + 29 = 365 days after 20 March 2024, which is 20
// March 2025. The input is not checked.
qint64 referencePersianToJulianDay(int jy, int jm, int jd)
{
    const YearStart start = referenceYear(jy);
    return QDate(start.gregorianYear, 3, start.marchDay).toJulianDay() + (jm - 1) * 31 - jm / 7 * (jm - 7) + jd - 1;
}

// Works from the Nowruz that falls in the same Gregorian year; k is the number of days since then
// and is negative for dates before it.
SYSTEM_TIME referencePersian(qint64 julianDay)
{
    const int gy = QDate::fromJulianDay(julianDay).year();
    int jy = gy - 621;
    const YearStart start = referenceYear(jy);
    qint64 k = julianDay - QDate(gy, 3, start.marchDay).toJulianDay();
    int jm = 0;
    int jd = 0;
    // The first six months cover 6 * 31 = 186 days, numbered 0 to 185.
    if (k >= 0 && k <= 185) {
        jm = int(1 + k / 31);
        jd = int(k % 31 + 1);
    } else {
        if (k >= 0) {
            k -= 186;
        } else {
            jy -= 1;
            // The day belongs to the second half of the previous Persian year, which has 5 * 30 +
            // 29 = 179 days, or 180 in a leap year. For 1 January 2026, k is -79 and becomes 100,
            // so the month is 7 + 3 = 10 and the day 10 + 1 = 11: 1404-10-11.
            k += 179;
            if (referenceYear(jy).leap)
                k += 1;
        }
        jm = int(7 + k / 30);
        jd = int(k % 30 + 1);
    }
    SYSTEM_TIME date{};
    date.year = jy;
    date.month = jm;
    date.day = jd;
    return date;
}

// Does no checking, so the tests can build impossible dates with it. The time fields are zero.
SYSTEM_TIME makeDate(int year, int month, int day)
{
    SYSTEM_TIME date{};
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

// Comparing dates as text makes a failed QCOMPARE print both of them. Time fields are left out,
// and a zeroed date reads 0-00-00, the form the rejection tests look for.
QString text(const SYSTEM_TIME& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year).arg(date.month, 2, 10, QLatin1Char('0')).arg(date.day, 2, 10, QLatin1Char('0'));
}

// Compares without building strings, which matters in the loop over some 110,000 days.
bool sameDate(const SYSTEM_TIME& a, const SYSTEM_TIME& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

// The reference is first held to the official dates by itself. If that slot fails, a mismatch in
// everyDayBothWays says nothing about the library.
class tst_DateConvert : public QObject
{
    Q_OBJECT
private slots:
    void referenceMatchesOfficialDates_data();
    void referenceMatchesOfficialDates();
    void officialDates_data();
    void officialDates();
    void everyDayBothWays();
    void persianLeapYears_data();
    void persianLeapYears();
    void extremeYears_data();
    void extremeYears();
    void monthLengths_data();
    void monthLengths();
    void yearDays_data();
    void yearDays();
    void rejectsInvalidInput_data();
    void rejectsInvalidInput();
    void keepsCallerFields();
    void compareAndExchange_data();
    void compareAndExchange();
    void compareAndExchangeNull();
    void plainExportedNames();
};

// Gregorian and Persian pairs of Nowruz, year ends and days around them.
static void addOfficialRows()
{
    // Used by two data functions, so the reference and the library are held to the same rows.
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // The first day that converts; the day before it is among the rejected rows.
    QTest::newRow("epoch") << QDate(1900, 3, 21) << 1279 << 1 << 1;
    QTest::newRow("1300 Nowruz") << QDate(1921, 3, 21) << 1300 << 1 << 1;
    QTest::newRow("1357-11-22") << QDate(1979, 2, 11) << 1357 << 11 << 22;
    QTest::newRow("1399-12-30") << QDate(2021, 3, 20) << 1399 << 12 << 30;
    QTest::newRow("1400 Nowruz") << QDate(2021, 3, 21) << 1400 << 1 << 1;
    QTest::newRow("1402 Nowruz") << QDate(2023, 3, 21) << 1402 << 1 << 1;
    QTest::newRow("1403 Nowruz") << QDate(2024, 3, 20) << 1403 << 1 << 1;
    QTest::newRow("1403-01-02") << QDate(2024, 3, 21) << 1403 << 1 << 2;
    QTest::newRow("1403-12-30") << QDate(2025, 3, 20) << 1403 << 12 << 30;
    QTest::newRow("1404 Nowruz") << QDate(2025, 3, 21) << 1404 << 1 << 1;
    QTest::newRow("1404-10-11") << QDate(2026, 1, 1) << 1404 << 10 << 11;
    QTest::newRow("1404-12-29") << QDate(2026, 3, 20) << 1404 << 12 << 29;
    QTest::newRow("1405 Nowruz") << QDate(2026, 3, 21) << 1405 << 1 << 1;
}

void tst_DateConvert::referenceMatchesOfficialDates_data()
{
    addOfficialRows();
}

void tst_DateConvert::referenceMatchesOfficialDates()
{
    QFETCH(QDate, gregorian);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QCOMPARE(text(referencePersian(gregorian.toJulianDay())), text(makeDate(year, month, day)));
    QCOMPARE(referencePersianToJulianDay(year, month, day), gregorian.toJulianDay());
}

void tst_DateConvert::officialDates_data()
{
    addOfficialRows();
}

void tst_DateConvert::officialDates()
{
    QFETCH(QDate, gregorian);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const SYSTEM_TIME persian = makeDate(year, month, day);
    const SYSTEM_TIME english = makeDate(gregorian.year(), gregorian.month(), gregorian.day());
    QCOMPARE(text(dateconvert(english, DATECONVERT_ENGLISH_TO_FARSI)), text(persian));
    QCOMPARE(text(dateconvert(persian, DATECONVERT_FARSI_TO_ENGLISH)), text(english));
}

// Each direction gets its input from Qt or the reference, not from the other direction's result,
// so two opposite errors cannot cancel out.
void tst_DateConvert::everyDayBothWays()
{
    const qint64 first = QDate(1900, 3, 21).toJulianDay();
    const qint64 last = QDate(2200, 12, 31).toJulianDay();
    int mismatches = 0;
    // Stops after five mismatches, since one wrong leap year would otherwise print a warning for
    // hundreds of days.
    for (qint64 day = first; day <= last && mismatches < 5; ++day) {
        const QDate gregorian = QDate::fromJulianDay(day);
        const SYSTEM_TIME english = makeDate(gregorian.year(), gregorian.month(), gregorian.day());
        const SYSTEM_TIME persian = referencePersian(day);
        const SYSTEM_TIME toFarsi = dateconvert(english, DATECONVERT_ENGLISH_TO_FARSI);
        const SYSTEM_TIME toEnglish = dateconvert(persian, DATECONVERT_FARSI_TO_ENGLISH);
        if (!sameDate(toFarsi, persian) || !sameDate(toEnglish, english)) {
            qWarning("%s: expected %s, got %s and back %s", qPrintable(text(english)), qPrintable(text(persian)),
                qPrintable(text(toFarsi)), qPrintable(text(toEnglish)));
            ++mismatches;
        }
    }
    QCOMPARE(mismatches, 0);
}

// The rows include both kinds of gap: four years from 1399 to 1403, and five from 1403 to 1408.
void tst_DateConvert::persianLeapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("leap");
    QTest::newRow("1399") << 1399 << 1;
    QTest::newRow("1400") << 1400 << 0;
    QTest::newRow("1402") << 1402 << 0;
    QTest::newRow("1403") << 1403 << 1;
    QTest::newRow("1404") << 1404 << 0;
    QTest::newRow("1408") << 1408 << 1;
    QTest::newRow("1279") << 1279 << 0;
    QTest::newRow("1280") << 1280 << 1;
}

void tst_DateConvert::persianLeapYears()
{
    QFETCH(int, year);
    QFETCH(int, leap);
    QCOMPARE(g_rlm_is_leap_from_farsi(year), leap);
    QCOMPARE(int(referenceYear(year).leap), leap);
    QCOMPARE(getdayofmonth_farsi(year, 12), 29 + leap);
}

void tst_DateConvert::extremeYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("farsiLeap");
    // Years whose Persian cycle position comes out wrong when year - 1209
    // wraps round at INT_MIN.
    QTest::newRow("INT_MIN + 19") << INT_MIN + 19 << 1;
    QTest::newRow("INT_MIN + 20") << INT_MIN + 20 << 0;
    QTest::newRow("INT_MIN") << INT_MIN << 0;
    QTest::newRow("INT_MAX") << INT_MAX << 1;
    QTest::newRow("INT_MAX - 1") << INT_MAX - 1 << 0;
}

// Day 0 of month 1 counts from before the first day, and day 0 of month 12 stands for the month's
// last day, so the call gives the length of the whole year. The leap functions and month lengths
// must give a definite answer even at the limits of int.
void tst_DateConvert::extremeYears()
{
    QFETCH(int, year);
    QFETCH(int, farsiLeap);
    QCOMPARE(g_rlm_is_leap_from_farsi(year), farsiLeap);
    QCOMPARE(getdayofmonth_farsi(year, 12), 29 + farsiLeap);
    QCOMPARE(getyeardaysnumber(year, 1, 0, 12, 0, DATECONVERT_CALENDAR_FARSI), 365 + farsiLeap);
    const int englishLeap = g_rlm_is_leap_from_english(year);
    QVERIFY(englishLeap == 0 || englishLeap == 1);
    QCOMPARE(getyeardaysnumber(year, 1, 0, 12, 0, DATECONVERT_CALENDAR_ENGLISH), 365 + englishLeap);
    // No date of such a year converts, either way.
    for (int direction : {DATECONVERT_ENGLISH_TO_FARSI, DATECONVERT_FARSI_TO_ENGLISH}) {
        // Day 29 of month 12 exists in both calendars whatever the year, so the year alone is the
        // reason for refusal.
        QCOMPARE(text(dateconvert(makeDate(year, 12, 29), direction)), QStringLiteral("0-00-00"));
        QCOMPARE(text(dateconvert(makeDate(year, INT_MIN, INT_MIN), direction)), QStringLiteral("0-00-00"));
        QCOMPARE(text(dateconvert(makeDate(1402, INT_MAX, 1), direction)), QStringLiteral("0-00-00"));
    }
}

// 2100 is a century year not divisible by 400 and has a 28-day February, while 2000 has 29. A
// month outside 1 to 12 is not reported as an error: the English function answers 31 and the Farsi
// one 30.
void tst_DateConvert::monthLengths_data()
{
    QTest::addColumn<int>("calendar");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("english 2100-02") << 1 << 2100 << 2 << 28;
    QTest::newRow("english 2000-02") << 1 << 2000 << 2 << 29;
    QTest::newRow("english 2024-02") << 1 << 2024 << 2 << 29;
    QTest::newRow("english 2023-02") << 1 << 2023 << 2 << 28;
    QTest::newRow("english 2023-04") << 1 << 2023 << 4 << 30;
    QTest::newRow("english 2023-12") << 1 << 2023 << 12 << 31;
    QTest::newRow("english month 13") << 1 << 2023 << 13 << 31;
    QTest::newRow("english month 0") << 1 << 2023 << 0 << 31;
    QTest::newRow("farsi 1402-06") << 2 << 1402 << 6 << 31;
    QTest::newRow("farsi 1402-07") << 2 << 1402 << 7 << 30;
    QTest::newRow("farsi 1402-11") << 2 << 1402 << 11 << 30;
    QTest::newRow("farsi 1399-12") << 2 << 1399 << 12 << 30;
    QTest::newRow("farsi 1400-12") << 2 << 1400 << 12 << 29;
    QTest::newRow("farsi month 13") << 2 << 1400 << 13 << 30;
}

void tst_DateConvert::monthLengths()
{
    QFETCH(int, calendar);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    // Calendar 1 picks the English function and the other value the Farsi one.
    QCOMPARE(calendar == 1 ? getdayofmonth_english(year, month) : getdayofmonth_farsi(year, month), days);
    if (calendar == 1)
        QCOMPARE(g_rlm_is_leap_from_english(year), QDate::isLeapYear(year) ? 1 : 0);
}

// The result is the number of days from the first date to the second, where day2 = 0 means the end
// of month2 and day1 = 0 the day before month1 starts. From 21 March to the end of December that
// is 10 days of March plus 275, or 285.
void tst_DateConvert::yearDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month1");
    QTest::addColumn<int>("day1");
    QTest::addColumn<int>("month2");
    QTest::addColumn<int>("day2");
    QTest::addColumn<int>("calendar");
    QTest::addColumn<int>("days");
    QTest::newRow("epoch to year end") << 1900 << 3 << 21 << 12 << 0 << 1 << 285;
    QTest::newRow("leap February end") << 2024 << 2 << 10 << 2 << 0 << 1 << 19;
    QTest::newRow("same month") << 2023 << 5 << 3 << 5 << 20 << 1 << 17;
    QTest::newRow("day of year") << 2024 << 1 << 0 << 3 << 1 << 1 << 61;
    QTest::newRow("farsi day of year") << 1403 << 1 << 0 << 12 << 30 << 2 << 366;
    QTest::newRow("farsi common year") << 1404 << 1 << 0 << 12 << 0 << 2 << 365;
    // Dates in the wrong order are valid input and give 0; -1 is kept for arguments that are
    // refused.
    QTest::newRow("backwards") << 2023 << 6 << 1 << 5 << 1 << 1 << 0;
    QTest::newRow("unknown calendar") << 2023 << 1 << 0 << 5 << 1 << 3 << -1;
    // Out of range: refused at once, never counted.
    QTest::newRow("month2 huge") << 2023 << 1 << 0 << INT_MAX << 1 << 1 << -1;
    QTest::newRow("month2 13") << 2023 << 1 << 0 << 13 << 1 << 1 << -1;
    QTest::newRow("month1 0") << 2023 << 0 << 1 << 5 << 1 << 1 << -1;
    QTest::newRow("month1 negative") << 1402 << INT_MIN << 1 << 5 << 1 << 2 << -1;
    // The day is checked against the real length of the month, so 29 fails for February 2023.
    QTest::newRow("day2 past the month") << 2023 << 1 << 0 << 2 << 29 << 1 << -1;
    QTest::newRow("day1 negative") << 2023 << 1 << -5 << 2 << 1 << 1 << -1;
    QTest::newRow("day1 huge") << 1402 << 3 << INT_MAX << 3 << 1 << 2 << -1;
}

void tst_DateConvert::yearDays()
{
    QFETCH(int, year);
    QFETCH(int, month1);
    QFETCH(int, day1);
    QFETCH(int, month2);
    QFETCH(int, day2);
    QFETCH(int, calendar);
    QFETCH(int, days);
    QCOMPARE(getyeardaysnumber(year, month1, day1, month2, day2, calendar), days);
}

// Direction 2 reads the date as Persian and 1 as Gregorian. 1278-12-29 and 1900-03-20 are the same
// day, the last one before the supported range, so both directions are tested on the same edge.
void tst_DateConvert::rejectsInvalidInput_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("farsi before 1279") << 2 << 1278 << 12 << 29;
    QTest::newRow("farsi 1400-12-30") << 2 << 1400 << 12 << 30;
    QTest::newRow("farsi 1402-07-31") << 2 << 1402 << 7 << 31;
    QTest::newRow("farsi month 13") << 2 << 1402 << 13 << 1;
    QTest::newRow("farsi month 0") << 2 << 1402 << 0 << 1;
    QTest::newRow("farsi day 0") << 2 << 1402 << 1 << 0;
    QTest::newRow("farsi year 10000") << 2 << 10000 << 1 << 1;
    QTest::newRow("english before epoch") << 1 << 1900 << 3 << 20;
    QTest::newRow("english 2023-02-29") << 1 << 2023 << 2 << 29;
    QTest::newRow("english month 13") << 1 << 2023 << 13 << 1;
    QTest::newRow("english year 10000") << 1 << 10000 << 1 << 1;
    QTest::newRow("direction 0") << 0 << 2023 << 1 << 1;
    QTest::newRow("direction 3") << 3 << 1402 << 1 << 1;
}

// A refused date comes back with year, month and day all zero, which no valid date has.
void tst_DateConvert::rejectsInvalidInput()
{
    QFETCH(int, direction);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const SYSTEM_TIME result = dateconvert(makeDate(year, month, day), direction);
    QCOMPARE(text(result), QStringLiteral("0-00-00"));
}

// The input is passed by value and its time fields, including dayOfWeek, come back as given;
// dayOfWeek is not worked out anew.
void tst_DateConvert::keepsCallerFields()
{
    SYSTEM_TIME date = makeDate(2024, 3, 20);
    date.hour = 13;
    date.minute = 14;
    date.second = 15;
    date.millisecond = 16;
    date.dayOfWeek = 3;
    const SYSTEM_TIME persian = dateconvert(date, DATECONVERT_ENGLISH_TO_FARSI);
    QCOMPARE(text(persian), QStringLiteral("1403-01-01"));
    QCOMPARE(persian.hour, 13);
    QCOMPARE(persian.minute, 14);
    QCOMPARE(persian.second, 15);
    QCOMPARE(persian.millisecond, 16);
    QCOMPARE(persian.dayOfWeek, 3);
    // The upper end of the range converts without overflow, and back.
    const SYSTEM_TIME lastFarsi = makeDate(9999, 12, 29);
    const SYSTEM_TIME english = dateconvert(lastFarsi, DATECONVERT_FARSI_TO_ENGLISH);
    // The Gregorian result lies beyond year 9999, the last one accepted as input, so converting it
    // back is refused. The other way round, 9999-12-31 gives a smaller Persian year and survives
    // the round trip.
    QVERIFY2(english.year > 10000, qPrintable(text(english)));
    QCOMPARE(text(dateconvert(english, DATECONVERT_ENGLISH_TO_FARSI)), QStringLiteral("0-00-00"));
    const SYSTEM_TIME lastEnglish = makeDate(9999, 12, 31);
    const SYSTEM_TIME farsi = dateconvert(lastEnglish, DATECONVERT_ENGLISH_TO_FARSI);
    QCOMPARE(text(dateconvert(farsi, DATECONVERT_FARSI_TO_ENGLISH)), text(lastEnglish));
}

// In the swapped rows for year and month the lower fields point the other way: 2024-01-01 has a
// smaller month and day than 2023-12-31. Comparing fields in the wrong order would fail there.
void tst_DateConvert::compareAndExchange_data()
{
    QTest::addColumn<QDate>("a");
    QTest::addColumn<QDate>("b");
    QTest::addColumn<int>("swapped");
    QTest::newRow("later year") << QDate(2024, 1, 1) << QDate(2023, 12, 31) << 1;
    QTest::newRow("later month") << QDate(2024, 3, 1) << QDate(2024, 2, 29) << 1;
    QTest::newRow("later day") << QDate(2024, 3, 2) << QDate(2024, 3, 1) << 1;
    QTest::newRow("earlier") << QDate(2023, 12, 31) << QDate(2024, 1, 1) << 0;
    QTest::newRow("equal") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << 0;
}

// The smaller date must end up in the first argument, and the result tells whether a swap took
// place. The hours mark the two structs, to show that they are not exchanged as a whole.
void tst_DateConvert::compareAndExchange()
{
    QFETCH(QDate, a);
    QFETCH(QDate, b);
    QFETCH(int, swapped);
    SYSTEM_TIME first = makeDate(a.year(), a.month(), a.day());
    SYSTEM_TIME second = makeDate(b.year(), b.month(), b.day());
    first.hour = 1;
    second.hour = 2;
    QCOMPARE(compareandexchange(&first, &second), swapped);
    const QDate earlier = qMin(a, b);
    const QDate later = qMax(a, b);
    QCOMPARE(QDate(first.year, first.month, first.day), earlier);
    QCOMPARE(QDate(second.year, second.month, second.day), later);
    // Only the date moves; the caller's other fields stay where they were.
    QCOMPARE(first.hour, 1);
    QCOMPARE(second.hour, 2);
}

// A null on either side gives 0, the same as no swap, and leaves the other date untouched.
void tst_DateConvert::compareAndExchangeNull()
{
    SYSTEM_TIME date = makeDate(2024, 1, 1);
    QCOMPARE(compareandexchange(&date, nullptr), 0);
    QCOMPARE(compareandexchange(nullptr, &date), 0);
    QCOMPARE(text(date), QStringLiteral("2024-01-01"));
}

// dlsym finds these names only if the functions are exported with C linkage; a C++ build would
// decorate them. The lookup proves that the name exists, not that its parameters are right.
void tst_DateConvert::plainExportedNames()
{
    // Clients look the functions up by their C names.
    for (const char* name : {"dateconvert", "compareandexchange", "getyeardaysnumber", "getdayofmonth_english",
             "getdayofmonth_farsi", "g_rlm_is_leap_from_english", "g_rlm_is_leap_from_farsi"})
        QVERIFY2(::dlsym(RTLD_DEFAULT, name), name);
}

// No slot here uses a GUI class, so the core variant of the main macro is enough.
BRENNIX_TEST_MAIN_CORE(tst_DateConvert)
#include "tst_dateconvert.moc"
