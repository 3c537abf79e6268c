/*
 * Tests plat::Date: parsing of dd/mm/yyyy and SQL texts, formatting, the calendar day by day
 * against QDate, time-of-day parts, ordering, and clamping to years 1 to 9999. Date::now takes the
 * day from the recording services. cDateCount's TotalDays and WorkDays are run under Europe/Rome
 * to show that daylight-saving changes do not alter the counts. A Date is a second count from
 * midnight of 01/01/0001, and its tests move dates by adding 86400 to that count.
 */
#include "engine/cDateCount.h"
#include "platform/Date.h"
#include "tests/support/RecordingServices.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using plat::Date;

namespace {

// Runs a test under the Italian time zone, with its daylight-saving changes,
// and puts the previous zone back afterwards.
class RomeTimeZone {
public:
    RomeTimeZone()
    {
        // std::optional tells an unset TZ from one set to an empty text, so the destructor can
        // restore exactly what was there.
        if (const char* tz = std::getenv("TZ"))
            m_previous = tz;
        setenv("TZ", "Europe/Rome", 1);
        // tzset makes the C library reread TZ; without it the change would not reach local-time
        // conversions.
        tzset();
    }
    ~RomeTimeZone()
    {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    RomeTimeZone(const RomeTimeZone&) = delete;
    RomeTimeZone& operator=(const RomeTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

// Parses a test's literal date and marks the test failed if it is refused, yet still returns a
// default Date so the caller can go on.
Date dmy(const char* text)
{
    const std::optional<Date> d = Date::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Date());
}

std::string dmyText(const Date& d) { return d.dayMonthYear().toStdString(); }

} // namespace

TEST(DateParse, AcceptsRealDaysAndRefusesTheRest)
{
    struct Row {
        const char* text;
        const char* expected; // nullptr: refused
    };
    // Single-digit day and month and surrounding spaces are accepted; inner spaces, signs, other
    // separators, years that are not four digits, and year 0 are refused. 29/02/1900 is refused
    // because a century year is a leap year only when divisible by 400, unlike 2000.
    const Row rows[] = {
        {"15/03/2024", "15/03/2024"},
        {"1/3/2024", "01/03/2024"},
        {" 15/03/2024 ", "15/03/2024"},
        {"29/02/2020", "29/02/2020"},
        {"29/02/2000", "29/02/2000"},
        {"31/12/2999", "31/12/2999"},
        {"01/01/1900", "01/01/1900"},
        {"31/01/2021", "31/01/2021"},
        {"01/01/0001", "01/01/0001"},
        {"31/12/9999", "31/12/9999"},
        {"29/02/2021", nullptr},
        {"30/02/2021", nullptr},
        {"29/02/1900", nullptr},
        {"31/04/2020", nullptr},
        {"31/06/2020", nullptr},
        {"32/01/2020", nullptr},
        {"00/01/2020", nullptr},
        {"01/00/2020", nullptr},
        {"01/13/2020", nullptr},
        {"01/01/0000", nullptr},
        {"//", nullptr},
        {"", nullptr},
        {"15/03/", nullptr},
        {"15/03/24", nullptr},
        {"15/03/20245", nullptr},
        {"15-03-2024", nullptr},
        {"15/03/2024x", nullptr},
        {"a5/03/2024", nullptr},
        {"+1/03/2024", nullptr},
        {"150/3/2024", nullptr},
        {"15 /03/2024", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<Date> d = Date::parse(QString::fromLatin1(row.text));
        if (!row.expected) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(dmyText(*d), row.expected);
        // A parsed date always lies at midnight.
        EXPECT_EQ(d->hour() + d->minute() + d->second(), 0);
    }
    // Digits of other scripts are not plain digits.
    EXPECT_FALSE(Date::parse(QStringLiteral("１5/03/2024")).has_value());
}

TEST(DateParse, SqlDates)
{
    struct Row {
        const char* text;
        const char* expected; // dd/mm/yyyy hh:mm:ss, nullptr: refused
    };
    const Row rows[] = {
        {"2024-03-15", "15/03/2024 0:0:0"},
        {"2024-3-5", "05/03/2024 0:0:0"},
        {"1900-01-01", "01/01/1900 0:0:0"},
        {"2024-03-15 10:20:30", "15/03/2024 10:20:30"},
        {"2023-02-29", nullptr},
        {"2024-04-31", nullptr},
        {"2024/03/15", nullptr},
        {"24-03-15", nullptr},
        {"2024-03-15 25:00:00", nullptr},
        {"2024-03-15x", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const std::optional<Date> d = Date::fromSqlDate(QString::fromLatin1(row.text));
        if (!row.expected) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        // Hours, minutes and seconds are not padded, hence the "0:0:0" in the expectations.
        const std::string got = dmyText(*d) + " " + std::to_string(d->hour()) + ":"
            + std::to_string(d->minute()) + ":" + std::to_string(d->second());
        EXPECT_EQ(got, row.expected);
    }
}

TEST(DateText, PadsDayMonthAndYear)
{
    const Date d = Date::fromYmd(2024, 3, 5);
    EXPECT_EQ(d.sqlDate().toStdString(), "2024-03-05");
    EXPECT_EQ(d.dayMonthYear().toStdString(), "05/03/2024");
    // The SQL text pads the year to four digits: 999 gives "0999".
    EXPECT_EQ(Date::fromYmd(999, 1, 2).sqlDate().toStdString(), "0999-01-02");
    EXPECT_EQ(Date::fromYmd(2999, 12, 31).dayMonthYear().toStdString(), "31/12/2999");
}

// Every day from 1899 to 3001 against Qt's own proleptic Gregorian calendar:
// the parts, the texts, the weekday and a step of exactly 86400 seconds.
TEST(DateCalendar, AgreesWithQDateDayByDay)
{
    QDate q(1899, 1, 1);
    Date d = Date::fromYmd(1899, 1, 1);
    // The loop stops after five mismatches so that a broken calendar does not flood the output.
    int mismatches = 0;
    for (; q <= QDate(3001, 12, 31) && mismatches < 5; q = q.addDays(1)) {
        // Qt numbers Monday 1 to Sunday 7; adding 1 to that modulo 7 gives Date's Sunday-first
        // numbering: Sunday 7 becomes 1, Monday 1 becomes 2, Saturday 6 becomes 7.
        const int qtSunday1 = q.dayOfWeek() % 7 + 1; // Qt: 1 Monday .. 7 Sunday
        if (d.year() != q.year() || d.month() != q.month() || d.day() != q.day()
            || d.dayOfWeek() != qtSunday1 || d.sqlDate() != q.toString(u"yyyy-MM-dd")
            || Date::fromYmd(q.year(), q.month(), q.day()) != d) {
            ADD_FAILURE() << "at " << q.toString(u"dd/MM/yyyy").toStdString() << " got "
                          << dmyText(d) << " weekday " << d.dayOfWeek();
            ++mismatches;
        }
        // Moving by adding seconds also checks that every day in the range is exactly 86400
        // seconds long.
        d.setTotalSeconds(d.totalSeconds() + 86400.0);
    }
}

TEST(DateCalendar, KnownWeekdaysAndSecondCount)
{
    // The count starts at midnight of 01/01/0001, so that day is 0 and the next is 86400.
    EXPECT_EQ(Date::fromYmd(1, 1, 1).totalSeconds(), 0.0);
    EXPECT_EQ(Date::fromYmd(1, 1, 2).totalSeconds(), 86400.0);
    EXPECT_EQ(dmy("15/03/2024").dayOfWeek(), 6); // Friday
    EXPECT_EQ(dmy("01/01/1900").dayOfWeek(), 2); // Monday
    EXPECT_EQ(dmy("01/01/2000").dayOfWeek(), 7); // Saturday
    EXPECT_EQ(dmy("17/03/2024").dayOfWeek(), 1); // Sunday
}

TEST(DateTimeOfDay, PartsAreSetAndCarry)
{
    Date d = dmy("15/03/2024");
    d.setHour(13);
    d.setMinute(45);
    d.setSecond(30);
    EXPECT_EQ(d.hour(), 13);
    EXPECT_EQ(d.minute(), 45);
    EXPECT_EQ(d.second(), 30);
    EXPECT_EQ(dmyText(d), "15/03/2024");
    EXPECT_EQ(d.totalSeconds(), dmy("15/03/2024").totalSeconds() + 13 * 3600 + 45 * 60 + 30);

    d.setHour(0);
    d.setMinute(0);
    d.setSecond(0);
    EXPECT_EQ(d, dmy("15/03/2024"));

    // Hour 24 carries into the next day at midnight.
    d.setHour(24);
    EXPECT_EQ(d, dmy("16/03/2024"));
}

TEST(DateOrdering, ComparesByTheSecondCount)
{
    Date morning = dmy("15/03/2024");
    Date evening = morning;
    evening.setHour(20);
    EXPECT_LT(morning, evening);
    EXPECT_LT(evening, dmy("16/03/2024"));
    EXPECT_EQ(morning, dmy("15/03/2024"));
    // Dates are values: moving a copy leaves the original alone.
    Date copy = morning;
    copy.setTotalSeconds(copy.totalSeconds() + 86400.0);
    EXPECT_EQ(dmyText(morning), "15/03/2024");
    EXPECT_EQ(dmyText(copy), "16/03/2024");
}

TEST(DateRange, BuildingOrMovingBeyondTheYearsIsHeldAtTheEnds)
{
    // Out-of-range parts carry: month 13 becomes January of the next year and day 0 becomes the
    // last day of the previous month (29/02 in leap 2024). Years beyond 9999 or below 1 are
    // clamped, even for int max.
    EXPECT_EQ(dmyText(Date::fromYmd(2024, 13, 1)), "01/01/2025");
    EXPECT_EQ(dmyText(Date::fromYmd(2024, 0, 1)), "01/12/2023");
    EXPECT_EQ(dmyText(Date::fromYmd(2024, 3, 0)), "29/02/2024");
    EXPECT_EQ(dmyText(Date::fromYmd(2023, 12, 32)), "01/01/2024");
    EXPECT_EQ(dmyText(Date::fromYmd(10000, 1, 1)), "31/12/9999");
    EXPECT_EQ(dmyText(Date::fromYmd(0, 12, 31)), "01/01/0001");
    EXPECT_EQ(dmyText(Date::fromYmd(2147483647, 12, 31)), "31/12/9999");

    Date d = dmy("31/12/9999");
    d.setTotalSeconds(d.totalSeconds() + 86400.0);
    // Adding a day to the last day holds the date there, at hour 23, instead of passing the end.
    EXPECT_EQ(dmyText(d), "31/12/9999");
    EXPECT_EQ(d.hour(), 23);
    d.setTotalSeconds(-1e300);
    EXPECT_EQ(dmyText(d), "01/01/0001");
    d.setTotalSeconds(1e300);
    EXPECT_EQ(dmyText(d), "31/12/9999");
    const Date before = d;
    d.setTotalSeconds(std::numeric_limits<double>::quiet_NaN());
    // A NaN second count leaves the date unchanged.
    EXPECT_EQ(d, before);
}

class DateNow : public testsupport::RecorderTest {};

TEST_F(DateNow, TakesTodayFromTheUserServices)
{
    // todayValue decides the day of now; its time of day must keep it within that day.
    rec().todayValue = QDate(2031, 7, 4);
    const Date now = Date::now();
    EXPECT_EQ(dmyText(now), "04/07/2031");
    EXPECT_GE(now.hour(), 0);
    EXPECT_LT(now.totalSeconds(), dmy("05/07/2031").totalSeconds());
}

// ---- day counter ----

namespace {

struct Span {
    const char* name;
    const char* start;
    const char* end;
    int expected;
};

// Lets googletest print a Span by its name instead of its bytes.
void PrintTo(const Span& s, std::ostream* os) { *os << s.name; }

} // namespace

class TotalDays : public ::testing::TestWithParam<Span> {};

TEST_P(TotalDays, CountsCalendarDaysWhateverTheTimeZone)
{
    // Rome has 23- and 25-hour days at its daylight-saving changes; the counts must still be whole
    // calendar days.
    const RomeTimeZone rome;
    cDateCount counter;
    counter.startDate = dmy(GetParam().start);
    counter.endDate = dmy(GetParam().end);
    EXPECT_EQ(counter.TotalDays(), GetParam().expected);
}

// The sub-periods add up: 1 day from 01/01 to 02/01, plus 89, plus 1 from 31/03 to 01/04, plus 274
// gives the 365 of LeapYear. Reversed spans count negative.
INSTANTIATE_TEST_SUITE_P(Spans, TotalDays,
    ::testing::Values(
        Span{"EqualDates", "15/03/2024", "15/03/2024", 0},
        Span{"EndOfFebruary", "28/02/2021", "01/03/2021", 1},
        Span{"LeapDayCounts", "28/02/2020", "01/03/2020", 2},
        Span{"Reversed", "01/03/2020", "28/02/2020", -2},
        Span{"IntoSummerTime", "25/03/2023", "27/03/2023", 2},
        Span{"OutOfSummerTime", "28/10/2023", "30/10/2023", 2},
        Span{"LeapYear", "01/01/2020", "31/12/2020", 365},
        Span{"FirstSubPeriod", "02/01/2020", "31/03/2020", 89},
        Span{"SecondSubPeriod", "01/04/2020", "31/12/2020", 274},
        Span{"WholeRange", "01/01/1900", "31/12/2999", 401766}),
    [](const ::testing::TestParamInfo<Span>& info) { return std::string(info.param.name); });

// Each step crosses a Rome daylight-saving change and must still land at midnight and go back to
// the same day.
TEST(DayStep, MovingByOneDayAcrossDaylightSavingLandsAtMidnight)
{
    const RomeTimeZone rome;
    const char* days[][2] = {{"25/03/2023", "26/03/2023"}, {"26/03/2023", "27/03/2023"},
                             {"28/10/2023", "29/10/2023"}, {"29/10/2023", "30/10/2023"}};
    for (const auto& pair : days) {
        SCOPED_TRACE(pair[0]);
        Date d = dmy(pair[0]);
        d.setTotalSeconds(d.totalSeconds() + 86400.0);
        EXPECT_EQ(dmyText(d), pair[1]);
        EXPECT_EQ(d.hour() + d.minute() + d.second(), 0);
        d.setTotalSeconds(d.totalSeconds() - 86400.0);
        EXPECT_EQ(dmyText(d), pair[0]);
    }
}

TEST(WorkDays, CountsMondayToFridayUpToTheEndDate)
{
    struct Row {
        const char* name;
        const char* start;
        const char* end;
        int expected;
    };
    // Start days are counted and end days are not: Friday to Saturday counts the Friday (1),
    // Saturday to Monday counts none, and Monday to Monday counts five. A reversed span gives 0,
    // not a negative number.
    const Row rows[] = {
        {"Monday to Monday", "13/03/2023", "20/03/2023", 5},
        {"Saturday to Monday", "18/03/2023", "20/03/2023", 0},
        {"Friday to Saturday", "17/03/2023", "18/03/2023", 1},
        {"same day", "17/03/2023", "17/03/2023", 0},
        {"reversed", "20/03/2023", "13/03/2023", 0},
        {"four weeks across summer time", "13/03/2023", "10/04/2023", 20},
    };
    const RomeTimeZone rome;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cDateCount counter;
        counter.startDate = dmy(row.start);
        counter.endDate = dmy(row.end);
        EXPECT_EQ(counter.WorkDays(), row.expected);
    }
}
