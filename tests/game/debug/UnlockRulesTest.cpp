/*
 * Pins down the rules around unlocking the cheat menu: the corner releases that open it, the code
 * for each UTC day, the lockout after wrong codes, and the reading of an id list from CSV text.
 * Each rule is fed its input directly: screen size and release points, day numbers or ticks, and
 * text. Nothing here waits or reads the machine's clock, so the results follow from the arguments.
 * Counts build up inside the gesture and the limiter, which are therefore made fresh for each
 * table case or test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/debug/unlock/CodeEntryLimiter.h"
#include "game/debug/unlock/DailyCode.h"
#include "game/debug/unlock/IdfaOnlineForCheatCode.h"
#include "game/debug/unlock/OpeningGesture.h"

namespace kyv {
namespace {

// On this screen the side bands end at x 200 and 800, and the upper and lower ones at y 1600 and
// 400.
constexpr float kW = 1000;
constexpr float kH = 2000;
// Release points (x from the left, y from the bottom).
struct Point {
    float x;
    float y;
};
constexpr Point kTopLeft{50, 1900};
constexpr Point kTopRight{950, 1900};
constexpr Point kBotLeft{50, 100};
constexpr Point kBotRight{950, 100};
constexpr Point kMiddle{500, 1000};

using Step = OpeningGesture::Step;

// Which releases complete the gesture, for the default corners (top right and bottom left).
TEST(OpeningGestureTest, TransitionTable) {
    struct Case {
        const char* name;
        std::vector<Point> releases;
        // True when already unlocked, which lowers the releases needed from eight to three.
        bool quick;
        std::vector<Step> steps;
    };
    const Step C = Step::Counted;
    const Step O = Step::Open;
    const Step X = Step::Outside;
    const std::vector<Case> cases = {
        {"eight in one corner open",
         std::vector<Point>(8, kTopRight),
         false,
         {C, C, C, C, C, C, C, O}},
        {"alternating enabled corners count together",
         {kTopRight, kBotLeft, kTopRight, kBotLeft, kTopRight, kBotLeft, kTopRight, kBotLeft},
         false,
         {C, C, C, C, C, C, C, O}},
        {"unlocked: three open", std::vector<Point>(3, kBotLeft), true, {C, C, O}},
        {"a release elsewhere starts again",
         {kTopRight, kTopRight, kMiddle, kTopRight, kTopRight, kTopRight},
         true,
         {C, C, X, C, C, O}},
        {"corners that are not enabled do not count", {kTopLeft, kBotRight}, false, {X, X}},
        {"the count starts again after opening",
         std::vector<Point>(6, kTopRight),
         true,
         {C, C, O, C, C, O}},
    };
    for (const Case& c : cases) {
        // 6 is 2 | 4, top right and bottom left. The count carries over from release to release,
        // so each case needs its own gesture.
        OpeningGesture gesture(6, 0.0f);
        std::vector<Step> steps;
        for (const Point& p : c.releases) {
            steps.push_back(gesture.Release(p.x, p.y, kW, kH, c.quick));
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(OpeningGestureTest, CornersFollowTheFlagsAndTheTopOffset) {
    OpeningGesture all(1 | 2 | 4 | 8, 0.0f);
    for (const Point& p : {kTopLeft, kTopRight, kBotLeft, kBotRight}) {
        EXPECT_TRUE(all.InEnabledCorner(p.x, p.y, kW, kH));
    }
    EXPECT_FALSE(all.InEnabledCorner(kMiddle.x, kMiddle.y, kW, kH));
    // Edges are outside: strictly beyond 80 % and below 20 %.
    EXPECT_FALSE(all.InEnabledCorner(800, 1900, kW, kH));
    EXPECT_FALSE(all.InEnabledCorner(950, 1600, kW, kH));
    EXPECT_FALSE(all.InEnabledCorner(950, 400, kW, kH));
    // With a top offset of 0.1 the top corners begin at 0.7 × H from the bottom.
    OpeningGesture shifted(2, 0.1f);
    // The border is 0.7 of 2000, so y 1400: 1450 is inside and 1390 outside. With no offset it
    // would be 1600 and both would be outside.
    EXPECT_TRUE(shifted.InEnabledCorner(950, 1450, kW, kH));
    EXPECT_FALSE(shifted.InEnabledCorner(950, 1390, kW, kH));
}

std::int64_t UtcTicks(int year, int month, int day, int hour, int minute, int second) {
    return eng::CivilToTicks(eng::CivilDateTime{year, month, day, hour, minute, second});
}

TEST(DailyCodeTest, SixDigitsForTheUtcDayChangingAtMidnight) {
    // The value the testers' tool computes for 2025-03-01 with offset 0 and 12345.
    EXPECT_EQ(DailyCode::ForDay(20148, 0), "232887");
    EXPECT_EQ(DailyCode::ForDay(20148, 12345), "106112");
    // Day 20148 counted from 1970-01-01 is 2025-03-01. Its first and last second give the same
    // code, and the next second belongs to day 20149.
    EXPECT_EQ(DailyCode::ForUtcTicks(UtcTicks(2025, 3, 1, 0, 0, 0), 0), "232887");
    EXPECT_EQ(DailyCode::ForUtcTicks(UtcTicks(2025, 3, 1, 23, 59, 59), 0), "232887");
    EXPECT_EQ(DailyCode::ForUtcTicks(UtcTicks(2025, 3, 2, 0, 0, 0), 0), "144863");
    // Before 1970 the day still starts at its own midnight.
    EXPECT_EQ(DailyCode::ForUtcTicks(UtcTicks(1969, 12, 31, 12, 0, 0), 0),
              DailyCode::ForDay(-1, 0));
    // One day a week for more than a year: a small value must keep its leading zeros, and a minus
    // sign would fail the digit check.
    for (int day = 0; day < 400; day += 7) {
        const std::string code = DailyCode::ForDay(20000 + day, 0);
        ASSERT_EQ(code.size(), 6u);
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    }
}

TEST(CodeEntryLimiterTest, TooManyWrongCodesLockTheEntryForAWhile) {
    CodeEntryLimiter limiter;
    const std::int64_t start = UtcTicks(2025, 3, 1, 9, 0, 0);
    for (int i = 0; i < CodeEntryLimiter::kMaxWrongTries - 1; ++i) {
        limiter.Wrong(start);
        EXPECT_FALSE(limiter.IsLocked(start));
    }
    // The try that reaches kMaxWrongTries locks the entry, and the full lockout is counted from
    // it.
    limiter.Wrong(start);
    EXPECT_TRUE(limiter.IsLocked(start));
    EXPECT_EQ(limiter.SecondsLeft(start), CodeEntryLimiter::kLockoutSeconds);
    const std::int64_t almost =
        start + (CodeEntryLimiter::kLockoutSeconds - 1) * eng::kTicksPerSecond;
    limiter.Wrong(almost);  // refused codes do not extend the lockout
    EXPECT_EQ(limiter.SecondsLeft(almost), 1);
    // The end is exclusive: exactly kLockoutSeconds after the locking try the entry is open again.
    const std::int64_t after = start + CodeEntryLimiter::kLockoutSeconds * eng::kTicksPerSecond;
    EXPECT_FALSE(limiter.IsLocked(after));
    limiter.Wrong(after);
    limiter.Right();
    EXPECT_EQ(limiter.wrongTries(), 0);
}

TEST(IdfaOnlineListTest, IdsAreTheIdShapedTextsOfTheSheetInOrder) {
    // The header, the names and "not-an-id" are left out, and an id listed twice comes back twice,
    // so duplicates are kept.
    const std::string csv =
        "name,id\nann,6D92078A-8246-4BA4-AE5B-76104861E7DC\nbob,not-an-id\n"
        "cy,aaaa-bbbb-cccc-dddd-eeee,aaaa-bbbb-cccc-dddd-eeee\n";
    EXPECT_EQ(IdfaOnlineForCheatCode::IdsIn(csv),
              (std::vector<std::string>{"6D92078A-8246-4BA4-AE5B-76104861E7DC",
                                        "aaaa-bbbb-cccc-dddd-eeee", "aaaa-bbbb-cccc-dddd-eeee"}));
    EXPECT_TRUE(IdfaOnlineForCheatCode::IdsIn("no ids here").empty());
    IdfaOnlineForCheatCode list({"https://sheets.example/doc/pub", "42"});
    EXPECT_EQ(list.ExportAddress(), "https://sheets.example/doc/pub?gid=42&single=true&output=csv");
    EXPECT_EQ(IdfaOnlineForCheatCode({}).ExportAddress(), "");
}

}  // namespace
}  // namespace kyv
