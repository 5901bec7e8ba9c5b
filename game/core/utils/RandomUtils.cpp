#include "game/core/utils/RandomUtils.h"

#include "engine/log/Log.h"

namespace kyv {

SeededRandom& RandomUtils::Rng() {
    static SeededRandom rng;
    return rng;
}

void RandomUtils::Reseed(int seed) {
    Rng() = SeededRandom(static_cast<std::uint32_t>(seed));
}

void RandomUtils::LogEmptyList(std::string_view operation) {
    eng::Log::ErrorF("RandomUtils.{}: the list is empty", operation);
}

int RandomUtils::WeightRandom(std::span<const float> listWeight) {
    float sum = 0.0f;
    for (float weight : listWeight) {
        sum += weight;
    }
    float r = eng::Random::Range(0.0f, sum);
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
