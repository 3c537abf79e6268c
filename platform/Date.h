#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace plat {

// A calendar day with a time of day. Every day counts exactly 86400 seconds:
// the second count is derived from a day number, never from the local time
// zone, so a daylight-saving change can never move a date by an hour or a day.
// Dates run from 01/01/0001 00:00:00 to 31/12/9999 23:59:59, the years the
// four-digit texts can write (years below 1000 are written with leading zeros,
// "0999"); a date moved or built beyond either end is held at that end.
class Date {
public:
    // Today at the current local time of day (through the user services'
    // clock, so tests can fix "today").
    static Date now();
    // Midnight of that day. A month or day outside its range carries over
    // (month 13 is January of the next year, day 0 the last day of the month
    // before), so callers can step by plain arithmetic.
    static Date fromYmd(int year, int month, int day);

    // "dd/mm/yyyy" (day and month of one or two digits, a four-digit year).
    // Refuses a day the month lacks (31/04/2020, 30/02/2021), a day or month of
    // zero, year 0000, and any text that is not three numbers separated by
    // "/" (surrounding blanks are ignored). The result is that day at midnight.
    static std::optional<Date> parse(const QString& dayMonthYear);
    // "yyyy-mm-dd", as stored in the database files (month and day may have
    // one digit); a following " hh:mm:ss" sets the time of day. Refuses what
    // parse() refuses.
    static std::optional<Date> fromSqlDate(const QString& yearMonthDay);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    // A value outside its range carries into the day (hour 24 is midnight of
    // the next day).
    void setHour(int h);
    void setMinute(int m);
    void setSecond(int s);
    // 1 = Sunday ... 7 = Saturday.
    int dayOfWeek() const;

    // Seconds since 01/01/0001 00:00:00 (proleptic Gregorian calendar).
    double totalSeconds() const;
    // Rounded to the nearest whole second; NaN leaves the date unchanged.
    void setTotalSeconds(double seconds);

    // "yyyy-mm-dd".
    QString sqlDate() const;
    // "dd/mm/yyyy".
    QString dayMonthYear() const;

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date& a, const Date& b) { return a.m_seconds <=> b.m_seconds; }

private:
    std::int64_t m_seconds = 0;
};

} // namespace plat
