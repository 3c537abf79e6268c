#include "platform/Currency.h"

#include "platform/Format.h"

#include <cmath>
#include <string>

namespace plat {

Currency Currency::fromDouble(double value)
{
    // The widest amount is about 9.2e14; checking before rounding keeps the
    // digit work below short and turns infinities and NaN away.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        throw CurrencyOverflow();
    // The rounded value's shortest text has at most four decimals: read its
    // digits straight into ten-thousandths, so no multiplication can add a
    // binary error.
    const QString text = str(roundHalfAway(value, 4));
    std::int64_t raw = 0;
    int decimals = -1; // -1 until the decimal point is met
    bool negative = false;
    for (const QChar c : text) {
        if (c == u'-') {
            negative = true;
        } else if (c == u'.') {
            decimals = 0;
        } else {
            if (decimals >= 0)
                ++decimals;
            if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_add_overflow(raw, c.unicode() - u'0', &raw))
                throw CurrencyOverflow();
        }
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        if (__builtin_mul_overflow(raw, 10, &raw))
            throw CurrencyOverflow();
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
        throw CurrencyOverflow();
    return fromRaw(sum);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
        throw CurrencyOverflow();
    return fromRaw(difference);
}

} // namespace plat
