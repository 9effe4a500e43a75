/*
 * Checks number-to-text conversion and placeholder formatting by comparing whole output strings.
 * Two tables of value, format and expected text feed one loop each, for double and for float, and
 * the other tests call the helpers directly or compare one helper with another. Together they fix
 * rounding, digit grouping, the sign of zero, shortest round-trip output and what stays in the
 * text when a format or placeholder can't be used. Tests that count warnings declare a LogCapture
 * before the first call, so that it is alive when the warning comes.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/base/Log.h"

using namespace engine;

namespace {

// One row of the table below. Rounding has to start from the shortest decimal digits: the double
// nearest to 9.95 lies slightly below it, yet F1 must give 10.0, which the exact binary value
// would not.
struct DoubleCase {
    double value;
    const char* fmt;
    const char* expected;
};

// Exact halves go away from zero; printf would give the even neighbour in most of these.
const DoubleCase kDoubleCases[] = {
    {1.25, "F1", "1.3"},
    {2.5, "F0", "3"},
    {3.25, "F1", "3.3"},
    {-2.5, "F0", "-3"},
    {0.5, "F0", "1"},
    {1.5, "F0", "2"},
    {-0.5, "F0", "-1"},
    {0.125, "F2", "0.13"},
    {0.005, "F2", "0.01"},
    {9.95, "F1", "10.0"},
    {-0.04, "F1", "0.0"},  // no "-0.0"
    {0.0, "F2", "0.00"},
    {100.0, "F1", "100.0"},
    {123.456, "F0", "123"},
    {1234.5678, "F3", "1234.568"},
    {1234567.0, "N0", "1,234,567"},
    {-1234.5, "N0", "-1,235"},
    {999.5, "N0", "1,000"},
    {999999.5, "N0", "1,000,000"},
    {0.0, "N0", "0"},
    {12.0, "N0", "12"},
    {1234.5678, "N2", "1,234.57"},
    {1234.5, "N", "1,234.50"},  // N alone has 2 decimals
    {1e15, "N0", "1,000,000,000,000,000"},
    {-987654.321, "N1", "-987,654.3"},
    {0.001, "N2", "0.00"},
    {1500.0, "#,0", "1,500"},
    {1234567.0, "#,0", "1,234,567"},
    {0.0, "#,0", "0"},
    {-1500.5, "#,0", "-1,501"},
    {1234.56, "#,0.0", "1,234.6"},
    {0.25, "0.0", "0.3"},
    {2.5, "0", "3"},
    {7.0, "00", "07"},
    {59.5, "00", "60"},
    {123.0, "00", "123"},
    {12.0, "0.##", "12"},
    {12.5, "0.##", "12.5"},
    {12.345, "0.##", "12.35"},
    {0.5, "0%", "50%"},
    {1234567.0, "#,0,", "1,235"},  // a trailing comma divides by 1000
    {5.0, "'x'0", "x5"},
    {3.0, "G", "3"},
    {0.0, "", "0"},
};

TEST(FormatTest, DoubleFormats) {
    for (const auto& c : kDoubleCases) {
        // All rows fail on this same line, so the message carries the value and the format to tell
        // them apart.
        EXPECT_EQ(ToStringFormat(c.value, c.fmt), c.expected) << c.value << " " << c.fmt;
    }
}

// The field is a float so that the call sees a float. As a double, 0.45f is 0.44999998..., which
// F1 would round to 0.4 instead of the expected 0.5.
struct FloatCase {
    float value;
    const char* fmt;
    const char* expected;
};

// Floats are taken by their own shortest digits, not by the digits of the double they widen to.
const FloatCase kFloatCases[] = {
    {2.3418f, "F1", "2.3"},
    {2.3418f, "F4", "2.3418"},
    {0.1f, "F1", "0.1"},
    {0.1f, "F9", "0.100000000"},
    {0.7f, "F2", "0.70"},
    {0.45f, "F1", "0.5"},
    {1.005f, "F2", "1.01"},
    {107.958885f, "F1", "108.0"},
    {360.72113f, "F0", "361"},
    {3.25f, "F1", "3.3"},
    {-2.5f, "F0", "-3"},
    {16777216.0f, "N0", "16,777,216"},
    {17.88f, "N1", "17.9"},
    {265.0f, "N0", "265"},
    {65.0f, "F1", "65.0"},
    {1234.5f, "#,0", "1,235"},
};

TEST(FormatTest, FloatFormats) {
    for (const auto& c : kFloatCases) {
        EXPECT_EQ(ToStringFormat(c.value, c.fmt), c.expected) << c.value << " " << c.fmt;
    }
}

TEST(FormatTest, FloatAndDoubleOfTheSameFloatDiffer) {
    // 0.1f widened is 0.100000001490116...; as a float it is 0.1.
    EXPECT_EQ(ToStringF(0.1f, 9), "0.100000000");
    // The cast widens before the call, so the ninth decimal now shows the float's binary error.
    EXPECT_EQ(ToStringF(static_cast<double>(0.1f), 9), "0.100000001");
    EXPECT_EQ(ToStringDefault(0.7f), "0.7");
    EXPECT_EQ(ToStringDefault(static_cast<double>(0.7f)), "0.699999988079071");
}

// The second argument is the number of decimals. Halves go away from zero here too (2.5f gives 3),
// and negative zero loses its sign.
TEST(FormatTest, NAndFHelpersMatchFormatStrings) {
    EXPECT_EQ(ToStringN(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(ToStringN(2.5f, 0), "3");
    EXPECT_EQ(ToStringF(1.25, 1), "1.3");
    EXPECT_EQ(ToStringF(-0.0, 1), "0.0");
    EXPECT_EQ(ToStringF(2.345f, 2), "2.35");
}

// Whole numbers take a short road; it must write what the digit road writes ("F0"), also at the
// halves, next to them, past the exact halves and on both sides of zero.
TEST(FormatTest, WholeNumbersMatchTheDigitRoad) {
    // The edges of float rounding. Adding 0.5 to 0.49999997f in float arithmetic gives 1.0, so
    // rounding by floor(x + 0.5) would write 1 instead of 0. 8388607.5f is the last float with a
    // fraction; from 8388608 (2^23) on, each float is whole. 3.4e38f is far beyond 64-bit
    // integers.
    std::vector<float> floats = {0.5f, 1.5f, 2.5f, -2.5f, -0.5f, -0.0f, 0.49999997f, 8388607.5f, 8388608.0f,
                                 16777217.0f, 1.2345679e11f, 3.4e38f, 1e-30f};
    // The same edges for double, where the last value with a fraction lies just below 2^52.
    std::vector<double> doubles = {0.5, 2.5, -2.5, 0.49999999999999994, 4503599627370495.5, 4503599627370496.0, 1e300};
    // A fixed seed, and mt19937's sequence is set by the standard, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int i = 0; i < 20000; ++i) {
        // Powers of two from 2^-8 to 2^31, to cover small fractions as well as values past 2^23.
        const float magnitude = std::ldexp(1.0f, static_cast<int>(rng() % 40) - 8);
        floats.push_back((static_cast<float>(rng() % 2000001) / 1000000.0f - 1.0f) * magnitude);
        // One float step from a half, towards the random value: 2.3 rounds to 2, plus 0.5 is 2.5,
        // and the step down gives about 2.4999998, which must be written as 2.
        floats.push_back(std::nextafter(std::round(floats.back()) + 0.5f, floats.back()));
        // Index size() - 2 is the random value, since the near-half was pushed after it. The
        // factor adds digits that a float can't hold.
        doubles.push_back(static_cast<double>(floats[floats.size() - 2]) * 1.0000001);
    }
    // ASSERT ends the test at the first mismatch instead of printing thousands.
    for (float v : floats) ASSERT_EQ(ToStringF(v, 0), ToStringFormat(v, "F0")) << v;
    for (double v : doubles) ASSERT_EQ(ToStringF(v, 0), ToStringFormat(v, "F0")) << v;
}

TEST(FormatTest, IntegersAreExact) {
    EXPECT_EQ(ToStringN(1234567, 0), "1,234,567");
    EXPECT_EQ(ToStringN(-5, 1), "-5.0");
    EXPECT_EQ(ToStringN(999, 0), "999");
    EXPECT_EQ(ToStringN(1000, 0), "1,000");
    // The lowest int64_t has no positive counterpart in its type, so a plain negation before
    // writing the digits would overflow.
    EXPECT_EQ(ToStringN(std::numeric_limits<int64_t>::min(), 0), "-9,223,372,036,854,775,808");
    // Above the int64_t range, and a double would round it up to ...616.
    EXPECT_EQ(ToStringN(std::numeric_limits<uint64_t>::max(), 0), "18,446,744,073,709,551,615");
    // Beyond float precision: an int must not pass through a float.
    EXPECT_EQ(ToStringN(16777217, 0), "16,777,217");
    EXPECT_EQ(ToStringF(7, 2), "7.00");
    EXPECT_EQ(ToStringF(7u, 0), "7");
    EXPECT_EQ(ToStringFormat(5, "00"), "05");
    EXPECT_EQ(ToStringFormat(5, "D2"), "05");
    // D pads the digits and leaves the sign out of the count, so the text is four characters long.
    EXPECT_EQ(ToStringFormat(-5, "D3"), "-005");
    EXPECT_EQ(ToStringFormat(123, "D2"), "123");
    EXPECT_EQ(ToStringFormat(0, "#,0"), "0");
    EXPECT_EQ(ToStringFormat(1234567, "#,0"), "1,234,567");
    EXPECT_EQ(ToStringFormat(1000000, ""), "1000000");
    EXPECT_EQ(ToStringFormat(int64_t{1} << 62, "G"), "4611686018427387904");
}

// Non-finite values become words, and the number of decimals has no effect on them.
TEST(FormatTest, NonFinite) {
    EXPECT_EQ(ToStringF(std::nan(""), 1), "NaN");
    EXPECT_EQ(ToStringN(std::numeric_limits<double>::infinity(), 0), "Infinity");
    EXPECT_EQ(ToStringDefault(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(FormatTest, UnsupportedFormatWarns) {
    LogCapture log;
    // An unknown format falls back to the default text.
    EXPECT_EQ(ToStringFormat(1.5, "X4"), "1.5");
    EXPECT_EQ(log.Count("X4"), 1);
    EXPECT_EQ(ToStringFormat(2.6, "D2"), "03");  // D is for integers: warned, then rounded
    EXPECT_EQ(log.Count("D2"), 1);
}

struct DefaultCase {
    double value;
    const char* expected;
};

// Plain digits change to an exponent between 123456789012345 and 1e15 at the top, and between
// 0.0001 and 1.5e-5 at the bottom. The exponent has at least two digits.
TEST(FormatTest, DefaultDoubleIsShortestRoundTrip) {
    const DefaultCase cases[] = {
        {3.0, "3"},
        {-1.5, "-1.5"},
        {0.7, "0.7"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "1E+20"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"},
        {-0.0, "0"},
        {0.0, "0"},
        {1234.5, "1234.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToStringDefault(c.value), c.expected) << c.value;
}

TEST(FormatTest, DefaultFloatIsShortestRoundTrip) {
    EXPECT_EQ(ToStringDefault(0.7f), "0.7");
    EXPECT_EQ(ToStringDefault(107.958885f), "107.958885");
    EXPECT_EQ(ToStringDefault(360.72113f), "360.72113");
    EXPECT_EQ(ToStringDefault(2.3418f), "2.3418");
    EXPECT_EQ(ToStringDefault(3.0f), "3");
    EXPECT_EQ(ToStringDefault(1234567.0f), "1234567");
    // Floats change to an exponent earlier than doubles: 1234567 is still plain, 1e7 is not.
    EXPECT_EQ(ToStringDefault(1e7f), "1E+07");
    EXPECT_EQ(ToStringDefault(-0.25f), "-0.25");
    // Each reads back to the same float.
    for (float f : {0.1f, 1.0f / 3.0f, 123.456f, 1e-8f, 3.4028235e38f}) {
        // 3.4028235e38f is the largest float. With its last digit one higher, the text would
        // overflow and std::stof would throw.
        EXPECT_EQ(std::stof(ToStringDefault(f)), f) << ToStringDefault(f);
    }
}

TEST(FormatTest, CompositeFormatting) {
    EXPECT_EQ(Format("{0}", 1), "1");
    EXPECT_EQ(Format("{1:N0} / {0:F1}", 2.25, 1234567), "1,234,567 / 2.3");
    EXPECT_EQ(Format("{0:#,0}", 1500), "1,500");
    EXPECT_EQ(Format("{0:00}:{1:00}", 5, 7), "05:07");
    EXPECT_EQ(Format("{0:F0}!", 107.958885f), "108!");
    // Doubled braces stand for one literal brace. In the second group, {{ gives {, then {0} gives
    // 3, then }} gives }.
    EXPECT_EQ(Format("{{0}} {{{0}}}", 3), "{0} {3}");
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}{1}{2}{3}", std::string("a"), "b", std::string_view("c"), 'd'), "abcd");
    EXPECT_EQ(Format("{0} {1}", 0.7f, 0.7), "0.7 0.7");
    EXPECT_EQ(Format("{0} {0}", -3), "-3 -3");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,5}|{0,-5}]", 42), "[   42|42   ]");
    EXPECT_EQ(Format("[{0,4}]", "가나"), "[  가나]");  // width counts characters, not bytes
    EXPECT_EQ(Format("📌 Window Resizeable: {0} x {1}", 2340, 1110), "📌 Window Resizeable: 2340 x 1110");
    // Where uint64_t is unsigned long, unsigned long long is a separate type and has to be
    // accepted as well.
    EXPECT_EQ(Format("{0}", static_cast<unsigned long long>(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    // A null C string is written as nothing; making a std::string from it would be undefined.
    const char* none = nullptr;
    EXPECT_EQ(Format("[{0}]", none), "[]");
}

// A bad placeholder is copied through unchanged while good ones in the same text are still filled
// in.
TEST(FormatTest, BadPlaceholdersStayAndWarn) {
    LogCapture log;
    EXPECT_EQ(Format("{0} and {2}", 1), "1 and {2}");
    EXPECT_EQ(log.Count("{2}"), 1);
    EXPECT_EQ(Format("open {0", 1), "open {0");
    EXPECT_EQ(Format("a}b", 1), "a}b");
    EXPECT_EQ(Format("{x}", 1), "{x}");
    EXPECT_EQ(Format("{0,abc}", 1), "{0,abc}");
    // One warning for each of the five calls above, so a call that warned twice would show up
    // here.
    EXPECT_EQ(static_cast<int>(log.Lines().size()), 5);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.first, LogLevel::Warning);
}

}  // namespace
