#pragma once

#include <cstdint>
#include <stdexcept>

namespace plat {

// Thrown when an amount would leave the 64-bit range of the currency type:
// a wrapped figure must never reach the user.
class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow() : std::overflow_error("currency overflow") {}
};

// Fixed-point amount: signed 64-bit count of ten-thousandths.
// Addition is exact; leaving the range throws CurrencyOverflow.
class Currency {
public:
    constexpr Currency() = default;
    // Rounds half away from zero on the shortest decimal form of the double;
    // a value outside the range (or not finite) throws CurrencyOverflow.
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(std::int64_t tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }

    double toDouble() const { return static_cast<double>(m_raw) / 10000.0; }
    constexpr std::int64_t raw() const { return m_raw; }

    Currency operator+(Currency other) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency operator-(Currency other) const;
    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_raw <=> b.m_raw; }

private:
    std::int64_t m_raw = 0;
};

} // namespace plat
