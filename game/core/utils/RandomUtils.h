#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Random.h"
#include "game/core/utils/FisherYates.h"
#include "game/core/utils/SeededRandom.h"

namespace kyv {

// Random picks and shuffles. Shuffle runs on one shared seedable generator (`rng`), which
// SampleWithSeed replaces; Sample and WeightRandom use the engine's global random source.
// Main thread only.
class RandomUtils {
  public:
    // The shared generator, created at first use with a clock-based seed.
    static SeededRandom& Rng();

    // Fisher-Yates from the end on the shared generator; draws count - 1 numbers.
    template <typename List>
    static void Shuffle(List& list) {
        FisherYatesShuffle(list, Rng());
    }

    // The element at an engine-random index. An empty list logs an error and gives a
    // default-made element.
    template <typename List>
    static typename List::value_type Sample(const List& list) {
        if (list.empty()) {
            LogEmptyList("Sample");
            return typename List::value_type{};
        }
        int index = eng::Random::RangeExclusive(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // Replaces the shared generator by one seeded with `seed`, then picks the element at
    // rng.Next(count); later shuffles continue on the seeded generator.
    template <typename List>
    static typename List::value_type SampleWithSeed(const List& list, int seed) {
        Reseed(seed);
        if (list.empty()) {
            LogEmptyList("SampleWithSeed");
            return typename List::value_type{};
        }
        int index = Rng().Next(static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // r := engine random float in [0, sum]; the first index whose running sum exceeds r,
    // else 0.
    static int WeightRandom(std::span<const float> listWeight);

  private:
    static void Reseed(int seed);
    static void LogEmptyList(std::string_view operation);
};

}  // namespace kyv
