/*
 * Pins the edge behaviour of the numeric helpers: rounding of halves, floats that do not fit an
 * int, interpolation outside its range and random index picks. The random tests fix the helper's
 * seed first, then draw a few hundred times and collect the results in a set. Comparing the whole
 * set catches both an index that must not appear and one that is never reached.
 */
#include "game/core/utils/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/log/LogCapture.h"

namespace kyv {
namespace {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

TEST(MathHelperRounding, HalfwayUpWhenPositiveElseToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Positive halves go up, so 2.5 gives 3 where rounding to even would give 2. Negative halves
    // go to the even neighbour: -2.5 gives -2, but -3.5 gives -4.
    const Case cases[] = {
        {2.5f, 3},  {3.5f, 4},   {0.5f, 1}, {1.5f, 2},  {-2.5f, -2}, {-3.5f, -4},
        {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3},  {-2.4f, -2}, {-2.6f, -3},
        {0.0f, 0},  {7.0f, 7},   {0.2f, 0}, {-0.2f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::RoundCeilToInt(c.value), c.expected) << c.value;
    }
    // Converting these values to int with a plain cast is undefined behaviour in C++, so the
    // helper has to give them a fixed result itself.
    EXPECT_EQ(MathHelper::RoundCeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(MathHelper::RoundCeilToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(MathHelper::RoundCeilToInt(-1e20f), std::numeric_limits<int>::min());
}

TEST(MathHelperRounding, GreaterZeroTurnsZeroIntoOne) {
    struct Case {
        float value;
        int expected;
    };
    // Zero is replaced after rounding: -0.4 and -0.5 round to 0 and become 1, while -1.2 rounds to
    // -1 and stays. The result can therefore be negative, just not 0.
    for (const Case& c : {Case{0.2f, 1}, Case{0.0f, 1}, Case{-0.4f, 1}, Case{-0.5f, 1},
                          Case{0.5f, 1}, Case{2.5f, 3}, Case{-1.2f, -1}}) {
        EXPECT_EQ(MathHelper::RoundCeilToIntGreaterZero(c.value), c.expected) << c.value;
    }
}

TEST(MathHelperInterpolation, LerpInvLerpRemapAndClamp) {
    EXPECT_FLOAT_EQ(MathHelper::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(MathHelper::Lerp(10, 20, 1.5f), 25.0f);  // not clamped
    EXPECT_FLOAT_EQ(MathHelper::InvLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(MathHelper::InvLerp(10, 20, 5), -0.5f);
    // 2.5 lies a quarter of the way from 0 to 10, and a quarter of the way from 100 to 200 is 125.
    EXPECT_FLOAT_EQ(MathHelper::Remap(0, 10, 100, 200, 2.5f), 125.0f);

    EXPECT_EQ(MathHelper::ClampInt(5, 0, 10), 5);
    EXPECT_EQ(MathHelper::ClampInt(-5, 0, 10), 0);
    EXPECT_EQ(MathHelper::ClampInt(15, 0, 10), 10);
    EXPECT_EQ(MathHelper::ClampInt(5, 8, 3), 3);  // the minimum first, so max wins

    Vec3 q = MathHelper::DivideVector(Vec3{6, 8, -9}, Vec3{2, 4, 3});
    EXPECT_TRUE(q.x == 3 && q.y == 2 && q.z == -3);
    Vec3 p = MathHelper::MultiplyVector(Vec3{6, 8, -9}, Vec3{2, 0.5f, 3});
    EXPECT_TRUE(p.x == 12 && p.y == 4 && p.z == -27);
}

TEST(MathHelperRandomIndex, RatioListsNeverPickNonPositiveEntries) {
    MathHelper::SetRandomSeed(17);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        seen.insert(MathHelper::GetRandomIndexByRatioList(std::vector<int>{0, 3, 0, 1}, 4));
        // Negative entries are never picked but still shrink the total, so here r <= 2
        // always lands on the first positive entry.
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(std::vector<int>{0, 3, 0, 1, -2}, 5), 1);
        EXPECT_EQ(MathHelper::GetRandomIndexByRatioList(std::vector<float>{0.0f, 0.0f, 2.5f}, 3),
                  2);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
}

TEST(MathHelperRandomIndex, RatioListsWithoutUsableEntriesFallBackToAnyIndex) {
    MathHelper::SetRandomSeed(4);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // Without a positive weight the second argument alone sets the range, here the indexes 0
        // to 3.
        int empty = MathHelper::GetRandomIndexByRatioList(std::vector<int>{}, 4);
        int zeros = MathHelper::GetRandomIndexByRatioList(std::vector<float>{0.0f, 0.0f}, 4);
        ASSERT_TRUE(empty >= 0 && empty < 4);
        ASSERT_TRUE(zeros >= 0 && zeros < 4);
        seen.insert(empty);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(MathHelperRandomIndex, ByListPicksOnlyFreeIndexes) {
    MathHelper::SetRandomSeed(8);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The list names the indexes already taken and the second argument is the number of
        // indexes, so 0, 2 and 4 out of 0 to 5 leave 1, 3 and 5.
        seen.insert(MathHelper::GetRandomIndexByList(std::vector<int>{0, 2, 4}, 6));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3, 5}));
    EXPECT_EQ(MathHelper::GetRandomIndexByList(std::vector<int>{1, 0}, 3), 2);

    eng::LogCapture capture;
    // With both indexes taken the result is -1, which a caller must check for before using it as a
    // position.
    EXPECT_EQ(MathHelper::GetRandomIndexByList(std::vector<int>{0, 1}, 2), -1);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error,
                                 "MathHelper.GetRandomIndexByList: no free index among 2"));
}

}  // namespace
}  // namespace kyv
