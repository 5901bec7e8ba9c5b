#pragma once

#include <cstdint>
#include <random>

namespace kyv {

// A seedable pseudo-random generator object: Next(n) in [0, n), Next(min, max) in
// [min, max), NextDouble() in [0, 1). Separate from the engine's global random source.
class SeededRandom {
  public:
    // Seeded from the clock mixed with the device's entropy, so that two generators made in
    // the same instant still differ; after SeedDefaults, from that seed's fixed sequence.
    SeededRandom();
    explicit SeededRandom(std::uint32_t seed);

    // A non-negative integer below `maxExclusive`; 0 when `maxExclusive` is 0 or less.
    int Next(int maxExclusive);
    // An integer in [min, max); `min` when the range is empty.
    int Next(int min, int maxExclusive);
    // A double in [0, 1), with 53 random bits.
    double NextDouble();

    // From now on, default-made generators take their seeds one after another from a
    // sequence fixed by `seed`, so a run that makes them in the same order repeats.
    static void SeedDefaults(std::uint32_t seed);
    // Default-made generators are seeded from the clock again, as in a fresh process.
    static void ResetDefaults();

  private:
    std::mt19937 engine_;
};

}  // namespace kyv
