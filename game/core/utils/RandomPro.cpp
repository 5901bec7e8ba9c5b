/*
 * Maps this object's own generator onto inclusive, float and weighted ranges, leaving the engine's
 * source untouched.
 */
#include "game/core/utils/RandomPro.h"

#include <limits>

#include "game/core/utils/WeightedPick.h"

namespace kyv {

int RandomPro::RangeFromTo(int min, int max) {
    if (max < min) {
        return min;
    }
    if (max == std::numeric_limits<int>::max()) {
        // max + 1 does not fit; [min, max] is [min - 1, max) shifted up by one.
        if (min == std::numeric_limits<int>::min()) {
            // NextDouble stays below 1, so the offset runs from 0 to 4294967295 and, with the
            // minimum added, covers every int.
            auto offset = static_cast<std::int64_t>(m_RNG.NextDouble() * 4294967296.0);
            return static_cast<int>(offset + std::numeric_limits<int>::min());
        }
        return m_RNG.Next(min - 1, max) + 1;
    }
    return m_RNG.Next(min, max + 1);
}

float RandomPro::Range(float min, float max) {
    // Subtracting in double keeps the width of two far-apart floats from overflowing.
    return static_cast<float>(min + (static_cast<double>(max) - min) * m_RNG.NextDouble());
}

int RandomPro::WeightRandom(std::span<const float> listWeight) {
    return WeightedPick(listWeight,
                        [this](float sum) { return static_cast<float>(sum * m_RNG.NextDouble()); });
}

}  // namespace kyv
