/*
 * Checks ASCII trimming, lower-casing, blank tests and hex output, then number parsing from a
 * table in which each text goes through both the whole-number and the decimal parser. An empty
 * optional in the table means that the parser must refuse the text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/PlainText.h"

namespace eng {
namespace {

TEST(PlainTextTest, TrimLowerAndBlankFollowAsciiRules) {
    EXPECT_EQ(Trim(" \t\n\v\f\rA b\r\n"), "A b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(TrimView("x"), "x");
    // Only ASCII letters change; other bytes (UTF-8 included) stay as they are.
    EXPECT_EQ(ToLowerAscii("VN-Ha Noi \xC3\x89"), "vn-ha noi \xC3\x89");
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t\r\n"));
    EXPECT_FALSE(IsBlank(" . "));
    const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    // Two digits a byte with leading zeros kept, so 0x0f gives "0f".
    EXPECT_EQ(HexLower(bytes, sizeof bytes), "000fa0ff");
    EXPECT_EQ(HexLower(bytes, 0), "");
}

TEST(PlainTextTest, ANumberIsTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> whole;
        std::optional<double> decimal;
    };
    // Surrounding space and one leading plus are accepted, but "+-5" must not pass as -5 once its
    // plus is dropped. The last text is beyond the signed 64-bit limit of about 9.2e18, so it is
    // refused as a whole number while the decimal parser gives 1e20.
    const Case cases[] = {
        {"42", 42, 42.0},
        {"  -7 \n", -7, -7.0},
        {"+5", 5, 5.0},
        {"+-5", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" ", std::nullopt, std::nullopt},
        {"0.25", std::nullopt, 0.25},
        {"1,5", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, 1e20},
    };
    for (const Case& c : cases) {
        std::int64_t whole = 0;
        EXPECT_EQ(ParseWholeNumber(c.text, whole), c.whole.has_value()) << c.text;
        if (c.whole) {
            EXPECT_EQ(whole, *c.whole) << c.text;
        }
        double decimal = 0.0;
        EXPECT_EQ(ParseDecimalNumber(c.text, decimal), c.decimal.has_value()) << c.text;
        if (c.decimal) {
            EXPECT_DOUBLE_EQ(decimal, *c.decimal) << c.text;
        }
    }  // The narrower types refuse what they cannot hold.
    int small = 0;
    EXPECT_TRUE(ParseWholeNumber("2147483647", small));
    EXPECT_FALSE(ParseWholeNumber("3000000000", small));
    float single = 0.0f;
    EXPECT_TRUE(ParseDecimalNumber(" 0.5 ", single));
    EXPECT_FLOAT_EQ(single, 0.5f);
    // A double could hold 1e60, but a float ends near 3.4e38.
    EXPECT_FALSE(ParseDecimalNumber("1e60", single));
}

}  // namespace
}  // namespace eng
