/*
 * Checks plat::Currency, which holds an amount as a 64-bit count of ten-thousandths (1 is raw
 * 10000). The tests cover conversion from doubles with rounding, exact sums and differences,
 * ordering, and refusal by throwing CurrencyOverflow whenever a double or a result falls outside
 * the int64 range.
 */
#include "platform/Currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using plat::Currency;
using plat::CurrencyOverflow;

// Rounding works on the decimal digits, so a trailing 5 goes away from zero: 1.23455 gives 12346,
// -1.23455 gives -12346 and 0.00005 gives 1, while 0.00004 gives 0 and -0.0 gives plain 0.
TEST(Currency, FromDoubleRoundsHalvesAwayOnTheShortestDecimal)
{
    struct Row {
        double value;
        std::int64_t raw;
    };
    // 922337203685477 is the largest whole amount whose raw value fits, since int64 max
    // 9223372036854775807 divided by 10000 is about 922337203685477.58.
    const Row rows[] = {
        {0, 0},
        {-0.0, 0},
        {1, 10000},
        {12.3456, 123456},
        {1.23455, 12346},
        {-1.23455, -12346},
        {32.325, 323250},
        {0.00005, 1},
        {-0.00005, -1},
        {0.00004, 0},
        {0.1, 1000},
        {1234567.89, 12345678900},
        {999999999.99, 9999999999900},
        {922337203685477.0, 9223372036854770000},
        {-922337203685477.0, -9223372036854770000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value));
        EXPECT_EQ(Currency::fromDouble(row.value).raw(), row.raw);
    }
    EXPECT_EQ(Currency::fromRaw(123456).toDouble(), 12.3456);
    EXPECT_EQ(Currency::fromDouble(1234.56).toDouble(), 1234.56);
}

TEST(Currency, AdditionIsExact)
{
    // In doubles 0.1 + 0.2 is not 0.3; in the currency type it is.
    EXPECT_EQ(Currency::fromDouble(0.1) + Currency::fromDouble(0.2), Currency::fromDouble(0.3));
    // Each 0.01 adds exactly raw 100, so 1000 of them make raw 100000, the same as 10; a double
    // sum of 0.01 would drift from 10.
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += Currency::fromDouble(0.01);
    EXPECT_EQ(total, Currency::fromDouble(10));
    EXPECT_EQ((Currency::fromDouble(5) - Currency::fromDouble(7.5)).toDouble(), -2.5);
    EXPECT_LT(Currency::fromDouble(-1), Currency());
}

TEST(Currency, LeavingTheRangeIsReportedNeverWrapped)
{
    // 922337203685478 times 10000 exceeds int64 max and is refused, like the infinities and NaN,
    // instead of wrapping to a negative raw.
    const double refused[] = {1e15, -1e15, 922337203685478.0, -922337203685478.0, 1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double v : refused) {
        SCOPED_TRACE(std::to_string(v));
        EXPECT_THROW(Currency::fromDouble(v), CurrencyOverflow);
    }

    const Currency max = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    const Currency oneUnit = Currency::fromRaw(1);
    EXPECT_THROW(max + oneUnit, CurrencyOverflow);
    EXPECT_THROW(min - oneUnit, CurrencyOverflow);
    // Negating min has no int64 value, one past max, so 0 - min must throw.
    EXPECT_THROW(Currency() - min, CurrencyOverflow);
    Currency c = max;
    EXPECT_THROW(c += oneUnit, CurrencyOverflow);
    // A refused += leaves the left operand unchanged.
    EXPECT_EQ(c, max);
    EXPECT_EQ((max - oneUnit) + oneUnit, max);
}
