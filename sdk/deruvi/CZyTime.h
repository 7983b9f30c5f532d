// A date and time of the base library over QDateTime, with the packed date
// word the media file names use and ISO 8601 text that round-trips.
#pragma once

#include <functional>

#include <QDateTime>

#include "sdk/deruvi/DeruviExport.h"

class CZyString;

// Packed date word: year - 2000 in bits 26 and up, month in bits 22-25, day in
// 17-21, hour in 12-16, minute in 6-11, second in 0-5, of the time as held (local after
// FillCurrentTime(false)); years 2000 to 2063 only, both ways: a time outside
// packs to 0, and every word unpacks inside. Word 0 means no time.
//
// Threads: a plain value. The clock (SetClock) is process-wide and may be
// read from any thread; tests set it before they start threads.
class DERUVI_EXPORT CZyTime
{
public:
    // text: ISO 8601 text to parse (null: none); dateWord: a packed date word
    // taken when there is no text (0: none). With neither the time is unset.
    explicit CZyTime(const char* text = nullptr, unsigned int dateWord = 0);
    explicit CZyTime(const QDateTime& time);

    // Now, from the clock; utc false gives local time. Returns 0.
    int FillCurrentTime(bool utc = false);
    // Moves the time by milliseconds (may be negative). Returns 0, -1 when unset.
    int Add(qint64 milliseconds);

    bool IsValid() const { return m_time.isValid(); }
    void Clear() { m_time = QDateTime(); }

    // ISO 8601 text holds years 1 to 9999 (FirstIsoYear, LastIsoYear) of
    // the time as held: local time, or UTC after "Z". Both ways keep to them,
    // so whatever one writes the other reads back to the same moment.
    static constexpr int FirstIsoYear = 1;
    static constexpr int LastIsoYear = 9999;

    // "2026-12-27T13:05:09.123+01:00" (offset from UTC, milliseconds kept).
    // Returns 0, -1 when the time is unset or its year is outside the ISO
    // years (out then empty).
    int BuildISO8601(CZyString* out) const;
    // Accepts what BuildISO8601 writes and the usual ISO 8601 forms (with or
    // without milliseconds, "Z", an offset, or none = local). Returns 0, or -1
    // for text that is not a date-time or whose moment, held as local time
    // (UTC for "Z"), falls outside the ISO years: "9999-12-31T23:00:00-05:00"
    // where local time is UTC. The time is then left as it was.
    int ParseISO8601(const char* text);
    // Readable local date-time "2026-12-27 13:05:09"; withTime false: the date.
    int ToString(CZyString* out, bool withTime = true) const;

    unsigned int GetDateWord() const;
    // Returns 0, -1 for a word that is no valid date (the time is then unset).
    int SetDateWord(unsigned int word);
    static unsigned int PackDateWord(const QDateTime& local);
    static QDateTime UnpackDateWord(unsigned int word);

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetMillisecond() const;

    const QDateTime& ToQDateTime() const { return m_time; }
    void SetQDateTime(const QDateTime& time) { m_time = time; }
    qint64 ToMSecsSinceEpoch() const;

    bool operator==(const CZyTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CZyTime& other) const { return m_time != other.m_time; }
    bool operator<(const CZyTime& other) const { return m_time < other.m_time; }

    // The clock FillCurrentTime reads (UTC time); null restores the system clock.
    static void SetClock(std::function<QDateTime()> clock);
    static QDateTime CurrentTime();

private:
    QDateTime m_time;
};
