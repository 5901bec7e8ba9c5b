/*
 * Checks the parsing of version texts and the five comparisons built on it. Each pair of texts in
 * a table has one expected order, from which the answers of all five comparisons are derived, so
 * they cannot contradict each other. Texts that do not parse make a comparison false and are
 * logged.
 */
#include "game/core/utils/CompareVersion.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace kyv {
namespace {

// Components compare as numbers, so "1.10" is above "1.9" and "01.2" equals "1.2". A missing
// component counts as -1, which puts "1.2" below "1.2.0".
TEST(CompareVersionTest, ComparesComponentByComponentWithAbsentBelowZero) {
    struct Case {
        const char* version;
        const char* other;
        int order;  // -1 lower, 0 equal, 1 higher
    };
    const Case cases[] = {
        {"1.2", "1.2", 0},         {"1.2", "1.2.0", -1},     {"1.2.0", "1.2", 1},
        {"1.2.0", "1.2.0.0", -1},  {"1.10", "1.9", 1},       {"2.0", "1.99.99.99", 1},
        {"1.2.3.4", "1.2.3.4", 0}, {"1.2.3", "1.2.4", -1},   {"0.0", "0.0.0.0", -1},
        {"01.2", "1.2", 0},        {"1.0.10", "1.0.9.9", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " vs " + c.other);
        EXPECT_EQ(CompareVersion::IsHigher(c.version, c.other), c.order > 0);
        EXPECT_EQ(CompareVersion::IsLower(c.version, c.other), c.order < 0);
        EXPECT_EQ(CompareVersion::IsEqual(c.version, c.other), c.order == 0);
        EXPECT_EQ(CompareVersion::IsHigherOrEqual(c.version, c.other), c.order >= 0);
        EXPECT_EQ(CompareVersion::IsLowerOrEqual(c.version, c.other), c.order <= 0);
    }
}

TEST(CompareVersionTest, ParseAcceptsTwoToFourNonNegativeComponents) {
    EXPECT_EQ(Version::Parse("3.4"), (Version{3, 4, -1, -1}));
    EXPECT_EQ(Version::Parse("3.4.5.6"), (Version{3, 4, 5, 6}));
    // Negative components have to be refused because -1 marks an absent one. The last text has a
    // component too large for a 32-bit integer.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "1.-2", "a.b", "1.2b",
                            " 1.2", "1.99999999999"}) {
        EXPECT_FALSE(Version::Parse(bad).has_value()) << bad;
    }
}

TEST(CompareVersionTest, ABadTextLogsAnErrorAndEveryComparisonIsFalse) {
    eng::LogCapture capture;
    EXPECT_FALSE(CompareVersion::IsHigher("1.x", "1.0"));
    EXPECT_FALSE(CompareVersion::IsLowerOrEqual("1.0", "7"));
    // Two identical bad texts are still not equal. Both sides are parsed, which gives the two
    // messages counted below.
    EXPECT_FALSE(CompareVersion::IsEqual("", ""));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "CompareVersion: \"1.x\" is not a version"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "CompareVersion: \"7\" is not a version"));
    EXPECT_EQ(capture.Count("CompareVersion: \"\" is not a version"), 2);
}

}  // namespace
}  // namespace kyv
