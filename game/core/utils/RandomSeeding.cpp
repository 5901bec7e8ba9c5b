#include "game/core/utils/RandomSeeding.h"

#include "engine/core/Random.h"
#include "game/core/utils/RandomUtils.h"
#include "game/core/utils/SeededRandom.h"

namespace kyv {

void RandomSeeding::SeedAll(std::uint32_t seed) {
    eng::Random::Seed(seed);
    // The default sequence starts elsewhere than the engine's, so the two never draw the
    // same numbers.
    SeededRandom::SeedDefaults(seed ^ 0x5EED5EEDu);
    RandomUtils::Rng() = SeededRandom();
}

}  // namespace kyv
