/*
 * Checks how JsonFieldReader moves members of a JSON object into typed variables. A Read either
 * takes the value or records why the object is refused and leaves the variable as it was, so the
 * tests start from known values and look at both the reason and the target afterwards. Reads may
 * go on after a refusal, but the first reason stays, and Accept logs it.
 */
#include "engine/core/JsonFieldReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"

namespace eng {
namespace {

using nlohmann::json;

// What one member reads as, for each kind of target: the value taken, or the reason the
// object is refused (the target then keeps its value).
TEST(JsonFieldReaderTest, EachTargetTakesItsOwnKindAndRefusesTheRest) {
    struct Case {
        json value;
        std::string reason;  // empty: taken
    };
    // What counts is whether the value is whole, not how it is stored: 3.0 is taken as 3, while
    // 3.5 is refused and not cut off. 2^40 is whole but beyond the largest 32-bit int, 2147483647.
    const std::vector<std::pair<std::string, Case>> ints = {
        {"12", {12, ""}},
        {"3.0", {3.0, ""}},
        {"-1", {-1, ""}},
        {"3.5", {3.5, "\"v\" is a number, not a whole number"}},
        {"\"12\"", {"12", "\"v\" is a string, not a whole number"}},
        {"true", {true, "\"v\" is a boolean, not a whole number"}},
        {"{}", {json::object(), "\"v\" is an object, not a whole number"}},
        {"2^40", {std::int64_t{1} << 40, "\"v\" is out of range"}},
    };
    for (const auto& [name, c] : ints) {
        int target = 7;
        const json object{{"v", c.value}};
        JsonFieldReader reader(object, "record");
        reader.Read("v", target);
        EXPECT_EQ(reader.Reason(), c.reason) << name;
        // get<int>() is evaluated only for values that were taken; on a string or an object it
        // would throw.
        EXPECT_EQ(target, c.reason.empty() ? c.value.get<int>() : 7) << name;
    }

    std::uint64_t size = 5;
    // A plain conversion of -4 to this type would wrap to 18446744073709551612.
    const json negativeObject{{"size", -4}};
    JsonFieldReader negative(negativeObject, "record");
    negative.Read("size", size);
    EXPECT_EQ(negative.Reason(), "\"size\" is out of range");
    EXPECT_EQ(size, 5u);

    std::string text = "kept";
    const json numberObject{{"s", 12}};
    JsonFieldReader number(numberObject, "record");
    number.Read("s", text);
    EXPECT_EQ(number.Reason(), "\"s\" is a number, not a string");
    EXPECT_EQ(text, "kept");

    float scale = 1.0f;
    const json hugeObject{{"f", 1e300}};
    JsonFieldReader huge(hugeObject, "record");
    huge.Read("f", scale);
    EXPECT_EQ(huge.Reason(), "\"f\" is out of range");
    EXPECT_EQ(scale, 1.0f);
}

TEST(JsonFieldReaderTest, AbsentNullAndUnknownMembersLeaveTargetsAndRefuseNothing) {
    const json object{{"n", nullptr}, {"other", "x"}};
    JsonFieldReader reader(object, "record");
    int number = 4;
    std::string text = "t";
    std::vector<std::string> list = {"a"};
    reader.Read("n", number).Read("missing", text).Read("n", list);
    // A null result does not by itself refuse the object: for an absent member Ok() stays true.
    EXPECT_EQ(reader.Array("missing"), nullptr);
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(number, 4);
    EXPECT_EQ(text, "t");
    EXPECT_EQ(list, std::vector<std::string>{"a"});
}

TEST(JsonFieldReaderTest, TheFirstReasonIsKeptAndLoggedOnce) {
    LogCapture logs;
    // Each member is wrong for the read below, so the log can show that the reason for "a" is not
    // replaced by a later one.
    const json object{{"a", "x"}, {"b", json::array({"ok", 3})}, {"c", 1}};
    JsonFieldReader reader(object, "Pack entry");
    int a = 0;
    std::vector<std::string> b;
    reader.Read("a", a).Read("b", b);
    EXPECT_EQ(reader.Object("c"), nullptr);
    EXPECT_TRUE(b.empty()) << "a list with one element of the wrong kind is not taken";
    EXPECT_FALSE(reader.Accept());
    EXPECT_FALSE(reader.Accept());
    EXPECT_EQ(logs.Count("Pack entry refused: \"a\" is a string, not a whole number"), 1);

    const json array = json::array();
    // Here the reason is already set before any member is read.
    JsonFieldReader notObject(array, "Pack entry");
    EXPECT_FALSE(notObject.IsObject());
    EXPECT_EQ(notObject.Reason(), "it is an array, not an object");
}

}  // namespace
}  // namespace eng
