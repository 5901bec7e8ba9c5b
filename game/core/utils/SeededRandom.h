#pragma once

#include <cstdint>
#include <random>

namespace kyv {

// A seedable pseudo-random generator object: Next(n) in [0, n), Next(min, max) in
// [min, max), NextDouble() in [0, 1). Separate from the engine's global random source.
class SeededRandom {
  public:
    // Seeded from the clock mixed with the device's entropy, so that two generators made in
    // the same instant still differ.
    SeededRandom();
    explicit SeededRandom(std::uint32_t seed);

    // A non-negative integer below `maxExclusive`; 0 when `maxExclusive` is 0 or less.
    int Next(int maxExclusive);
    // An integer in [min, max); `min` when the range is empty.
    int Next(int min, int maxExclusive);
    // A double in [0, 1), with 53 random bits.
    double NextDouble();

  private:
    std::mt19937 engine_;
};

}  // namespace kyv
