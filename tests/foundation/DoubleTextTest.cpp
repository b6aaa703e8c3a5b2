/*
 * Checks that U_DoubleText writes a double as the same text that std::to_chars gives in general
 * form with six significant digits, which is what a stream writes by default. A table of
 * hand-picked values pins exact texts for both writers. The other tests build large vectors of
 * whole, half, quarter, short-decimal, near-boundary and random values and pass them to
 * expectSameTexts, which compares each value's text with streamText. withNeighbours widens a list
 * with negations and adjacent doubles, so that rounding one step off shows.
 */
#include "foundation/U_DoubleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Reference text. General form with precision 6 picks fixed or scientific notation as %g does;
// e.g. 1234567.0 gives "1.23457e+06" and 999999.0 gives "999999".
std::string streamText(double value)
{
    // The longest such text is 13 characters, e.g. "-1.23457e+308": sign, six digits, point, 'e',
    // exponent sign and three digits. 32 leaves room to spare.
    char text[32];
    auto const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

// Compares every value's text with the reference and names the first few that differ, so that
// a fault shows its cases without flooding the log with a million lines.
void expectSameTexts(std::vector<double> const& values)
{
    int shown = 0;
    std::size_t differing = 0;
    for (double value : values) {
        std::string const expected = streamText(value);
        // A matching value costs one comparison. The writer is run again only when a failure is
        // reported.
        if (U_DoubleText(value).view() == expected)
            continue;
        ++differing;
        // Only the first ten mismatches get their own failure. Each shows the value's bits in hex,
        // which tells apart doubles whose six-digit texts agree.
        if (shown++ < 10) {
            ADD_FAILURE() << "value " << expected << " (bits " << std::hex
                          << std::bit_cast<std::uint64_t>(value) << ") written as "
                          << U_DoubleText(value).view();
        }
    }
    // The total then tells how many of the whole vector differed.
    EXPECT_EQ(differing, 0u) << "of " << values.size() << " values";
}

// Each value, its negation and the doubles next to both.
std::vector<double> withNeighbours(std::vector<double> const& values)
{
    // For n inputs the result holds 6n values: v with its lower and upper neighbours, then the
    // same for -v. Around 0.0 this adds -0.0 and the smallest subnormals of each sign.
    std::vector<double> all;
    for (double value : values) {
        for (double v : {value, -value}) {
            all.push_back(v);
            all.push_back(std::nextafter(v, -std::numeric_limits<double>::infinity()));
            all.push_back(std::nextafter(v, std::numeric_limits<double>::infinity()));
        }
    }
    return all;
}

// Each case is checked against both U_DoubleText and streamText, so the table also pins the
// reference. The rows near six-digit limits show how the notation is chosen. 999999.5 rounds up to
// seven digits and turns scientific as "1e+06". 100000.5 is an exact tie, rounds to even and stays
// "100000". 0.00009999995 rounds up to 0.0001 and stays fixed, while 0.0000999999 keeps exponent
// -5 and goes scientific.
TEST(DoubleTextTest, WritesTheStreamsDefaultForm)
{
    struct Case {
        double value;
        char const* text;
    } const cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {24.3, "24.3"},
        {0.9, "0.9"},
        {35.90551181102362, "35.9055"},
        {937.3228346456693, "937.323"},
        {7.333333333333333, "7.33333"},
        {43.0, "43"},
        {-1.8, "-1.8"},
        {200.0 - 1.0e-14, "200"},
        {999999.0, "999999"},
        {999999.5, "1e+06"},
        {1234567.0, "1.23457e+06"},
        {100000.5, "100000"},
        {100001.5, "100002"},
        {0.0001, "0.0001"},
        {0.00012345678, "0.000123457"},
        {0.00009999995, "0.0001"},
        {0.0000999999, "9.99999e-05"},
        {1e-300, "1e-300"},
        {5e-324, "4.94066e-324"},
        {std::numeric_limits<double>::max(), "1.79769e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(U_DoubleText(c.value).view(), c.text);
        EXPECT_EQ(streamText(c.value), c.text);
    }
}

TEST(DoubleTextTest, WritesWholeAndHalfNumbersAsToChars)
{
    std::vector<double> values;
    // The step is 1 below 100000 and above 990000, around the switch to scientific notation, and 7
    // in between to keep the count down.
    for (int i = 0; i <= 1100000; i += i < 100000 || i > 990000 ? 1 : 7) {
        values.push_back(i);
        values.push_back(-i);
    }
    // Halves above 100000 are exact ties in the seventh digit, so they exercise
    // round-half-to-even, e.g. 100000.5 and 100001.5.
    for (int i = -200000; i <= 200000; ++i)
        values.push_back(i + 0.5);
    // Quarters up to 25000 include exact binary ties in the seventh significant digit, such as
    // 1234.375.
    for (int i = 0; i <= 100000; ++i)
        values.push_back(i * 0.25);
    expectSameTexts(values);
}

TEST(DoubleTextTest, WritesFewDecimalsAsToChars)
{
    std::vector<double> values;
    // i / scale gives up to ten decimals, and most of these values are not exact in binary, so
    // their texts depend on rounding the nearest double correctly.
    for (double scale : {1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10}) {
        for (int i = -30000; i <= 30000; ++i)
            values.push_back(i / scale);
    }
    expectSameTexts(values);
}

// The midpoints between two six-digit texts in every decade that is written in fixed notation
// and its neighbours, the powers of ten and the decades' last values, on both sides.
TEST(DoubleTextTest, WritesValuesNearRoundingBoundariesAsToChars)
{
    std::vector<double> centres;
    // A fixed seed makes every run test the same values.
    std::mt19937_64 random(33);
    for (int exponent = -7; exponent <= 8; ++exponent) {
        // unit is the value of the sixth significant digit in the decade that starts at
        // 10^exponent. E.g. exponent 2 gives unit 0.001, so 123456.5 * unit = 123.4565, halfway
        // between 123.456 and 123.457.
        double const unit = std::pow(10.0, exponent - 5);
        centres.push_back(std::pow(10.0, exponent));
        // 999999.5 units is where the decade's last six-digit text rounds up into the next power
        // of ten, e.g. 999.9995 for exponent 2.
        centres.push_back(999999.5 * unit);
        // 99999.95 units is the same boundary for the decade below, e.g. 99.99995 for exponent 2.
        centres.push_back(99999.95 * unit);
        for (int i = 0; i < 8000; ++i) {
            auto const digits = static_cast<double>(100000 + random() % 900000);
            centres.push_back((digits + 0.5) * unit);
            // Dividing by a power of ten can round to a different double than multiplying by unit,
            // so both nearby doubles get tested.
            centres.push_back((digits + 0.5) / std::pow(10.0, 5 - exponent));
        }
    }
    expectSameTexts(withNeighbours(centres));
}

// Bit patterns anywhere in the double range, then magnitudes spread over the chart's scales.
TEST(DoubleTextTest, WritesArbitraryValuesAsToChars)
{
    // Raw 64-bit patterns reach every exponent, including subnormals and the exponent of
    // infinities and NaNs, with either sign.
    std::mt19937_64 random(12);
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i)
        values.push_back(std::bit_cast<double>(random()));
    // Exponents are drawn uniformly, so magnitudes run from 1e-6 to 1e8 with each decade about
    // equally likely.
    std::uniform_real_distribution<double> exponent(-6.0, 8.0);
    for (int i = 0; i < 400000; ++i) {
        double const magnitude = std::pow(10.0, exponent(random));
        values.push_back(random() % 2 == 0 ? magnitude : -magnitude);
    }
    expectSameTexts(values);
}

}  // namespace
