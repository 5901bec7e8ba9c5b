/*
 * Holds one shared generator; reseeding assigns into it, so references from Rng stay valid and
 * follow the new sequence.
 */
#include "game/core/utils/RandomUtils.h"

#include "engine/log/Log.h"
#include "game/core/utils/WeightedPick.h"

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
    // The draw comes from the engine's source, so the shared generator does not advance.
    return WeightedPick(listWeight, [](float sum) { return eng::Random::Range(0.0f, sum); });
}

}  // namespace kyv
