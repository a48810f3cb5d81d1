/*
 * Checks that numbers turn into text and back without loss, and that text splits and joins
 * cleanly. Most cases format a value, compare the text, then parse it again, so the formatter and
 * the parser are held to each other. The parsers report failure through their return value and
 * write to the caller's variable only on success, which is why outputs start from marker values.
 * The tests share no state and can run in any order.
 */
#include "engine/core/NumberText.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace engine {
namespace {

// Same bits: tells -0 from 0.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(NumberText, FloatsRoundTripInShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},
        {1e-38f, "1e-38"},
        {3.4e38f, "3.4e+38"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {1.5f, "1.5"},
        {-2.75f, "-2.75"},
        {100.0f, "100"},
        {1e-45f, "1e-45"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text);
        // A value that no case uses, so a parser that returned true without writing would fail the
        // bit comparison.
        float back = 12345.0f;
        ASSERT_TRUE(ParseFloat(FormatFloat(c.value), back)) << c.text;
        EXPECT_TRUE(SameFloat(back, c.value)) << c.text;
    }
    // Every float of a sweep reads back to the same bits.
    for (float f = 1e-6f; f < 1e6f; f *= 1.37f) {
        float back;
        ASSERT_TRUE(ParseFloat(FormatFloat(f), back));
        ASSERT_TRUE(SameFloat(back, f)) << FormatFloat(f);
    }
    double d = 0.1;
    EXPECT_EQ(FormatDouble(d), "0.1");
    double backD = 0;
    // One third has no finite decimal form, so exact equality shows that the text carries enough
    // digits to find the same double.
    ASSERT_TRUE(ParseDouble(FormatDouble(1.0 / 3.0), backD));
    EXPECT_EQ(backD, 1.0 / 3.0);
}

TEST(NumberText, NanIsWrittenPlainAndReadsBackAsNan) {
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
    // The minus flips the sign bit, yet the text shows no sign.
    EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(FormatDouble(std::nan("")), "nan");
    float f = 0;
    ASSERT_TRUE(ParseFloat("nan", f));
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(f));
}

TEST(NumberText, IntegersRoundTrip) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    // The lowest value has no positive counterpart, so a formatter that negated first would
    // overflow.
    EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
    int i = 0;
    ASSERT_TRUE(ParseInt("2147483647", i));
    EXPECT_EQ(i, 2147483647);
    // Blanks and line ends around a number are skipped; blanks inside one are refused, as in "1 2"
    // and "- 1" below.
    ASSERT_TRUE(ParseInt(" -17\n", i));
    EXPECT_EQ(i, -17);
    long long l = 0;
    ASSERT_TRUE(ParseLong("9223372036854775807", l));
    EXPECT_EQ(l, std::numeric_limits<long long>::max());
}

TEST(NumberText, FixedPointHasExactlyTheDecimalsAskedAndRoundsHalfwayAwayFromZero) {
    // Rounding goes by the exact binary value: 0.125 is a true tie and becomes 0.13.
    // 0.49999999999999994 guards against adding 0.5 and cutting off, since that sum rounds up to
    // 1. 999.9996 carries through every digit.
    const struct {
        double value;
        int decimals;
        std::string text;
    } cases[] = {{1.5, 2, "1.50"}, {0.125, 2, "0.13"}, {2.5, 0, "3"}, {3.5, 0, "4"}, {-2.5, 0, "-3"},
                 {0.5, 0, "1"}, {0.49999999999999994, 0, "0"}, {2.5000000000000004, 0, "3"},
                 {0.145, 2, "0.14"}, // just below halfway in binary
                 {9.995, 2, "9.99"}, {9.5, 0, "10"}, {-99.5, 0, "-100"}, {999.9996, 3, "1000.000"},
                 {-0.004, 2, "-0.00"}, {1234567.0, 0, "1234567"}, {0.1f, 2, "0.10"}, {std::ldexp(1.0, 70), 1, "1180591620717411303424.0"},
                 {1.0 / 1024, 10, "0.0009765625"}, {1.0 / 2048, 10, "0.0004882813"}};
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberText, ParseFailuresLeaveTheOutputAlone) {
    const char* badFloats[] = {"", "   ", "+1", "1,5", "1.5x", "abc", "1e39", "1e-50", "0x10", "1 2", "- 1"};
    for (const char* text : badFloats) {
        float f = 7.0f;
        double d = 7.0;
        EXPECT_FALSE(ParseFloat(text, f)) << '"' << text << '"';
        EXPECT_EQ(f, 7.0f) << text;
        // These two are out of range for a float but fit a double, so only ParseFloat has to
        // refuse them.
        if (std::strcmp(text, "1e39") != 0 && std::strcmp(text, "1e-50") != 0) {
            EXPECT_FALSE(ParseDouble(text, d)) << text;
            EXPECT_EQ(d, 7.0);
        }
    }
    // 2147483648 and -2147483649 lie one step outside the int range. "3.0" and "1e3" are refused
    // although their values are whole.
    const char* badInts[] = {"", "+3", "3.0", "3x", "2147483648", "-2147483649", "1e3", "0x1F"};
    for (const char* text : badInts) {
        int i = 7;
        EXPECT_FALSE(ParseInt(text, i)) << '"' << text << '"';
        EXPECT_EQ(i, 7);
    }
    long long l = 7;
    EXPECT_FALSE(ParseLong("9223372036854775808", l));
    EXPECT_EQ(l, 7);
    EXPECT_TRUE(ParseLong("2147483648", l));
}

TEST(NumberText, SplitKeepsEmptyPartsAndJoinUndoesIt) {
    using Parts = std::vector<std::string_view>;
    EXPECT_EQ(SplitText("Sword_3_0.5", '_'), (Parts{"Sword", "3", "0.5"}));
    EXPECT_EQ(SplitText("a__b_", '_'), (Parts{"a", "", "b", ""}));
    // Empty text gives one empty part, not zero parts, so an empty list does not survive a join
    // followed by a split.
    EXPECT_EQ(SplitText("", '_'), (Parts{""}));
    EXPECT_EQ(SplitText("plain", '_'), (Parts{"plain"}));
    EXPECT_EQ(JoinText({"Sword", "3", "", "0.5"}, '_'), "Sword_3__0.5");
    EXPECT_EQ(JoinText({}, '_'), "");
    // The parts are string views, so the joined text sits in a named variable that outlives them.
    std::string joined = JoinText({"a", "", "b", ""}, '|');
    Parts parts = SplitText(joined, '|');
    EXPECT_EQ(parts, (Parts{"a", "", "b", ""}));
}

} // namespace
} // namespace engine
