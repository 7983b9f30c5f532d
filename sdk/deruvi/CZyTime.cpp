/*
 * Holds one QDateTime and converts it to and from ISO 8601 text, a packed 32-bit word and readable
 * local text. The held time keeps its own time spec, UTC or local, and the text, the word and the
 * field getters all show it as held, except ToString, which converts to local time first. The
 * current time comes from a replaceable process-wide clock behind a mutex.
 */
#include "sdk/deruvi/CZyTime.h"

#include <mutex>

#include <QTimeZone>

#include "sdk/deruvi/CZyString.h"

namespace {

std::mutex s_clockMutex;
std::function<QDateTime()> s_clock;

bool inIsoYears(const QDateTime& time)
{
    const int year = time.date().year();
    return year >= CZyTime::FirstIsoYear && year <= CZyTime::LastIsoYear;
}

} // namespace

CZyTime::CZyTime(const char* text, unsigned int dateWord)
{
    // Text wins over the word: when the text does not parse, the time stays unset and dateWord is
    // not tried.
    if (text && *text)
        ParseISO8601(text);
    else if (dateWord)
        SetDateWord(dateWord);
}

CZyTime::CZyTime(const QDateTime& time)
    : m_time(time)
{
}

void CZyTime::SetClock(std::function<QDateTime()> clock)
{
    std::lock_guard<std::mutex> lock(s_clockMutex);
    s_clock = std::move(clock);
}

QDateTime CZyTime::CurrentTime()
{
    {
        // The clock function runs with the mutex held, so it must not call SetClock or CurrentTime
        // itself.
        std::lock_guard<std::mutex> lock(s_clockMutex);
        if (s_clock)
            return s_clock().toUTC();
    }
    return QDateTime::currentDateTimeUtc();
}

int CZyTime::FillCurrentTime(bool utc)
{
    const QDateTime now = CurrentTime();
    m_time = utc ? now : now.toLocalTime();
    return 0;
}

int CZyTime::Add(qint64 milliseconds)
{
    if (!m_time.isValid())
        return -1;
    m_time = m_time.addMSecs(milliseconds);
    return 0;
}

int CZyTime::BuildISO8601(CZyString* out) const
{
    if (!out)
        return -1;
    // Emptied before the checks, so a failed call cannot leave old text in out.
    out->Empty();
    if (!m_time.isValid() || !inIsoYears(m_time))
        return -1;
    QString text = m_time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (m_time.timeSpec() == Qt::UTC) {
        text += QLatin1Char('Z');
    } else {
        // The sign is written apart from the digits: an offset of -12600 seconds gives 210 minutes
        // and so "-03:30".
        const int offset = m_time.offsetFromUtc();
        const int minutes = qAbs(offset) / 60;
        text += QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    }
    *out = CZyString::FromQString(text);
    return 0;
}

int CZyTime::ParseISO8601(const char* text)
{
    if (!text)
        return -1;
    const QString value = QString::fromUtf8(text).trimmed();
    QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(value, Qt::ISODate);
    if (!parsed.isValid())
        return -1;
    // "Z" stays UTC; an offset (even "+00:00", which Qt reads as UTC) is held
    // as local time, so what BuildISO8601 wrote reads back to the same text.
    if (value.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        parsed = parsed.toUTC();
    else if (parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toLocalTime();
    // Checked after the conversion, because moving to local time can carry a moment over a year's
    // end; m_time is assigned only once all checks have passed.
    if (!inIsoYears(parsed))
        return -1;
    m_time = parsed;
    return 0;
}

int CZyTime::ToString(CZyString* out, bool withTime) const
{
    if (!out)
        return -1;
    out->Empty();
    if (!m_time.isValid())
        return -1;
    const QDateTime local = m_time.toLocalTime();
    *out = CZyString::FromQString(local.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                          : QStringLiteral("yyyy-MM-dd")));
    return 0;
}

unsigned int CZyTime::PackDateWord(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    const QDate date = time.date();
    const QTime clock = time.time();
    if (date.year() < 2000 || date.year() > 2000 + 63)
        return 0;
    // 2026-12-27 13:05:09 packs as 26, 12, 27, 13, 5 and 9 into 0x6B36D149; milliseconds are
    // dropped. The fields are made unsigned before shifting because years from 2032 on reach the
    // top bit. With the year highest, words compare in time order.
    return (unsigned(date.year() - 2000) << 26) | (unsigned(date.month()) << 22) | (unsigned(date.day()) << 17)
        | (unsigned(clock.hour()) << 12) | (unsigned(clock.minute()) << 6) | unsigned(clock.second());
}

QDateTime CZyTime::UnpackDateWord(unsigned int word)
{
    const QDate date(int(word >> 26) + 2000, int((word >> 22) & 0xF), int((word >> 17) & 0x1F));
    const QTime clock(int((word >> 12) & 0x1F), int((word >> 6) & 0x3F), int(word & 0x3F));
    // The bit fields can hold more than a calendar allows, such as month 13 or second 61, and
    // those words give an unset time. Word 0 fails here too, as its month and day are 0.
    if (!date.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(date, clock, Qt::LocalTime);
}

unsigned int CZyTime::GetDateWord() const
{
    return PackDateWord(m_time);
}

int CZyTime::SetDateWord(unsigned int word)
{
    // Assigned even on failure, so unlike ParseISO8601 a bad word clears the time held before.
    m_time = UnpackDateWord(word);
    return m_time.isValid() ? 0 : -1;
}

// On an unset time Qt gives 0 for year, month and day, and -1 for the clock fields below.
int CZyTime::GetYear() const { return m_time.date().year(); }
int CZyTime::GetMonth() const { return m_time.date().month(); }
int CZyTime::GetDay() const { return m_time.date().day(); }
int CZyTime::GetHour() const { return m_time.time().hour(); }
int CZyTime::GetMinute() const { return m_time.time().minute(); }
int CZyTime::GetSecond() const { return m_time.time().second(); }
int CZyTime::GetMillisecond() const { return m_time.time().msec(); }

qint64 CZyTime::ToMSecsSinceEpoch() const
{
    // 0 is also the moment 1970-01-01 UTC, so IsValid is what tells an unset time apart.
    return m_time.isValid() ? m_time.toMSecsSinceEpoch() : 0;
}
