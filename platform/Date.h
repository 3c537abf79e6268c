#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace plat {

// A calendar day with a time of day. Every day counts exactly 86400 seconds:
// the second count is derived from a day number, never from the local time
// zone, so a daylight-saving change can never move a date by an hour or a day.
class Date {
public:
    // Today at the current local time of day (through the user services'
    // clock, so tests can fix "today").
    static Date now();
    static Date fromYmd(int year, int month, int day);

    // "dd/mm/yyyy" (day and month of one or two digits, a four-digit year).
    // Refuses a day the month lacks (31/04/2020, 30/02/2021), a day or month of
    // zero, and any text that is not three numbers separated by "/".
    static std::optional<Date> parse(const QString& dayMonthYear);
    // "yyyy-mm-dd", as stored in the database files.
    static std::optional<Date> fromSqlDate(const QString& yearMonthDay);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    void setHour(int h);
    void setMinute(int m);
    void setSecond(int s);
    // 1 = Sunday ... 7 = Saturday.
    int dayOfWeek() const;

    // Seconds since 01/01/0001 00:00:00 (proleptic Gregorian calendar).
    double totalSeconds() const;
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
