/*
 * Tests the plat number conversions against fixed tables of expected results: format with a
 * picture pattern, cdbl reading comma-decimal text, val reading dot-decimal text, str, clong and
 * roundHalfAway. Each table test feeds every row through one function and names the row with
 * SCOPED_TRACE, so a failure shows which input broke. Two tests tie the functions together:
 * formatted text must read back through cdbl as the value rounded by roundHalfAway, and formatting
 * that read-back value must reproduce the same text. The locale test switches the C library locale
 * and restores it at the end.
 */
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using plat::cdbl;
using plat::format;

namespace {

// Non-finite inputs for the format, str, clong and roundHalfAway cases.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Converts the QString result to std::string so EXPECT_EQ compares against plain literals and
// prints readable text on failure.
std::string fmt(double v, const char* pattern) { return format(v, pattern).toStdString(); }

// What the capital field does on focus-out and on a currency change.
std::string reformat(const char* text, const char* pattern)
{
    // Parses the typed text with cdbl before formatting, so empty or unreadable text becomes 0 and
    // comes out as "0,00" or "0".
    return format(cdbl(QString::fromUtf8(text)), pattern).toStdString();
}

} // namespace

// In these patterns "," asks for "." thousands groups, ".00" fixes the decimals, "#" after the
// point drops trailing zeros, "0" forces digits, a leading "-" changes nothing and trailing text
// is kept. Example: 1234.56 with "###,###" rounds to 1235 and is grouped as "1.235".
TEST(FormatPattern, EveryPatternTheProgramUses)
{
    struct Row {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Row rows[] = {
        // amounts, Euro and Lire
        {1234.5, "###,###.00", "1.234,50"},
        {1234.56, "###,###", "1.235"},
        {1234.5, "-###,###.00", "1.234,50"},
        {1234.4, "-###,###", "1.234"},
        {12.0, "###,###.00", "12,00"},
        {999.0, "###,###", "999"},
        {1000.0, "###,###", "1.000"},
        // zero and values below one keep a zero before the comma
        {0.0, "###,###.00", "0,00"},
        {0.0, "-###,###.00", "0,00"},
        {0.0, "###,###", "0"},
        {0.0, "-###,###", "0"},
        {0.5, "###,###.00", "0,50"},
        {0.5, "#.00", "0,50"},
        {0.05, "-###,###.00", "0,05"},
        {0.4, "###,###", "0"},
        {0.5, "###,###", "1"},
        {0.999, "###,###.00", "1,00"},
        // negatives show their sign with or without "-" in the pattern
        {-1234.5, "-###,###.00", "-1.234,50"},
        {-1234.5, "###,###.00", "-1.234,50"},
        {-1234.56, "-###,###", "-1.235"},
        {-0.5, "###,###", "-1"},
        {-0.25, "#.00", "-0,25"},
        {-2.5, "###,###.00 %", "-2,50 %"},
        // ...but a value that rounds to zero shows none
        {-0.004, "-###,###.00", "0,00"},
        {-0.004, "###,###.00", "0,00"},
        {-0.4, "-###,###", "0"},
        {-0.0, "###,###.00", "0,00"},
        {-0.00004, "-###.0000", "0,0000"},
        // halves away from zero on the shortest decimal form
        {32.325, "###,###.00", "32,33"},
        {0.125, "###,###.00", "0,13"},
        {2.675, "###,###.00", "2,68"},
        {-2.675, "-###,###.00", "-2,68"},
        {1.005, "#.00", "1,01"},
        {2.5, "###,###", "3"},
        {-2.5, "-###,###", "-3"},
        {1.00005, "-###.0000", "1,0001"},
        {0.0005, "#.000", "0,001"},
        {2.345, "###,###.00", "2,35"},
        {2.344999, "###,###.00", "2,34"},
        // carries through every digit
        {999.995, "###,###.00", "1.000,00"},
        {999999999.995, "###,###.00", "1.000.000.000,00"},
        {9.99995, "-###.0000", "10,0000"},
        // the integer part always in full
        {123456789.0, "###,###.00", "123.456.789,00"},
        {999999999.99, "###,###.00", "999.999.999,99"},
        {123456789.5, "-###,###", "123.456.790"},
        {1234567890123.0, "-###,###", "1.234.567.890.123"},
        {1e20, "###,###", "100.000.000.000.000.000.000"},
        {1234.5, "-###.0000", "1234,5000"},
        // coefficients and rates
        {1.23456, "-###.0000", "1,2346"},
        {-0.12345, "-###.0000", "-0,1235"},
        {1.5, "#.000", "1,500"},
        {0.0004, "#.000", "0,000"},
        {0.1234, "#.0000", "0,1234"},
        {3.456, "###,###.00 %", "3,46 %"},
        {1234.5, "###,###.00 %", "1.234,50 %"},
        {0.0, "###,###.00 %", "0,00 %"},
        // optional decimals and leading zeros of the pattern
        {2.5, "#.##", "2,5"},
        {2.0, "#.##", "2"},
        {2.005, "#.##", "2,01"},
        {7.0, "000", "007"},
        {5e-324, "#.00", "0,00"},
    };
    // The trace uses std::to_string, which prints six decimals, so tiny values such as 5e-324 show
    // as 0.000000 in the message.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pattern) + " " + std::to_string(row.value));
        EXPECT_EQ(fmt(row.value, row.pattern), row.expected);
    }
}

// The symbols replace the digits, but the pattern's trailing text is still appended, as "∞ %"
// shows.
TEST(FormatPattern, NonFiniteValuesNeverLookLikeAFigure)
{
    EXPECT_EQ(fmt(kNaN, "###,###.00"), "NaN");
    EXPECT_EQ(fmt(kInf, "-###,###"), "∞");
    EXPECT_EQ(fmt(-kInf, "###,###.00"), "-∞");
    EXPECT_EQ(fmt(kInf, "###,###.00 %"), "∞ %");
    // Read back through cdbl, the infinity symbol gives 0, not a huge amount.
    EXPECT_EQ(cdbl(format(kInf, "###,###.00")), 0.0);
}

// Every formatted text reads back, through the locale-aware conversion, to
// the value rounded by hand: the engine relies on this round trip.
TEST(FormatPattern, TextReadsBackAsTheRoundedValue)
{
    // Pairs each pattern with its decimal count so the expected value can be rounded independently
    // of format.
    struct Family {
        const char* pattern;
        int decimals;
    };
    const Family families[] = {{"###,###.00", 2}, {"-###,###.00", 2}, {"###,###", 0},
                               {"-###,###", 0},   {"-###.0000", 4},  {"#.000", 3}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.pattern);
        // The recurrence shrinks v by 0.27% a step and adds varying offsets averaging about 370,
        // so from about -9.9e8 it drifts toward roughly 1.4e5, crossing zero and covering many
        // magnitudes and both signs in 4000 steps.
        double v = -987654321.987654;
        for (int i = 0; i < 4000; ++i) {
            v = v * 0.9973 + 123.456789 * (i % 7) - 0.005 * (i % 3);
            const QString text = format(v, f.pattern);
            // ASSERT ends the loop at the first mismatch, so a broken family reports one failure
            // instead of thousands.
            ASSERT_EQ(cdbl(text), plat::roundHalfAway(v, f.decimals)) << text.toStdString();
            // Formatting the read-back value must give the same text: reformatting a displayed
            // figure never changes it.
            ASSERT_EQ(format(cdbl(text), f.pattern), text);
        }
    }
}

// Grouped and ungrouped typings of one amount must reformat identically, and halves round away
// from zero as in format.
TEST(CapitalReformatting, RoundTripsOfTheCapitalField)
{
    struct Row {
        const char* typed;
        const char* pattern;
        const char* expected;
    };
    const Row rows[] = {
        {"1234,5", "###,###.00", "1.234,50"},
        {"1234,56", "###,###", "1.235"},
        {"1.234,50", "###,###.00", "1.234,50"},
        {"1.235", "###,###", "1.235"},
        {"123456789,99", "###,###.00", "123.456.789,99"},
        {"123.456.789,99", "###,###.00", "123.456.789,99"},
        {"0,5", "###,###.00", "0,50"},
        {"", "###,###.00", "0,00"},
        {"", "###,###", "0"},
        {"abc", "###,###.00", "0,00"},
        {"32,325", "###,###.00", "32,33"},
        {"0,125", "###,###.00", "0,13"},
        {"2,675", "###,###.00", "2,68"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(reformat(row.typed, row.pattern), row.expected);
    }

    // Euro to Lire and back: the dropped decimals do not come back.
    const std::string lire = reformat("1.234,56", "###,###");
    EXPECT_EQ(lire, "1.235");
    EXPECT_EQ(reformat(lire.c_str(), "###,###.00"), "1.235,00");
}

// A "," is the decimal separator and reading stops at the first character that cannot continue the
// number, so "1,2,3" gives 1.2 and "12,5abc" gives 12.5.
TEST(Cdbl, ReadsItalianNumbers)
{
    struct Row {
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {",", 0},
        {"1.234,56", 1234.56},
        {"1234,56", 1234.56},
        {"12345,67", 12345.67},
        {"-1.234,5", -1234.5},
        {"+5", 5},
        {" 12,5 ", 12.5},
        {"12,5abc", 12.5},
        {"1.234.567,89", 1234567.89},
        {"123.456.789,00", 123456789},
        {"0,50", 0.5},
        {",5", 0.5},
        {"2,50", 2.5},
        {"1.235", 1235},
        {"3,46 %", 3.46},
        {"1,2,3", 1.2},
        {"0,1", 0.1},
        {"32,325", 32.325},
        // without a ",", the last "." is the decimal point unless exactly
        // three digits follow it; every earlier "." groups thousands
        {"2.5", 2.5},
        {"5.00", 5},
        {"1234.", 1234},
        {"1.2345", 1.2345},
        {"1.000", 1000},
        {"-1.000", -1000},
        {"1.000 %", 1000},
        {"0.125", 125},
        // with a ",", every "." groups thousands, wherever it stands: a slip
        // in the grouping never makes the amount 100 or 1000 times smaller
        {"10.00,00", 1000},
        {"1.0550,00", 10550},
        {"1.00,5", 100.5},
        {"1.234.56,78", 123456.78},
        {".5,0", 5},
        // several "." and no ","
        {"1.000.000", 1000000},
        {"12.34.567", 1234567},
        {"12.500.50", 12500.5},
        {"10.000.00", 10000},
        {"1.000.000.00", 1000000},
        {"1.050.00", 1050},
        {"1.234.5", 1234.5},
        {"-12.500.50", -12500.5},
        {"1.000.000.", 1000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(cdbl(QString::fromUtf8(row.text)), row.expected);
    }
}

// Only "." is a decimal point: "2,50" stops at the comma giving 2. An incomplete exponent such as
// "2e+" is ignored, overflow gives infinity and underflow 0.
TEST(Val, ReadsTheLeadingNumberWithADecimalPoint)
{
    struct Row {
        const char* text;
        double expected;
    };
    const Row rows[] = {
        {"", 0},
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"2.50", 2.5},
        {"2,50", 2},
        {"  3.75xyz", 3.75},
        {"-1.5", -1.5},
        {"+4", 4},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"104.3", 104.3},
        {"1.000.5", 1},
        {"1e3", 1000},
        {"1.5E-2", 0.015},
        {"2e", 2},
        {"2e+", 2},
        {"2", 2},
        {"1998", 1998},
        {"0.0000001", 1e-7},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(plat::val(QString::fromUtf8(row.text)), row.expected);
    }
}

// Text is the shortest form that reads back exactly, with no exponent, so 1e20 prints all 21
// digits and 1e-7 prints as 0.0000001; negative zero prints "0".
TEST(Str, PlainDecimalText)
{
    struct Row {
        double value;
        const char* expected;
    };
    const Row rows[] = {
        {2.5, "2.5"},        {365, "365"},          {0, "0"},
        {-0.0, "0"},         {-2.25, "-2.25"},      {0.1, "0.1"},
        {5.25, "5.25"},      {1234567.89, "1234567.89"}, {1e-7, "0.0000001"},
        {1e20, "100000000000000000000"}, {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(plat::str(row.value).toStdString(), row.expected);
        // val must read every str result back to the identical double, not just a close one.
        EXPECT_EQ(plat::val(plat::str(row.value)), row.value);
    }
    // The integer overloads print plain digits, including the full int64 maximum.
    EXPECT_EQ(plat::str(std::int64_t{-12}).toStdString(), "-12");
    EXPECT_EQ(plat::str(365).toStdString(), "365");
    EXPECT_EQ(plat::str(std::numeric_limits<std::int64_t>::max()).toStdString(), "9223372036854775807");
    EXPECT_EQ(plat::str(kNaN).toStdString(), "nan");
    EXPECT_EQ(plat::str(-kInf).toStdString(), "-inf");
}

// Halves round away from zero; values beyond the int32 range, and infinities, clamp to the nearest
// limit, and NaN gives 0.
TEST(Clong, NearestWithHalvesAwayAndSaturating)
{
    struct Row {
        double value;
        std::int32_t expected;
    };
    const Row rows[] = {
        {0, 0},
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {0.49999999999999994, 0},
        {365.0000001, 365},
        {-1.0, -1},
        {2147483647.0, 2147483647},
        {2147483647.6, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {kInf, 2147483647},
        {-kInf, -2147483647 - 1},
        {kNaN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(plat::clong(row.value), row.expected);
    }
}

// Negative decimals round to tens and hundreds (1250 to -2 gives 1300); 400 decimals leave the
// value unchanged and -400 rounds it to 0.
TEST(RoundHalfAway, RoundsTheShortestDecimalForm)
{
    struct Row {
        double value;
        int decimals;
        double expected;
    };
    const Row rows[] = {
        {32.325, 2, 32.33},   {2.675, 2, 2.68},    {-2.675, 2, -2.68}, {0.125, 2, 0.13},
        {1.005, 2, 1.01},     {1234.5, 0, 1235},   {-1234.5, 0, -1235}, {1250, -2, 1300},
        {1249, -2, 1200},     {0.00004, 4, 0},     {1.00005, 4, 1.0001}, {0.1 + 0.2, 2, 0.3},
        {1.23456789, 8, 1.23456789}, {12.5, 400, 12.5}, {12.5, -400, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " to " + std::to_string(row.decimals));
        EXPECT_EQ(plat::roundHalfAway(row.value, row.decimals), row.expected);
    }
    // A negative value that rounds to zero must give +0, so no "-0" can reach the formatted text.
    EXPECT_FALSE(std::signbit(plat::roundHalfAway(-0.001, 2)));
    EXPECT_TRUE(std::isnan(plat::roundHalfAway(kNaN, 2)));
    EXPECT_EQ(plat::roundHalfAway(-kInf, 2), -kInf);
}

// Qt sets the C library's locale from the environment; under a locale with a
// decimal comma the conversions must read and write exactly as before.
TEST(Locale, ConversionsIgnoreTheCLibraryLocale)
{
    // setlocale's returned string may be overwritten by the next call, so it is copied before the
    // locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "it_IT.UTF-8", "it_IT.utf8",
                                "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "it_IT"};
    const char* chosen = nullptr;
    // Tries each candidate until one is installed; a failed setlocale leaves the locale as it was.
    for (const char* name : candidates)
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    if (!chosen)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Confirms the chosen locale really uses a decimal comma, so the checks below test what they
    // claim.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << chosen;

    EXPECT_EQ(plat::val(QStringLiteral("2.50")), 2.5);
    EXPECT_EQ(plat::val(QStringLiteral("1.5E-2")), 0.015);
    EXPECT_EQ(cdbl(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_EQ(cdbl(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(plat::str(2.5).toStdString(), "2.5");
    EXPECT_EQ(fmt(1234.5, "###,###.00"), "1.234,50");
    EXPECT_EQ(fmt(32.325, "-###,###.00"), "32,33");
    EXPECT_EQ(plat::roundHalfAway(2.675, 2), 2.68);

    // Restores the locale so later tests in the same process see the original one.
    std::setlocale(LC_ALL, previous.c_str());
}
