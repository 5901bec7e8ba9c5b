/*
 * Checks the exact text that records are written as and that reading it back restores them. Most
 * tests fill a record, write it with ToJsonText, look for a fragment of the text, then read it
 * with FromJsonText and compare members. They cover member order, renamed keys, non-finite
 * numbers, broken UTF-8, locales and time zones. The locale test changes global state and restores
 * it before checking anything.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/core/json/JsonText.h"
#include "tests/game/core/json/TestRecords.h"

namespace kyv::json::test {
namespace {

TEST(JsonRecordTest, WritesMembersInDeclarationOrderThenProperties) {
    const Sample sample;
    // The computed Doubled comes last, 42 * 2 = 84. The float is written as 0.1, not with the
    // extra digits that widening it to double would show.
    EXPECT_EQ(ToJsonText(sample),
              R"({"flag":true,"number":42,"ticks":1,"ratio":0.1,"scale":0.3,"text":"default",)"
              R"("maybeText":null,"shade":1,"when":"0001-01-01T00:00:00","numbers":[],)"
              R"("absentList":null,"shades":{},"inner":{"count":5,"name":"inner"},)"
              R"("_privateField":"underscore","Doubled":84})");
}

TEST(JsonRecordTest, RoundTripKeepsEveryValueAndTheOrderOfDictionaries) {
    Sample sample;
    sample.flag = false;
    sample.number = -7;
    // Above 2^53, where a double can no longer hold every integer, so passing through floating
    // point would alter the last digits.
    sample.ticks = 638'500'000'000'000'123;
    // One third has no exact decimal form, so the equality below holds only if enough digits are
    // written.
    sample.ratio = 1.0f / 3.0f;
    sample.scale = 2.5e-12;
    sample.text = "caf\xC3\xA9 \"quoted\"";
    // Empty text must come back as empty, distinct from the absent value that is written as null.
    sample.maybeText = "";
    sample.shade = Shade::Deep;
    // At ten million ticks a second, 2,500,000 ticks are a quarter second, written as ".25"
    // without trailing zeros.
    sample.when = DateTime(2024, 5, 1, 13, 45, 10) + TimeSpan(2'500'000);
    sample.numbers = {3, 1, 2};
    sample.absentList = std::vector<Inner>{Inner{1, "a"}, Inner{2, "b"}};
    // Added before "alpha" so that a dictionary sorted by key would show up in the text.
    sample.shades["zeta"] = Shade::Light;
    sample.shades["alpha"] = Shade::Deep;
    // The default is 5, so a zero that was left out or skipped would come back as 5.
    sample.inner.count = 0;

    const std::string text = ToJsonText(sample);
    EXPECT_NE(text.find(R"("when":"2024-05-01T13:45:10.25")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("shades":{"zeta":0,"alpha":7})"), std::string::npos) << text;

    const auto read = FromJsonText<Sample>(text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->flag, false);
    EXPECT_EQ(read->number, -7);
    EXPECT_EQ(read->ticks, sample.ticks);
    EXPECT_EQ(read->ratio, sample.ratio);
    EXPECT_EQ(read->scale, sample.scale);
    EXPECT_EQ(read->text, sample.text);
    EXPECT_EQ(read->maybeText, std::optional<std::string>(""));
    EXPECT_EQ(read->shade, Shade::Deep);
    EXPECT_EQ(read->when, sample.when);
    EXPECT_EQ(read->numbers, sample.numbers);
    ASSERT_TRUE(read->absentList.has_value());
    ASSERT_EQ(read->absentList->size(), 2u);
    EXPECT_EQ((*read->absentList)[1].name, "b");
    EXPECT_EQ(read->inner.count, 0);
    // Writing what was read gives the same text, so the order survives a round trip.
    EXPECT_EQ(ToJsonText(*read), text);
}

TEST(JsonRecordTest, ExplicitKeysAreUsedForBothDirections) {
    Renamed renamed;
    renamed.level = 2;
    renamed.specialItem = "gift_3";
    EXPECT_EQ(ToJsonText(renamed), R"({"int":2,"special_item":"gift_3"})");
    // The member name "level" is no key here, so its 9 is ignored and "int" supplies the value,
    // whatever the order of the keys.
    const auto read = FromJsonText<Renamed>(R"({"special_item":"x","int":1,"level":9})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level, 1);
    EXPECT_EQ(read->specialItem, "x");
}

TEST(JsonRecordTest, NonFiniteNumbersSurviveAsText) {
    Sample sample;
    // JSON has no number form for NaN or infinity, so they are written as quoted words. NaN never
    // equals itself, hence the isnan check after reading.
    sample.ratio = std::numeric_limits<float>::quiet_NaN();
    sample.scale = -std::numeric_limits<double>::infinity();
    const std::string text = ToJsonText(sample);
    EXPECT_NE(text.find(R"("ratio":"NaN","scale":"-Infinity")"), std::string::npos) << text;
    const auto read = FromJsonText<Sample>(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(std::isnan(read->ratio));
    EXPECT_EQ(read->scale, -std::numeric_limits<double>::infinity());
}

TEST(JsonRecordTest, InvalidUtf8IsReplacedRatherThanFailingTheWrite) {
    Sample sample;
    sample.text = "bad \xFF byte";
    const std::string text = ToJsonText(sample);
    const auto read = FromJsonText<Sample>(text);
    ASSERT_TRUE(read);
    // The byte 0xFF cannot occur in UTF-8; it comes back as U+FFFD, the three bytes EF BF BD, and
    // the text around it is kept.
    EXPECT_EQ(read->text, "bad \xEF\xBF\xBD byte");
}

// A comma as decimal point, for the C++ and (when installed) the C library's locale.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(JsonRecordTest, NumbersUseTheInvariantFormWhateverTheLocale) {
    // The new locale takes ownership of the facet, so nothing here deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
    // Copied into a string because later setlocale calls may overwrite the buffer behind the
    // returned pointer.
    std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Stops at the first locale that is installed. If none is, the C locale stays as it was and
    // only the C++ one has the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            break;
        }
    }
    Sample sample;
    sample.ratio = 1.5f;
    sample.scale = 0.25;
    const std::string text = ToJsonText(sample);
    const auto read = FromJsonText<Sample>(R"({"ratio":"2.5","scale":0.75})");
    // Both locales go back before the checks, so a failed ASSERT can't leave the comma in force
    // for later tests.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);

    EXPECT_NE(text.find(R"("ratio":1.5,"scale":0.25)"), std::string::npos) << text;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ratio, 2.5f);
    EXPECT_EQ(read->scale, 0.75);
}

TEST(JsonRecordTest, DateTimesWithAZoneAreReadOntoTheLocalClock) {
    ReadContext context;
    // No zone and "Z": the clock reading as written.
    EXPECT_EQ(ReadDateTime(Json("2024-01-02T03:04:05"), context), DateTime(2024, 1, 2, 3, 4, 5));
    EXPECT_EQ(ReadDateTime(Json("2024-01-02T03:04:05Z"), context), DateTime(2024, 1, 2, 3, 4, 5));
    // A numeric offset: converted to the local clock.
    const std::int64_t utc = DateTime(2024, 1, 2, 1, 4, 5).Ticks();
    // 03:04:05 at +02:00 is 01:04:05 UTC. The expected value goes through UtcToLocal, so the test
    // holds in whatever zone the machine uses.
    EXPECT_EQ(ReadDateTime(Json("2024-01-02T03:04:05+02:00"), context).Ticks(),
              eng::Clock::UtcToLocal(utc));
    // Text that is no date and a value that is not text both throw, rather than giving a default
    // date.
    EXPECT_THROW(ReadDateTime(Json("yesterday"), context), JsonReadError);
    EXPECT_THROW(ReadDateTime(Json(5), context), JsonReadError);
}

}  // namespace
}  // namespace kyv::json::test
