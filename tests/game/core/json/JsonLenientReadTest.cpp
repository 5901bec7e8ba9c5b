/*
 * Pins down how forgiving the record reader is: what it accepts in another form, what it leaves at
 * its default and what it rejects. Accepted text is read into a record and its members compared.
 * Rejected text goes through both TryFromJsonText, which returns the error, and FromJsonText,
 * which logs it and gives nothing. Blank text and null are a third outcome: no value, but no error
 * either.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "engine/log/LogCapture.h"
#include "game/core/json/JsonText.h"
#include "tests/game/core/json/TestRecords.h"
#include "tests/support/CaseNames.h"

namespace kyv::json::test {
namespace {

// A record whose constructor fills its collections, to show that reading adds to them.
struct Seeded {
    std::vector<int> list = {1};
    Dictionary<int> counts = {{"a", 1}, {"b", 2}};
    MJ_JSON_FIELDS(list, counts)
};

TEST(JsonLenientReadTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // The unknown member holds nested values, so the reader has to skip a whole subtree, not just
    // a scalar.
    const auto read = FromJsonText<Sample>(R"({"number":7,"somethingElse":{"deep":[1,2]}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->number, 7);
    EXPECT_EQ(read->text, "default");
    EXPECT_EQ(read->shade, Shade::Dark);
    EXPECT_EQ(read->inner.name, "inner");
    EXPECT_FALSE(read->absentList.has_value());
}

TEST(JsonLenientReadTest, MemberNamesMatchIgnoringCaseWithExactMatchesFirst) {
    // "NUMBER" reaches number by ignoring case. Both "Text" and "text" fit the same member, and
    // the exact spelling supplies the value.
    const auto read = FromJsonText<Sample>(R"({"NUMBER":1,"Text":"folded","text":"exact"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->number, 1);
    EXPECT_EQ(read->text, "exact");
}

TEST(JsonLenientReadTest, ARepeatedMemberTakesItsLastValue) {
    // The repeat is tried in the record and inside a dictionary, where "a" must end as one entry
    // holding 7, not two.
    const auto read = FromJsonText<Sample>(R"({"number":1,"shades":{"a":0,"a":7},"number":2})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->number, 2);
    EXPECT_EQ(read->shades.size(), 1u);
    EXPECT_EQ(read->shades.at("a"), Shade::Deep);
}

TEST(JsonLenientReadTest, ScalarsGivenInAnotherFormAreAccepted) {
    // Text is converted to booleans, numbers and enums, with spaces around the number ignored, and
    // a number becomes text. 3.0 passes as an integer because it has no fraction; 1.5 is among the
    // bad cases below.
    const auto read = FromJsonText<Sample>(
        R"({"flag":"False","number":" 12 ","ticks":3.0,"ratio":"0.5","shade":"7","text":15})");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->flag);
    EXPECT_EQ(read->number, 12);
    EXPECT_EQ(read->ticks, 3);
    EXPECT_EQ(read->ratio, 0.5f);
    EXPECT_EQ(read->shade, Shade::Deep);
    EXPECT_EQ(read->text, "15");
}

TEST(JsonLenientReadTest, AFloatBeyondItsRangeReadsAsInfinityOfItsSign) {
    // 1e39 and -1e300 fit a double but not a float, whose largest value is about 3.4028235e38, so
    // they become infinities instead of errors. The last case rounds to that largest value and
    // must stay finite.
    for (const auto& [text, expected] :
         {std::pair{R"({"ratio":1e39})", std::numeric_limits<float>::infinity()},
          std::pair{R"({"ratio":"-1e300"})", -std::numeric_limits<float>::infinity()},
          std::pair{R"({"ratio":3.4028234e38})", std::numeric_limits<float>::max()}}) {
        const auto read = FromJsonText<Sample>(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->ratio, expected) << text;
    }
}

TEST(JsonLenientReadTest, CollectionsAreFilledInPlace) {
    const auto read = FromJsonText<Seeded>(R"({"list":[2,3],"counts":{"c":3,"a":9}})");
    ASSERT_TRUE(read);
    // The seeded 1 stays and the new items follow it.
    EXPECT_EQ(read->list, (std::vector<int>{1, 2, 3}));
    // "a" is overwritten but keeps its first place, "b" is untouched and "c" goes to the end.
    EXPECT_EQ(ToJsonText(read->counts), R"({"a":9,"b":2,"c":3})");
}

TEST(JsonLenientReadTest, AnAbsentListStaysAbsentUnlessTheTextHasOne) {
    // An explicit null leaves the list absent, which is not the same as an empty list.
    EXPECT_FALSE(FromJsonText<Sample>(R"({"absentList":null})")->absentList.has_value());
    const auto read = FromJsonText<Sample>(R"({"absentList":[{"count":9}]})");
    ASSERT_TRUE(read->absentList.has_value());
    EXPECT_EQ((*read->absentList)[0].count, 9);
    // List elements start from their own defaults, so the name missing from the text is still
    // "inner".
    EXPECT_EQ((*read->absentList)[0].name, "inner");
}

TEST(JsonLenientReadTest, NoTextOrNullGivesNothingWithoutAnError) {
    eng::LogCapture log;
    EXPECT_FALSE(FromJsonText<Sample>(""));
    EXPECT_FALSE(FromJsonText<Sample>("  \n"));
    EXPECT_FALSE(FromJsonText<Sample>("null"));
    EXPECT_TRUE(log.Messages(eng::LogLevel::Error).empty());
}

// A text and a fragment its error must contain. In the fragments "$" is the root of the document,
// followed by the path to the bad value, such as "$.numbers[1]" for the second element.
struct BadCase {
    const char* text;
    const char* expectedInError;
};

class JsonBadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(JsonBadInputTest, GivesNothingAndLogsWhereTheProblemIs) {
    eng::LogCapture log;
    // This call must not log: the single error counted below belongs to FromJsonText.
    const auto outcome = TryFromJsonText<Sample>(GetParam().text);
    EXPECT_FALSE(outcome.value.has_value());
    EXPECT_NE(outcome.error.find(GetParam().expectedInError), std::string::npos) << outcome.error;

    EXPECT_FALSE(FromJsonText<Sample>(GetParam().text).has_value());
    const auto errors = log.Messages(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Finding the text at position 0 makes this a prefix check.
    EXPECT_EQ(errors[0].rfind("FromJson failed: ", 0), 0u) << errors[0];
}

// The first two fail as syntax, one cut short and one with trailing text; the rest parse but do
// not fit the record. 3000000000 is above 2147483647, the largest 32-bit int. An enum is read by
// number, so "Dark" is refused, and a date with month 13 is no date.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonBadInputTest,
    testing::Values(BadCase{R"({"number":1,)", "parse"}, BadCase{R"({"number":1} x)", "parse"},
                    BadCase{"[1,2]", "expected an object"},
                    BadCase{R"({"number":"abc"})", "$.number: expected an integer"},
                    BadCase{R"({"number":1.5})", "$.number: expected an integer"},
                    BadCase{R"({"number":3000000000})", "$.number: integer 3000000000"},
                    BadCase{R"({"flag":"yes"})", "$.flag: expected a boolean"},
                    BadCase{R"({"numbers":{"a":1}})", "$.numbers: expected an array"},
                    BadCase{R"({"numbers":[1,"two"]})", "$.numbers[1]: expected an integer"},
                    BadCase{R"({"inner":5})", "$.inner: expected an object"},
                    BadCase{R"({"shade":"Dark"})", "$.shade: expected an integer"},
                    BadCase{R"({"text":[1]})", "$.text: expected a string"},
                    BadCase{R"({"when":"2024-13-01T00:00:00"})", "$.when: expected an ISO"},
                    BadCase{R"({"shades":{"a":true}})", "$.shades.a: expected an integer"}),
    [](const testing::TestParamInfo<BadCase>& info) {
        return eng::test::CaseName(info.param.text);
    });

}  // namespace
}  // namespace kyv::json::test
