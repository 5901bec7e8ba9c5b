#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The engine's shared random source: one seedable generator for the whole game, so a
// seeded run is repeatable. Main thread only.
//
// Use eng::Random (directly or through kyv::RandomHelper and kyv::RandomUtils, which draw
// from it) for gameplay randomness; make a kyv::SeededRandom or kyv::RandomPro of your own
// only for a stream that must repeat from a seed it is given, and never seed from
// std::random_device or the clock yourself. kyv::RandomSeeding::SeedAll (the `--seed` flag)
// seeds all of these in one call.
class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Seeds from the device again, as a fresh process starts (the process-state reset).
    static void ResetSeed();
    // A float in [min, max].
    static float Range(float min, float max);
    // An integer in [min, max], both ends included.
    static int RangeInclusive(int min, int max);
    // An integer in [min, maxExclusive); returns min when the range is empty.
    static int RangeExclusive(int min, int maxExclusive);
    // A float in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

}  // namespace eng
