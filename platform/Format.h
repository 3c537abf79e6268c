#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

// Number formatting and text-to-number conversion with the Italian
// convention ("," decimals, "." thousands), whatever the machine's locale.
// None of these functions reads the C library's locale.
namespace plat {

// Formats by a pattern such as "###,###.00", "-###,###", "-###.0000", "#.00".
// '#' is a digit; the integer part is always shown in full; "," in the integer
// part groups by threes with "."; the "." of the pattern is the decimal comma
// and the "0"s after it the decimals shown; text after the number part (" %")
// is copied. Halves round away from zero on the shortest decimal form of the
// double, so 32.325 gives "32,33". Zero and values below one keep a zero
// before the comma ("0,00", "0,50", "0"). A negative value always shows its
// minus sign, with or without a leading "-" in the pattern, except one that
// rounds to zero, which shows "0,00". A "#" after the "." is an optional
// decimal (trailing zeros dropped). NaN and infinities, which callers stop
// before formatting, give "NaN", "∞" and "-∞" (with the pattern's text around
// them), never a plausible figure.
QString format(double value, std::string_view pattern);

// Locale-aware conversion of a text written as format() writes it: "."
// thousands are skipped, "," is the decimal separator. Surrounding blanks are
// ignored, a leading "-" or "+" is read, and the number ends at the first
// character that cannot continue it ("12,5abc" reads 12.5, "1.234,50 %" reads
// 1234.5). When the number holds a ",", every "." in it is a thousands
// separator ("10.00,00" reads 1000). Without a ",", the last "." is the
// decimal point unless exactly three digits follow it, and every earlier "."
// groups thousands ("2.5" reads 2.5; "12.500.50" reads 12500.5; "1.000" and
// "1.000.000" read 1000 and 1000000). Empty or not a number gives 0.
double cdbl(const QString& text);

// Locale-independent conversion: the leading number of the text with "." as
// the decimal point, stopping at the first character that cannot continue it;
// an empty text, or one without a leading number, gives 0. Leading blanks and
// a sign are read; an exponent counts when digits follow it ("1e3" is 1000,
// "2e" is 2). A number beyond the double's range gives an infinity.
double val(const QString& text);

// Plain decimal text: no grouping, no leading zeros, "." before any decimals,
// the shortest digits that read back to the same double (2.5 gives "2.5", 365
// gives "365", -0 gives "0"); NaN and infinities give "nan", "inf", "-inf".
QString str(double value);
QString str(std::int64_t value);
inline QString str(int value) { return str(static_cast<std::int64_t>(value)); }

// Double to signed 32-bit integer: rounds to the nearest, halves away from
// zero; values beyond the range saturate; NaN gives 0.
std::int32_t clong(double value);

// Rounds a double half away from zero to the given number of decimals on its
// shortest decimal form (the digits std::to_chars prints), as a person
// rounding by hand would. Shared by format() and the currency type. A
// negative number of decimals rounds to tens, hundreds...; NaN and infinities
// come back unchanged.
double roundHalfAway(double value, int decimals);

// The same rounding as a whole number of 10^-decimals units (value x
// 10^decimals, rounded): the digits are read straight into the integer, so no
// binary multiplication can add an error. False when the value is not finite
// or the result does not fit in 64 bits.
bool roundToScaled(double value, int decimals, std::int64_t* scaled);

} // namespace plat
