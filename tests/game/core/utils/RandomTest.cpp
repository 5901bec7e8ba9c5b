/*
 * Checks the random helpers together with the generators behind them: the engine's source, one
 * shared seeded generator, and generators owned by single objects. To show which source a call
 * uses, a test reseeds that source and compares repeated results, or compares its next number with
 * a reference generator. Such a comparison holds only while both sides have made the same number
 * of draws, so draw counts and their order are part of the pinned behaviour. The engine's source
 * and the shared generator outlive a single test, so tests that depend on their exact numbers seed
 * them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/utils/RandomHelper.h"
#include "game/core/utils/RandomPro.h"
#include "game/core/utils/RandomSeeding.h"
#include "game/core/utils/RandomUtils.h"
#include "game/core/utils/SeededRandom.h"

namespace kyv {
namespace {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// With one element the pick is fixed, so calling SampleWithSeed on this list serves just to reseed
// the shared generator.
const std::vector<int> kOne{7};

// After SampleWithSeed(kOne, seed) the shared generator has made one draw of Next(1).
SeededRandom ReferenceAfterSeeding(int seed) {
    SeededRandom reference(static_cast<std::uint32_t>(seed));
    // The result can only be 0, but the call still advances the state; without it every later
    // comparison would be off by one draw.
    reference.Next(1);
    return reference;
}

TEST(RandomUtilsShuffle, DrawsExactlyCountMinusOneNumbersFromTheEnd) {
    // For 0 and 1 elements the reference loop below does not run, so the shuffle must leave the
    // generator untouched; for 10 it must draw nine times.
    for (int count : {0, 1, 2, 3, 10}) {
        RandomUtils::SampleWithSeed(kOne, 1234);
        std::vector<int> list(static_cast<std::size_t>(count));
        std::iota(list.begin(), list.end(), 0);
        RandomUtils::Shuffle(list);

        // The same draws by hand: k := Next(n) for n = count down to 2, swap k and n - 1.
        SeededRandom reference = ReferenceAfterSeeding(1234);
        std::vector<int> expected(static_cast<std::size_t>(count));
        std::iota(expected.begin(), expected.end(), 0);
        for (int n = count; n >= 2; --n) {
            // For three elements this swaps position Next(3) with 2, then Next(2) with 1. Both
            // positions may be the same, which leaves the element where it is.
            std::swap(expected[static_cast<std::size_t>(reference.Next(n))],
                      expected[static_cast<std::size_t>(n - 1)]);
        }
        EXPECT_EQ(list, expected) << count;
        // The next draw lines up only if the shuffle made exactly count - 1 draws.
        EXPECT_EQ(RandomUtils::Rng().Next(1'000'000), reference.Next(1'000'000)) << count;
    }
}

TEST(RandomUtilsShuffle, KeepsEveryElementOfAnyType) {
    std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
    auto sorted = names;
    RandomUtils::Shuffle(names);
    // The new order does not matter here; sorting it back reveals a lost or duplicated element.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, sorted);
}

TEST(RandomUtilsSampleWithSeed, TheSameSeedRepeatsThePickAndTheLaterShuffles) {
    std::vector<int> list{10, 20, 30, 40, 50, 60, 70, 80};
    // Each run reseeds through SampleWithSeed and shuffles a copy, so the second run starts from
    // the same state and the same list. Shuffling the list itself would change the input of the
    // next run.
    auto run = [&] {
        int pick = RandomUtils::SampleWithSeed(list, 99);
        std::vector<int> shuffled = list;
        RandomUtils::Shuffle(shuffled);
        return std::pair{pick, shuffled};
    };
    auto first = run();
    auto second = run();
    EXPECT_EQ(first, second);
    EXPECT_NE(std::find(list.begin(), list.end(), first.first), list.end());
}

TEST(RandomUtilsSample, PicksFromTheListOnTheEngineSource) {
    std::vector<std::string> texts{"one", "two", "three"};
    eng::Random::Seed(5);
    std::vector<std::string> picks;
    for (int i = 0; i < 50; ++i) {
        picks.push_back(RandomUtils::Sample(texts));
    }
    for (const auto& pick : picks) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), pick), texts.end());
    }
    // Reseeding the engine replays the 50 picks only if Sample takes its numbers from that source
    // and nothing else draws in between.
    eng::Random::Seed(5);
    for (const auto& pick : picks) {
        EXPECT_EQ(RandomUtils::Sample(texts), pick);
    }
}

TEST(RandomUtilsSample, AnEmptyListLogsAnErrorAndGivesADefault) {
    eng::LogCapture capture;
    std::vector<std::string> empty;
    EXPECT_EQ(RandomUtils::Sample(empty), "");
    // The default 0 could also be a real element, so the logged error is what tells an empty list
    // apart.
    EXPECT_EQ(RandomUtils::SampleWithSeed(std::vector<int>{}, 3), 0);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "RandomUtils.Sample: the list is empty"));
    EXPECT_TRUE(
        capture.Contains(eng::LogLevel::Error, "RandomUtils.SampleWithSeed: the list is empty"));
}

TEST(RandomUtilsWeightRandom, PicksOnlyWeightedIndexesAndZeroWhenNoneQualifies) {
    eng::Random::Seed(11);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{0.0f, 0.0f, 5.0f, 0.0f}), 2);
        int pick = RandomUtils::WeightRandom(std::vector<float>{1.0f, 0.0f, 1.0f});
        EXPECT_TRUE(pick == 0 || pick == 2) << pick;
    }
    // Index 0 comes back even for an empty list, where it is not a valid position, so a caller has
    // to check the size itself.
    EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{}), 0);
    EXPECT_EQ(RandomUtils::WeightRandom(std::vector<float>{0.0f, 0.0f}), 0);
}

TEST(SeededRandomTest, RangesStayInBounds) {
    SeededRandom rng(42);
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper end is excluded, so the seven possible values run from -3 to 3, and both ends
        // must turn up within 2000 draws.
        int value = rng.Next(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        sawMin |= value == -3;
        sawMax |= value == 3;
        double unit = rng.NextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        // This range is 2^32 - 1 wide, more than an int can hold, so a width computed in int would
        // overflow.
        int wide = rng.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(rng.Next(0), 0);
    // An empty or reversed range gives its lower bound instead of an error.
    EXPECT_EQ(rng.Next(5, 5), 5);
    EXPECT_EQ(rng.Next(5, 2), 5);
}

TEST(RandomHelperTest, RangeWithSeedRepeatsAndEngineRangesKeepTheirEnds) {
    EXPECT_EQ(RandomHelper::RangeWithSeed(8, 0, 1000), RandomHelper::RangeWithSeed(8, 0, 1000));
    for (int i = 0; i < 200; ++i) {
        int value = RandomHelper::Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5);
        // The float overload may return its upper end, unlike the int overload above.
        float f = RandomHelper::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
    }
}

TEST(RandomHelperTest, PointsLieInTheBoxAndGoThroughTheTransform) {
    Vec3 min{-1, 2, 3};
    Vec3 max{1, 4, 5};
    for (int i = 0; i < 100; ++i) {
        Vec3 p = RandomHelper::RandomPointInBounds(min, max);
        ASSERT_TRUE(p.x >= -1 && p.x <= 1 && p.y >= 2 && p.y <= 4 && p.z >= 3 && p.z <= 5);

        // Half the size lies on each side of the centre, giving 10 - 1 to 10 + 1 for x and -2 to 2
        // for y. The callback sets z to 100, a value outside the box, so seeing it proves that the
        // point went through the callback.
        Vec3 world = RandomHelper::GetRandomPointInsideCollider(
            Vec3{10, 0, 0}, Vec3{2, 4, 0}, [](Vec3 local) {
                return Vec3{local.x, local.y, 100};
            });
        ASSERT_TRUE(world.x >= 9 && world.x <= 11 && world.y >= -2 && world.y <= 2);
        ASSERT_EQ(world.z, 100);
    }
}

TEST(RandomHelperTest, ColliderPointsFollowTheSceneTransform) {
    eng::Scene scene;
    eng::GameObject& box = scene.CreateGameObject("box");
    box.transform().SetPosition({10, 0, 0});
    box.transform().SetLocalScale({2, 2, 1});
    for (int i = 0; i < 100; ++i) {
        // The local box spans -0.5 to 0.5 in x and 0 to 2 in y. Scaling by 2 and then moving by 10
        // in x gives 9 to 11 and 0 to 4; the small tolerance absorbs float rounding in the
        // transform.
        eng::Vec3 p = RandomHelper::GetRandomPointInsideCollider(
            eng::Vec3{0, 1, 0}, eng::Vec3{1, 2, 0}, box.transform());
        ASSERT_TRUE(p.x >= 9 - 1e-4f && p.x <= 11 + 1e-4f && p.y >= -1e-4f && p.y <= 4 + 1e-4f)
            << p.x << " " << p.y;
    }
}

TEST(RandomProTest, SeededObjectsRepeatAndRangesKeepTheirEnds) {
    RandomPro a(77);
    RandomPro b(77);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.Range(0, 100), b.Range(0, 100));
    }
    std::vector<int> hits(3, 0);
    for (int i = 0; i < 600; ++i) {
        // Both ends are included here, so 4, 5 and 6 can appear and each gets its own counter.
        int value = a.RangeFromTo(4, 6);
        ASSERT_GE(value, 4);
        ASSERT_LE(value, 6);
        ++hits[static_cast<std::size_t>(value - 4)];
        float f = a.Range(1.0f, 3.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LT(f, 3.0f);
        Vec3 p = a.InsideUnitSphere<Vec3>();
        ASSERT_TRUE(p.x >= -1 && p.x < 1 && p.y >= -1 && p.y < 1 && p.z >= -1 && p.z < 1);
    }
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[2], 0);
    // An inclusive range computed as upper end plus one would overflow int at this value.
    EXPECT_EQ(a.RangeFromTo(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
}

TEST(RandomProTest, BinaryChoiceGivesBoth) {
    RandomPro rng(3);
    int trues = 0;
    for (int i = 0; i < 400; ++i) {
        trues += rng.BinaryChoice() ? 1 : 0;
    }
    // 200 is expected with a standard deviation of 10, so these wide bounds reject a stuck choice
    // without depending on the exact sequence.
    EXPECT_GT(trues, 100);
    EXPECT_LT(trues, 300);
}

TEST(RandomProTest, ShuffleUsesTheObjectsOwnGenerator) {
    RandomUtils::SampleWithSeed(kOne, 1);
    // Computed from a separate generator before the shuffle. Had the shuffle taken its numbers
    // from the shared generator, the next shared number would no longer line up with this one.
    int sharedNext = ReferenceAfterSeeding(1).Next(1000);
    RandomPro rng(5);
    std::vector<int> list{1, 2, 3, 4, 5};
    rng.Shuffle(list);
    EXPECT_EQ(RandomUtils::Rng().Next(1000), sharedNext);
}

TEST(RandomProTest, SampleWhereFindsOnlyPassingElements) {
    RandomPro rng(9);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        auto even = rng.SampleWhere(list, [](int v) { return v % 2 == 0; });
        ASSERT_TRUE(even.has_value());
        EXPECT_EQ(*even % 2, 0);
    }
    // With a single passing element the search must find it whatever is drawn. When none passes,
    // the result is an empty optional, not a default value that could be mistaken for an element.
    EXPECT_EQ(rng.SampleWhere(list, [](int v) { return v > 5; }), 6);
    EXPECT_FALSE(rng.SampleWhere(list, [](int v) { return v > 6; }).has_value());
    EXPECT_FALSE(rng.SampleWhere(std::vector<int>{}, [](int) { return true; }).has_value());
}

TEST(RandomProTest, WeightRandomOverListsAndDictionaries) {
    RandomPro rng(21);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(rng.WeightRandom(std::vector<float>{0.0f, 3.0f}), 1);
        auto pair = rng.WeightRandom(std::map<std::string, float>{{"a", 0.0f}, {"b", 2.0f}});
        ASSERT_TRUE(pair.has_value());
        EXPECT_EQ(pair->first, "b");
        EXPECT_EQ(pair->second, 2.0f);
    }
    EXPECT_EQ(rng.WeightRandom(std::vector<float>{0.0f, 0.0f}), 0);
    // The list form falls back to index 0, but an empty dictionary has no entry to return, so this
    // form reports it through an empty optional.
    EXPECT_FALSE(rng.WeightRandom(std::map<std::string, float>{}).has_value());
    EXPECT_EQ(rng.Sample(std::vector<int>{}), 0);
    EXPECT_EQ(rng.Sample(std::vector<int>{4}), 4);
}

// Draws from every random source a game feature can reach, in a fixed order.
std::vector<double> DrawFromEverySource() {
    // The positions matter to the caller: 0 is the engine, 1 the helper's range, 2 to 21 the
    // shuffled list, and 22 and 23 the two new generators. Adding a source means adjusting the
    // offsets used in the assertions.
    std::vector<double> draws;
    draws.push_back(eng::Random::Value());
    draws.push_back(RandomHelper::Range(0, 1'000'000));
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    RandomUtils::Shuffle(list);
    draws.insert(draws.end(), list.begin(), list.end());
    // Made without an explicit seed, yet its numbers are expected to follow SeedAll, so it has to
    // be constructed after that call.
    RandomPro own;
    draws.push_back(own.Range(0, 1'000'000));
    draws.push_back(SeededRandom().NextDouble());
    return draws;
}

TEST(RandomSeeding, OneSeedRepeatsEverySourceAndAnotherSeedDoesNot) {
    RandomSeeding::SeedAll(42);
    std::vector<double> first = DrawFromEverySource();
    RandomSeeding::SeedAll(42);
    std::vector<double> again = DrawFromEverySource();
    RandomSeeding::SeedAll(43);
    std::vector<double> other = DrawFromEverySource();
    EXPECT_EQ(first, again);
    ASSERT_EQ(first.size(), other.size());
    // Each source is compared on its own, because two whole vectors would already differ if just
    // one source reacted to the seed.
    EXPECT_NE(first[0], other[0]) << "engine";
    EXPECT_NE(std::vector<double>(first.begin() + 2, first.begin() + 22),
              std::vector<double>(other.begin() + 2, other.begin() + 22))
        << "shared shuffle generator";
    EXPECT_NE(first.end()[-2], other.end()[-2]) << "a generator of its own";

    RandomSeeding::SeedAll(42);
    SeededRandom a;
    SeededRandom b;
    EXPECT_NE(a.NextDouble(), b.NextDouble()) << "generators made one after another differ";
}

}  // namespace
}  // namespace kyv
