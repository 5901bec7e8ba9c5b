/*
 * Runs the text helpers over tables of input and expected output: number text, text between two
 * markers, trimming to a byte limit and file sizes. The marker helpers take the first start and
 * look for the end only behind it. If either is not found, removal returns the text unchanged and
 * extraction returns an empty text.
 */
#include "game/core/utils/StringHelper.h"

#include <gtest/gtest.h>

namespace kyv {
namespace {

TEST(StringHelperTest, GetNumberIsTheDecimalTextAndStaysCached) {
    const std::string& first = StringHelper::GetNumber(-42);
    EXPECT_EQ(first, "-42");
    // Equal addresses, not just equal text: the second call has to return the stored string
    // instead of building another one.
    EXPECT_EQ(&StringHelper::GetNumber(-42), &first);
    EXPECT_EQ(StringHelper::GetNumber(0), "0");
    EXPECT_EQ(StringHelper::GetNumber(1234567), "1234567");
}

TEST(StringHelperTest, RemoveBetweenString) {
    struct Case {
        const char* original;
        const char* start;
        const char* end;
        const char* expected;
    };
    // Only the first pair goes, so "a(b)c(d)e" keeps "(d)". Spaces around the markers are kept,
    // which is why "Pear " ends in one.
    const Case cases[] = {
        {"Pear (red)", "(", ")", "Pear "},
        {"a(b)c(d)e", "(", ")", "ac(d)e"},
        {"no start here)", "(", ")", "no start here)"},  // an end alone changes nothing
        {"open (but never closed", "(", ")", "open (but never closed"},
        {"empty () pair", "(", ")", "empty () pair"},  // end right after start
        {"x) before (y)", "(", ")", "x) before "},     // the end must follow the start
        {"<b>bold</b> text", "<b>", "</b>", " text"},
        {"", "(", ")", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::RemoveBetweenString(c.original, c.start, c.end), c.expected)
            << c.original;
    }
    EXPECT_EQ(StringHelper::RemoveBetweenParenthesis("Reward Amount (gems)"), "Reward Amount ");
    EXPECT_EQ(StringHelper::RemoveBetweenParenthesis("Plain"), "Plain");
}

TEST(StringHelperTest, GetBetweenString) {
    struct Case {
        const char* original;
        const char* start;
        const char* end;
        bool include;
        const char* expected;
    };
    // An empty end marker means the rest of the text, so including the markers adds just the start
    // there. In "abab" the second "ab" serves as the end, leaving nothing between the two.
    const Case cases[] = {
        {"key=[value] rest", "[", "]", false, "value"},
        {"key=[value] rest", "[", "]", true, "[value]"},
        {"key=[value] rest", "=", "", false, "[value] rest"},
        {"key=[value] rest", "=", "", true, "=[value] rest"},
        {"key=[value] rest", "{", "}", false, ""},
        {"key=[value rest", "[", "]", false, ""},
        {"]x[y]", "[", "]", false, "y"},  // the end is searched after the start
        {"[]", "[", "]", true, "[]"},
        {"abab", "ab", "ab", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::GetBetweenString(c.original, c.start, c.end, c.include), c.expected)
            << c.original << " " << c.start << " " << c.end;
    }
}

TEST(StringHelperTest, TrimStringToMaxBytesKeepsTheLongestTailOnACharacterBoundary) {
    struct Case {
        const char* input;
        int maxBytes;
        const char* expected;
    };
    // The cut must not fall inside a UTF-8 character. Keeping 5 of the 6 bytes in "äöü" would
    // start on the second byte of the first letter, so the start moves on and 4 bytes remain. With
    // a limit of 1 no whole letter fits and the text is empty.
    const Case cases[] = {
        {"abcdef", 3, "def"},
        {"abcdef", 6, "abcdef"},
        {"abcdef", 10, "abcdef"},
        {"abcdef", 0, ""},
        {"abcdef", -4, ""},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 4, "\xC3\xB6\xC3\xBC"},  // äöü, two bytes each
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 5, "\xC3\xB6\xC3\xBC"},  // never half a character
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 1, ""},
        {"ab\xE2\x82\xAC", 4, "b\xE2\x82\xAC"},          // a three-byte euro sign
        {"ab\xF0\x9F\x98\x80", 5, "b\xF0\x9F\x98\x80"},  // a four-byte emoji
        {"ab\xF0\x9F\x98\x80", 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::TrimStringToMaxBytes(c.input, c.maxBytes), c.expected)
            << c.input << " " << c.maxBytes;
    }
}

TEST(StringHelperTest, GetFileSizeStr) {
    struct Case {
        std::int64_t bytes;
        const char* expected;
    };
    // The unit is chosen before rounding: 1048575 bytes is just under 1024 KB, so it prints as
    // "1024.0 KB" and not "1.0 MB". MB is the largest unit in these cases, even for 5120 of them.
    const Case cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1280, "1.3 KB"},  // 1.25 rounds away from zero
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {1572864, "1.5 MB"},
        {5LL * 1024 * 1024 * 1024, "5120.0 MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::GetFileSizeStr(c.bytes), c.expected) << c.bytes;
    }
}

}  // namespace
}  // namespace kyv
