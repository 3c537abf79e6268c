#include "platform/Currency.h"

#include "platform/Format.h"

#include <cmath>

namespace plat {

Currency Currency::fromDouble(double value)
{
    // The widest amount is about 9.2e14; refusing wider values first keeps
    // the digit work short and turns infinities and NaN away.
    std::int64_t raw = 0;
    if (std::fabs(value) >= 1e15 || !roundToScaled(value, 4, &raw))
        throw CurrencyOverflow();
    return fromRaw(raw);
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
