#include "platform/Date.h"

#include "platform/Services.h"

#include <QTime>
#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Day number of a proleptic Gregorian date, counted from 01/01/0001 = 0.
// Month and day outside their ranges carry into the year and month (month 13
// is January of the next year, day 0 the last day of the month before), so
// callers may step a month or a day by plain arithmetic.
constexpr std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d)
{
    // Carry the month into the year first, then count in eras of 400 years
    // starting on 1 March so that the leap day ends each cycle.
    y += (m - 1 >= 0) ? (m - 1) / 12 : -((12 - m) / 12);
    m = ((m - 1) % 12 + 12) % 12 + 1;
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is 01/03/0000 counted from 01/01/1970; 719162 is 01/01/0001.
    return era * 146097 + doe - 719468 + 719162;
}

struct Ymd {
    int year;
    int month;
    int day;
};

Ymd civilFromDays(std::int64_t days)
{
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day};
}

// Dates run from 01/01/0001 00:00:00 to 31/12/9999 23:59:59, the years that
// the four-digit texts can write; anything beyond is held at the nearer end.
constexpr std::int64_t kMinSeconds = 0;
constexpr std::int64_t kMaxSeconds = daysFromCivil(10000, 1, 1) * kSecondsPerDay - 1;

std::int64_t clampSeconds(std::int64_t s) { return std::clamp(s, kMinSeconds, kMaxSeconds); }

bool daysInMonthHas(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= length;
}

// Reads a run of ASCII digits of minDigits..maxDigits characters at pos.
bool readNumber(const QString& text, qsizetype& pos, int minDigits, int maxDigits, int& value)
{
    int digits = 0;
    value = 0;
    while (pos < text.size() && digits < maxDigits) {
        const char16_t c = text.at(pos).unicode();
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        ++digits;
        ++pos;
    }
    return digits >= minDigits;
}

bool expect(const QString& text, qsizetype& pos, char16_t c)
{
    if (pos < text.size() && text.at(pos).unicode() == c) {
        ++pos;
        return true;
    }
    return false;
}

QString padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

} // namespace

Date Date::now()
{
    QDate today = services().today();
    if (!today.isValid())
        today = QDate::currentDate();
    Date d = fromYmd(today.year(), today.month(), today.day());
    const QTime time = QTime::currentTime();
    d.m_seconds = clampSeconds(d.m_seconds + time.msecsSinceStartOfDay() / 1000);
    return d;
}

Date Date::fromYmd(int year, int month, int day)
{
    Date d;
    // Far outside the supported years the day count could overflow: hold the
    // year first, the clamp below settles the rest.
    const std::int64_t y = std::clamp(year, -100000, 100000);
    d.m_seconds = clampSeconds(daysFromCivil(y, month, day) * kSecondsPerDay);
    return d;
}

std::optional<Date> Date::parse(const QString& dayMonthYear)
{
    const QString text = dayMonthYear.trimmed();
    qsizetype pos = 0;
    int day = 0, month = 0, year = 0;
    if (!readNumber(text, pos, 1, 2, day) || !expect(text, pos, u'/')
        || !readNumber(text, pos, 1, 2, month) || !expect(text, pos, u'/')
        || !readNumber(text, pos, 4, 4, year) || pos != text.size())
        return std::nullopt;
    if (!daysInMonthHas(year, month, day))
        return std::nullopt;
    return fromYmd(year, month, day);
}

std::optional<Date> Date::fromSqlDate(const QString& yearMonthDay)
{
    const QString text = yearMonthDay.trimmed();
    qsizetype pos = 0;
    int day = 0, month = 0, year = 0;
    if (!readNumber(text, pos, 4, 4, year) || !expect(text, pos, u'-')
        || !readNumber(text, pos, 1, 2, month) || !expect(text, pos, u'-')
        || !readNumber(text, pos, 1, 2, day))
        return std::nullopt;
    if (!daysInMonthHas(year, month, day))
        return std::nullopt;
    Date d = fromYmd(year, month, day);
    // A date-and-time column ("yyyy-mm-dd hh:mm:ss") keeps its time of day.
    if (pos != text.size()) {
        int h = 0, m = 0, s = 0;
        if (!expect(text, pos, u' ') || !readNumber(text, pos, 2, 2, h) || !expect(text, pos, u':')
            || !readNumber(text, pos, 2, 2, m) || !expect(text, pos, u':')
            || !readNumber(text, pos, 2, 2, s) || pos != text.size() || h > 23 || m > 59 || s > 59)
            return std::nullopt;
        d.m_seconds += h * 3600 + m * 60 + s;
    }
    return d;
}

int Date::year() const { return civilFromDays(m_seconds / kSecondsPerDay).year; }
int Date::month() const { return civilFromDays(m_seconds / kSecondsPerDay).month; }
int Date::day() const { return civilFromDays(m_seconds / kSecondsPerDay).day; }
int Date::hour() const { return static_cast<int>(m_seconds % kSecondsPerDay / 3600); }
int Date::minute() const { return static_cast<int>(m_seconds % 3600 / 60); }
int Date::second() const { return static_cast<int>(m_seconds % 60); }

// Setting a part outside its range carries into the next part, as the date
// arithmetic of the rest of the program expects (hour 24 is the next day).
void Date::setHour(int h)
{
    m_seconds = clampSeconds(m_seconds - std::int64_t(hour()) * 3600 + std::int64_t(h) * 3600);
}

void Date::setMinute(int m)
{
    m_seconds = clampSeconds(m_seconds - std::int64_t(minute()) * 60 + std::int64_t(m) * 60);
}

void Date::setSecond(int s) { m_seconds = clampSeconds(m_seconds - second() + std::int64_t(s)); }

int Date::dayOfWeek() const
{
    // 01/01/0001 was a Monday (2 in the Sunday-first numbering).
    return static_cast<int>((m_seconds / kSecondsPerDay + 1) % 7) + 1;
}

double Date::totalSeconds() const { return static_cast<double>(m_seconds); }

void Date::setTotalSeconds(double seconds)
{
    if (std::isnan(seconds))
        return;
    const double limited = std::clamp(seconds, static_cast<double>(kMinSeconds),
                                      static_cast<double>(kMaxSeconds));
    m_seconds = std::llround(limited);
}

QString Date::sqlDate() const
{
    const Ymd d = civilFromDays(m_seconds / kSecondsPerDay);
    return padded(d.year, 4) + u'-' + padded(d.month, 2) + u'-' + padded(d.day, 2);
}

QString Date::dayMonthYear() const
{
    const Ymd d = civilFromDays(m_seconds / kSecondsPerDay);
    return padded(d.day, 2) + u'/' + padded(d.month, 2) + u'/' + padded(d.year, 4);
}

} // namespace plat
