#include "game/core/utils/RandomPro.h"

#include <limits>

namespace kyv {

int RandomPro::RangeFromTo(int min, int max) {
    if (max < min) {
        return min;
    }
    if (max == std::numeric_limits<int>::max()) {
        // max + 1 does not fit; [min, max] is [min - 1, max) shifted up by one.
        if (min == std::numeric_limits<int>::min()) {
            auto offset = static_cast<std::int64_t>(m_RNG.NextDouble() * 4294967296.0);
            return static_cast<int>(offset + std::numeric_limits<int>::min());
        }
        return m_RNG.Next(min - 1, max) + 1;
    }
    return m_RNG.Next(min, max + 1);
}

float RandomPro::Range(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * m_RNG.NextDouble());
}

int RandomPro::WeightRandom(std::span<const float> listWeight) {
    float sum = 0.0f;
    for (float weight : listWeight) {
        sum += weight;
    }
    float r = static_cast<float>(sum * m_RNG.NextDouble());
    float running = 0.0f;
    for (std::size_t i = 0; i < listWeight.size(); ++i) {
        running += listWeight[i];
        if (running > r) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace kyv
