/*
 * Checks the limit on how deeply JSON text may nest, across the record reader and the bounded
 * parser for strings and streams. Generated text just at, just past and far past the limit shows
 * where refusal starts and that its reason reaches the caller or the log. Other cases show that
 * brackets within strings are not counted and that broken syntax keeps its own error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/log/LogCapture.h"
#include "game/core/json/JsonDepth.h"
#include "game/core/json/JsonText.h"
#include "tests/game/core/json/TestRecords.h"

namespace kyv::json::test {
namespace {

// `levels` arrays (or objects) inside each other around a number.
std::string Nested(std::size_t levels, bool objects = false) {
    std::string text;
    // Sized for objects: five characters open a level, one closes it, and the number takes one
    // more. Arrays need just two per level. Nested(2) gives "[[1]]".
    text.reserve(levels * 6 + 1);
    for (std::size_t i = 0; i < levels; ++i) {
        text += objects ? "{\"a\":" : "[";
    }
    text += "1";
    for (std::size_t i = 0; i < levels; ++i) {
        text += objects ? "}" : "]";
    }
    return text;
}

TEST(JsonDepthTest, TextUpToTheLimitReadsAndDeeperTextIsRefusedWithItsReason) {
    for (bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        // The limit itself is allowed; one level more is refused. Dumping the result proves that
        // no level was lost.
        const ReadOutcome<Json> atLimit = ParseText(Nested(kMaxNestingDepth, objects));
        ASSERT_TRUE(atLimit.value) << atLimit.error;
        EXPECT_EQ(Dump(*atLimit.value), Nested(kMaxNestingDepth, objects));

        const ReadOutcome<Json> beyond = ParseText(Nested(kMaxNestingDepth + 1, objects));
        EXPECT_FALSE(beyond.value);
        EXPECT_EQ(beyond.error, NestingTooDeepError());
    }
}

TEST(JsonDepthTest, AMillionLevelsAreRefusedWithoutCrashing) {
    // Code that recursed once per level could run out of stack on this text, so the refusal has to
    // come before any such descent.
    const std::string deep = Nested(1000000);
    const ReadOutcome<Json> parsed = ParseText(deep);
    EXPECT_FALSE(parsed.value);
    EXPECT_TRUE(parsed.Failed());

    eng::LogCapture log;
    // Here the deep part sits inside a member of a record, and the refusal must be logged exactly
    // once with the same reason.
    EXPECT_FALSE(FromJsonText<Sample>(R"({"number":1,"inner":)" + deep + "}"));
    ASSERT_EQ(log.Messages(eng::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(eng::LogLevel::Error)[0].find(NestingTooDeepError()), std::string::npos);

    std::string error;
    // Takes the stream overload, with objects instead of arrays.
    std::istringstream stream(Nested(1000000, true));
    EXPECT_FALSE(ParseBoundedDocument<nlohmann::json>(stream, error));
    EXPECT_EQ(error, NestingTooDeepError());
}

TEST(JsonDepthTest, BracketsInsideStringsDoNotCount) {
    const std::string brackets(5000, '[');
    // The real depth is 3: the object and two arrays. The scan must see that \" does not end a
    // string, while in \\" the backslash is itself escaped and the quote does end it. Getting
    // either wrong would count brackets that are only text.
    const std::string text = R"({"a":")" + brackets + R"(\"{{{{","b":[["]]]\\"]]})";
    EXPECT_FALSE(NestsDeeperThan(text, 3));
    EXPECT_TRUE(NestsDeeperThan(text, 2));

    std::string error;
    const auto plain = ParseBoundedDocument<nlohmann::json>(std::string_view(text), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ((*plain)["a"].get<std::string>(), brackets + "\"{{{{");
    EXPECT_TRUE(ParseText(text).value);
}

TEST(JsonDepthTest, MalformedTextIsStillRefusedAsMalformed) {
    std::string error;
    EXPECT_FALSE(ParseBoundedDocument<nlohmann::json>(std::string_view("{\"a\":[1,}"), error));
    EXPECT_EQ(error, "not valid JSON");
    // Surplus closing brackets must not wrap the count round to a huge depth: eight closers
    // followed by two openers never exceed 2.
    EXPECT_FALSE(NestsDeeperThan("]]]]}}}}[[", 2));
}

}  // namespace
}  // namespace kyv::json::test
