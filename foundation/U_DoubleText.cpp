#include "foundation/U_DoubleText.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int lowestFixedExponent = -4;
constexpr int highestFixedExponent = 5;
constexpr double powersOfTen[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
constexpr double scales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Every power up to 10^22 is exact, so a scaling rounds once, by at most half a unit in the last
// place of a number below 2^20: 2^-34. A fraction this close to one half may hide a rounding the
// other way, and such a number takes the long way.
constexpr double tieMargin = 1e-9;

// The decimal exponent of a magnitude in [1e-4, 1e6). A comparison with an inexact power may be
// one off for a number within a rounding of that power; its digits then fall outside [100000,
// 999999] or are those of the power itself, the same text either way.
int decimalExponent(double magnitude)
{
    int exponent = lowestFixedExponent;
    while (magnitude >= powersOfTen[exponent - lowestFixedExponent + 1])
        ++exponent;
    return exponent;
}

// The six significant digits of a magnitude in [1e-4, 1e6) rounded to nearest, or 0 when the
// scaled number is too close to a tie to decide or rounds into the next decade.
long sixDigits(double magnitude, int exponent)
{
    double const scaled = magnitude * scales[highestFixedExponent - exponent];
    auto const whole = static_cast<long>(scaled);
    double const fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= tieMargin)
        return 0;
    long const digits = whole + (fraction > 0.5 ? 1 : 0);
    return digits <= 999999 && digits >= 100000 ? digits : 0;
}

char digit(unsigned value)
{
    return static_cast<char>('0' + value);
}

// Fixed notation of six digits, the first not zero, times 10^(exponent - 5).
char* putFixed(char* out, long digits, int exponent)
{
    // Two independent halves keep the divisions out of one long chain.
    auto const high = static_cast<unsigned>(digits / 1000);
    auto const low = static_cast<unsigned>(digits % 1000);
    char const text[6] = {digit(high / 100), digit(high / 10 % 10), digit(high % 10),
                          digit(low / 100),  digit(low / 10 % 10),  digit(low % 10)};
    int significant = 6;
    while (text[significant - 1] == '0')
        --significant;
    int const integerDigits = exponent < 0 ? 1 : exponent + 1;
    for (int i = 0; i < integerDigits; ++i)
        *out++ = exponent < 0 ? '0' : text[i];
    int const fractionStart = exponent < 0 ? exponent + 1 : integerDigits;
    if (significant <= fractionStart)
        return out;
    *out++ = '.';
    for (int i = fractionStart; i < significant; ++i)
        *out++ = i < 0 ? '0' : text[i];
    return out;
}

// The text of the magnitudes written in fixed notation, or nullptr for the long way.
char* putShort(char* out, double value)
{
    double const magnitude = std::fabs(value);
    if (!(magnitude >= powersOfTen[0] && magnitude < powersOfTen[10]))
        return nullptr;
    int const exponent = decimalExponent(magnitude);
    long const digits = sixDigits(magnitude, exponent);
    if (digits == 0)
        return nullptr;
    if (value < 0.0)
        *out++ = '-';
    return putFixed(out, digits, exponent);
}

}  // namespace

U_DoubleText::U_DoubleText(double value)
{
    char* end = putShort(m_text, value);
    if (end == nullptr) {
        end =
            std::to_chars(m_text, m_text + sizeof m_text, value, std::chars_format::general, 6).ptr;
    }
    m_size = static_cast<unsigned char>(end - m_text);
}
