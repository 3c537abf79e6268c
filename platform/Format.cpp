#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace plat {

namespace {

struct RoundedDecimal {
    std::string integerDigits;  // at least "0"
    std::string fractionDigits; // exactly the decimals asked for
    bool isZero = false;        // every digit is 0
};

// The double's shortest decimal form (the digits std::to_chars prints, which
// read back to the same double) rounded at a decimal place by hand: the first
// dropped digit decides, 5 and above goes away from zero. Working on those
// digits, not on the binary value, is what makes 32.325 round to 32.33 as the
// user expects although the nearest double lies just below it.
RoundedDecimal roundDecimal(double magnitude, int decimals)
{
    // No double has a digit beyond the 330th decimal or a 310th integer
    // digit, so wider places change nothing.
    decimals = std::clamp(decimals, -400, 400);
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(magnitude),
                                   std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    // The value is 0.d1d2d3... x 10^(exponent + 1); keep the digits up to the
    // chosen decimal place.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string scaled; // the value x 10^decimals as a whole number
    bool roundUp = false;
    if (keep <= 0) {
        scaled = "0";
        roundUp = keep == 0 && digits[0] >= '5';
    } else if (static_cast<std::size_t>(keep) >= digits.size()) {
        scaled = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        scaled = digits.substr(0, static_cast<std::size_t>(keep));
        roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    }
    if (roundUp) {
        std::size_t i = scaled.size();
        while (i > 0 && scaled[i - 1] == '9')
            scaled[--i] = '0';
        if (i == 0)
            scaled.insert(scaled.begin(), '1');
        else
            ++scaled[i - 1];
    }
    const auto firstNonZero = scaled.find_first_not_of('0');
    scaled = firstNonZero == std::string::npos ? "0" : scaled.substr(firstNonZero);

    RoundedDecimal out;
    out.isZero = scaled == "0";
    if (decimals <= 0) {
        out.integerDigits = out.isZero ? "0" : scaled + std::string(static_cast<std::size_t>(-decimals), '0');
        return out;
    }
    const auto d = static_cast<std::size_t>(decimals);
    if (scaled.size() <= d)
        scaled.insert(0, d + 1 - scaled.size(), '0');
    out.integerDigits = scaled.substr(0, scaled.size() - d);
    out.fractionDigits = scaled.substr(scaled.size() - d);
    return out;
}

// The pattern split into what format() needs: a "-" or other text before the
// number, the number part of "#", "0", "," and ".", and the text after it.
struct Pattern {
    std::string prefix;
    std::string suffix;
    bool grouping = false;
    int minIntegerDigits = 1;
    int decimals = 0;    // digits after the comma at most
    int minDecimals = 0; // of which always shown ("0"); "#" ones drop trailing zeros
};

bool isNumberChar(char c) { return c == '#' || c == '0' || c == ',' || c == '.'; }

Pattern parsePattern(std::string_view text)
{
    Pattern p;
    std::size_t i = 0;
    // A leading "-" only marks where the sign goes; a negative value shows it
    // with or without it.
    if (i < text.size() && text[i] == '-')
        ++i;
    while (i < text.size() && !isNumberChar(text[i]))
        p.prefix += text[i++];
    int zeros = 0;
    bool inFraction = false;
    for (; i < text.size() && isNumberChar(text[i]); ++i) {
        const char c = text[i];
        if (inFraction) {
            if (c == '0' || c == '#') {
                ++p.decimals;
                if (c == '0')
                    p.minDecimals = p.decimals;
            } else {
                break; // a second "." or a "," ends the number part
            }
        } else if (c == '.') {
            inFraction = true;
        } else if (c == ',') {
            p.grouping = true;
        } else if (c == '0') {
            ++zeros;
        }
    }
    p.minIntegerDigits = std::max(1, zeros);
    p.suffix.assign(text.substr(i));
    return p;
}

QString fromAscii(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

// Builds "digits[.fraction][e exponent]" from pieces already checked and reads
// it without the C library, whose locale Qt sets from the environment.
double readDecimal(bool negative, const std::string& integerDigits, const std::string& fractionDigits,
                   const std::string& exponent = {})
{
    std::string s = integerDigits.empty() ? "0" : integerDigits;
    if (!fractionDigits.empty())
        s += '.' + fractionDigits;
    if (!exponent.empty())
        s += 'e' + exponent;
    double value = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small zero: the caller sees a value
        // it cannot mistake for an ordinary amount.
        const bool tiny = !exponent.empty() && exponent[0] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (res.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

QString format(double value, std::string_view patternText)
{
    const Pattern p = parsePattern(patternText);
    const QString prefix = QString::fromUtf8(p.prefix.data(), static_cast<qsizetype>(p.prefix.size()));
    const QString suffix = QString::fromUtf8(p.suffix.data(), static_cast<qsizetype>(p.suffix.size()));
    // Callers stop before an impossible amount reaches a label; should one
    // slip through, it shows as the Italian locale writes it, never as a
    // plausible figure.
    if (std::isnan(value))
        return prefix + QStringLiteral("NaN") + suffix;
    if (std::isinf(value))
        return prefix + (value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞")) + suffix;

    const RoundedDecimal r = roundDecimal(value, p.decimals);

    std::string integer = r.integerDigits;
    if (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(p.minIntegerDigits) - integer.size(), '0');
    std::string grouped;
    if (p.grouping) {
        const std::size_t n = integer.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += '.';
            grouped += integer[i];
        }
    } else {
        grouped = integer;
    }

    std::string fraction = r.fractionDigits;
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0')
        fraction.pop_back();

    // A value that rounds to zero shows no sign: "-0,00" would only puzzle.
    std::string out = (std::signbit(value) && !r.isZero) ? "-" : "";
    out += grouped;
    if (!fraction.empty())
        out += ',' + fraction;
    return prefix + fromAscii(out) + suffix;
}

double cdbl(const QString& rawText)
{
    const QString text = rawText.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';

    // What a "." means depends on the whole number, not on its neighbours
    // alone: a slip in the grouping ("10.00,00") must not turn a thousands
    // separator into a decimal point and make the amount 100 times smaller.
    // With a "," every "." groups thousands. Without one, the last "." is the
    // decimal point unless exactly three digits follow it: "1.000" in Lire and
    // "1.000.000" are whole, while "12.500.50", typed with the keypad's
    // decimal key (which gives "." on many keyboards) after the thousands
    // dots, is 12500,50; every earlier "." groups thousands.
    qsizetype end = i;
    bool anyComma = false;
    qsizetype lastPoint = -1;
    for (; end < text.size() && (isDigit(text[end]) || text[end] == u'.' || text[end] == u','); ++end) {
        if (text[end] == u',')
            anyComma = true;
        else if (text[end] == u'.')
            lastPoint = end;
    }
    qsizetype decimalPoint = -1;
    if (!anyComma && lastPoint >= 0) {
        qsizetype digitsAfter = 0;
        for (qsizetype j = lastPoint + 1; j < end && isDigit(text[j]); ++j)
            ++digitsAfter;
        if (digitsAfter != 3)
            decimalPoint = lastPoint;
    }

    std::string integerDigits;
    std::string fractionDigits;
    bool inFraction = false;
    bool anyDigit = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            (inFraction ? fractionDigits : integerDigits) += static_cast<char>(c.unicode());
            anyDigit = true;
        } else if (c == u',' && !inFraction) {
            inFraction = true;
        } else if (c == u'.' && !inFraction) {
            if (i == decimalPoint)
                inFraction = true;
        } else {
            break; // the leading number ends here ("1,2,3" reads 1,2)
        }
    }
    if (!anyDigit)
        return 0;
    return readDecimal(negative, integerDigits, fractionDigits);
}

double val(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::string integerDigits;
    std::string fractionDigits;
    for (; i < text.size() && isDigit(text[i]); ++i)
        integerDigits += static_cast<char>(text[i].unicode());
    if (i < text.size() && text[i] == u'.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            fractionDigits += static_cast<char>(text[i].unicode());
    if (integerDigits.empty() && fractionDigits.empty())
        return 0;
    // An exponent counts only when digits follow it: "1e3" is 1000, "2e" is 2.
    std::string exponent;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string e;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
            e += static_cast<char>(text[j++].unicode());
        const qsizetype firstDigit = j;
        for (; j < text.size() && isDigit(text[j]); ++j)
            e += static_cast<char>(text[j].unicode());
        if (j > firstDigit)
            exponent = e.front() == '+' ? e.substr(1) : e;
    }
    return readDecimal(negative, integerDigits, fractionDigits, exponent);
}

QString str(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also -0
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString str(std::int64_t value) { return QString::number(value); }

std::int32_t clong(double value)
{
    if (std::isnan(value))
        return 0;
    // A half is exactly representable, so std::round (halves away from zero)
    // agrees with rounding the shortest decimal form here.
    const double r = std::round(value);
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const RoundedDecimal r = roundDecimal(value, decimals);
    if (r.isZero)
        return 0.0;
    return readDecimal(std::signbit(value), r.integerDigits, r.fractionDigits);
}

bool roundToScaled(double value, int decimals, std::int64_t* scaled)
{
    if (!std::isfinite(value))
        return false;
    const RoundedDecimal r = roundDecimal(value, decimals);
    std::int64_t n = 0;
    for (const std::string* part : {&r.integerDigits, &r.fractionDigits})
        for (const char c : *part)
            if (__builtin_mul_overflow(n, 10, &n) || __builtin_add_overflow(n, c - '0', &n))
                return false;
    *scaled = std::signbit(value) ? -n : n;
    return true;
}

} // namespace plat
