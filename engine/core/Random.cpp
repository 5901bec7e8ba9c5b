/*
 * Draws its random numbers from one function-local Mersenne Twister, built and seeded from the
 * device on first use. Each draw moves that shared sequence on, so a seeded run repeats only when
 * its calls come in the same order.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace eng {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

void Random::ResetSeed() {
    Generator().seed(std::random_device{}());
}

float Random::Range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    // Equal ends return without a draw, so such a call leaves the sequence where it was.
    if (min == max) {
        return min;
    }
    // The distribution is half-open; clamping keeps rounding from stepping past max.
    float value = std::uniform_real_distribution<float>(min, max)(Generator());
    return std::clamp(value, min, max);
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) {
        std::swap(min, max);
    }
    return std::uniform_int_distribution<int>(min, max)(Generator());
}

int Random::RangeExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace eng
