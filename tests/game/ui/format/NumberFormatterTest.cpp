/*
 * Pins the exact strings that the number formatters give, mostly with tables of inputs and
 * expected texts. The loops use EXPECT, so a failing row does not hide the later ones. Two suffix
 * ladders appear and must not be mixed up: MinifyFormat rounds to three digits and calls 1e12 "T",
 * while FormatMoney truncates and calls it "aa". Tie rules differ as well: Round goes to the even
 * digit, the decimal texts go away from zero.
 */
#include "game/ui/format/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/ui/format/DecimalText.h"

namespace kyv {
namespace {

struct Case {
    double value;
    const char* text;
};

// After rounding, the value is divided by the largest power of 1000 that has a suffix: 1,234,567
// becomes 1,230,000 and then 1.23M. Beyond the last suffix the number itself grows, so 1e249 reads
// 1000cz. Negative values get no suffix.
TEST(NumberFormatterTest, MinifyFormatRoundsToThreeDigitsThenPicksTheSuffix) {
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {123456, "123K"},
        {999499, "999K"},
        // Three digits first: 999,500 rounds to 1,000,000 and reads as 1M, never "1000K".
        {999500, "1M"},
        {1234567, "1.23M"},
        {1e9, "1B"},
        {4.56e12, "4.56T"},
        {1e15, "1aa"},
        {2.5e18, "2.5ab"},
        {1e246, "1cz"},
        {1e249, "1000cz"},
        {-5000, "-5000"},
        {12.5, "12.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatter::MinifyFormat(c.value), c.text) << c.value;
    }
    EXPECT_EQ(NumberFormatter::MinifyFormat(std::int64_t{123456}), "123K");
    EXPECT_EQ(NumberFormatter::MinifyFormat(std::int64_t{999}), "999");
    // 1234567 is below 2^24, so the float holds it exactly and the text matches the double case.
    EXPECT_EQ(NumberFormatter::MinifyFormat(1234567.0f), "1.23M");
    EXPECT_EQ(NumberFormatter::MinifyFormat(0.25f), "0.25");
}

TEST(NumberFormatterTest, RoundKeepsSignificantDigitsWithTiesToEven) {
    const Case cases[] = {
        {1235, "1240"},                          // tie, 123.5 goes up to the even 124
        {1245, "1240"},                          // tie, 124.5 goes down to the even 124
        {1245.01, "1250"},     {12.25, "12.2"},  // 12.25 is exact in binary: a true tie
        {0.001234, "0.00123"}, {-7, "-7"},       // zero and below are left as they are
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimal_text::Shortest(NumberFormatter::Round(c.value, 3)), c.text) << c.value;
    }
    // The result is a number with its magnitude kept: digits after the third become zeros.
    EXPECT_EQ(NumberFormatter::Round(1234567, 3), 1230000.0);
}

TEST(NumberFormatterTest, TwoDecimalTextRoundsAnExactMidpointAwayFromZero) {
    // Minify writes at most two decimals; a value exactly halfway between two texts goes
    // up in magnitude. Values just below a midpoint in binary (1.005 is 1.00499…) go down.
    EXPECT_EQ(NumberFormatter::Minify(1'125'000), "1.13M");
    EXPECT_EQ(NumberFormatter::Minify(1'135'000), "1.14M");
    EXPECT_EQ(decimal_text::UpToDecimals(-1.125, 2), "-1.13");
    EXPECT_EQ(decimal_text::UpToDecimals(1.005, 2), "1");
    EXPECT_EQ(decimal_text::UpToDecimals(9.999, 2), "10");
    // A negative value that rounds to zero loses its sign, so no "-0" is shown.
    EXPECT_EQ(decimal_text::UpToDecimals(-0.001, 2), "0");
    // One decimal here, and 1.25 is exact in binary. The tie goes up to 1.3, where Round's tie to
    // even would give 1.2.
    EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(1.25), "1.3");
    EXPECT_EQ(NumberFormatter::MinifyIncomeFactor(2.0), "2");
}

// Entry i stands for 1000^(i+1). Four single letters come first, then pairs in blocks of 26: aa at
// 4, ba at 4 + 26 = 30, cz at 4 + 77 = 81.
TEST(NumberFormatterTest, SuffixLadderRunsFromKToCz) {
    const auto& suffixes = NumberFormatter::_suffixes();
    EXPECT_EQ(suffixes[0], "K");
    EXPECT_EQ(suffixes[3], "T");
    EXPECT_EQ(suffixes[4], "aa");
    EXPECT_EQ(suffixes[29], "az");
    EXPECT_EQ(suffixes[30], "ba");
    EXPECT_EQ(suffixes[81], "cz");
    const auto& big = NumberFormatter::m_ListBigNumber();
    ASSERT_EQ(big.size(), 26u);
    EXPECT_EQ(big[0], 1e12);
    // Steps of 1000 from 1e12: entry 25 is 10^(12 + 3 * 25) = 1e87.
    EXPECT_EQ(big[25], 1e87);
}

// Amounts below 100,000 stay in full. Above that up to four digits may stand before K or M, so
// 9,999,999 is 9999K and not 9M. The fraction is cut, never rounded, so the text does not show
// more money than there is. Past B the letters double: aa, bb, cc.
TEST(NumberFormatterTest, MoneyLadderWritesSmallAmountsInFullAndTruncates) {
    struct MoneyCase {
        std::int64_t value;
        const char* text;
    };
    const MoneyCase cases[] = {
        {0, "0"},
        {99'999, "99999"},
        {100'000, "100K"},
        {123'456, "123K"},
        {9'999'999, "9999K"},
        {12'345'678, "12M"},
        {9'999'999'999, "9999M"},
        {10'000'000'000, "10B"},
        {999'999'999'999, "999B"},
        {2'000'000'000'000, "2aa"},
        {1'999'000'000'000'000, "1bb"},
        {9'000'000'000'000'000'000, "9cc"},
        // Just below a threshold that a double cannot tell from it.
        {999'999'999'999'999'999, "999bb"},
        {999'999'999'999'999, "999aa"},
        {-500'000, "-500000"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(NumberFormatter::FormatMoney(c.value), c.text) << c.value;
    }
    // The second argument switches the ladder off and writes the digits in full.
    EXPECT_EQ(NumberFormatter::FormatMoney(std::int64_t{12'345'678}, true), "12345678");
    // The 32-bit ladder stops at M.
    EXPECT_EQ(NumberFormatter::FormatMoney(std::int32_t{2'000'000'000}), "2000M");
    EXPECT_EQ(NumberFormatter::FormatMoney(std::int32_t{123'456}), "123K");
    EXPECT_EQ(NumberFormatter::FormatMoney(std::int32_t{99'999}), "99999");
}

// The price is the whole number less 0.01, as a float: 5 gives 4.99. Zero is not clamped and gives
// -0.01.
TEST(NumberFormatterTest, PriceIsTheShortestTextOfTheFloatJustBelow) {
    EXPECT_EQ(NumberFormatter::FormatPriceText(5), "4.99");
    EXPECT_EQ(NumberFormatter::FormatPriceText(1), "0.99");
    EXPECT_EQ(NumberFormatter::FormatPriceText(20), "19.99");
    EXPECT_EQ(NumberFormatter::FormatPriceText(100), "99.99");
    EXPECT_EQ(NumberFormatter::FormatPriceText(0), "-0.01");
}

// The fraction is cut and one space is put before the last three digits, so 1,000,000 reads "1000
// 000" without a second split. Strictly above a million the suffix form with rounding takes over:
// 2,345,678 becomes 2.35M.
TEST(NumberFormatterTest, SuperCashSplitsThousandsWithASpaceUpToAMillion) {
    const Case cases[] = {
        {999.9, "999"},    {1000, "1 000"},      {12345.7, "12 345"}, {1'000'000, "1000 000"},
        {1'000'001, "1M"}, {2'345'678, "2.35M"}, {-12345, "-12 345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatter::MinifySuperCashValue(c.value), c.text) << c.value;
    }
}

TEST(NumberFormatterTest, PlainAndScientificTexts) {
    EXPECT_EQ(NumberFormatter::ToInvariantCultureString(0.1), "0.1");
    EXPECT_EQ(NumberFormatter::ToInvariantCultureString(0.1f), "0.1");
    EXPECT_EQ(NumberFormatter::ToInvariantCultureString(std::int64_t{-42}), "-42");
    // The exponent has a sign and at least three digits: 12345 is 1.2 times 10^4, written E+004.
    EXPECT_EQ(NumberFormatter::DebugNumberFormation(12345), "1.2E+004");
    EXPECT_EQ(NumberFormatter::DebugNumberFormation(0.5), "5.0E-001");
    // The flag is static and changes MinifyFormat for later tests too, so it is put back at the
    // end. EXPECT lets the reset run even when the check fails.
    NumberFormatter::DebugNumberFormat = true;
    EXPECT_EQ(NumberFormatter::MinifyFormat(123456.0), "1.2E+005");
    NumberFormatter::DebugNumberFormat = false;
}

// Partial units are dropped: 119 / 60 gives 1 and 7199 / 3600 gives 1. InRange includes both ends.
TEST(NumberFormatterTest, SmallHelpers) {
    EXPECT_EQ(NumberFormatter::SecondsToMinutes(119), 1);
    EXPECT_EQ(NumberFormatter::SecondsToHours(7199), 1);
    EXPECT_TRUE(NumberFormatter::InRange(3, 3, 5));
    EXPECT_TRUE(NumberFormatter::InRange(5, 3, 5));
    EXPECT_FALSE(NumberFormatter::InRange(6, 3, 5));
}

struct Sample {
    int count = 0;
    std::string name;
    // The names listed here become the JSON keys, in this order.
    MJ_JSON_FIELDS(count, name)
};

TEST(NumberFormatterTest, JsonSerializeWritesFieldsByName) {
    EXPECT_EQ(NumberFormatter::JsonSerialize(Sample{3, "x"}), R"({"count":3,"name":"x"})");
}

}  // namespace
}  // namespace kyv
