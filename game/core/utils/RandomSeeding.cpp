#include "game/core/utils/RandomSeeding.h"

#include "engine/core/Random.h"
#include "game/core/utils/RandomUtils.h"
#include "game/core/utils/SeededRandom.h"

namespace kyv {

void RandomSeeding::SeedAll(std::uint32_t seed) {
    // Made first, so that making it later does not take a seed from the default sequence
    // and shift every generator after it.
    SeededRandom& shared = RandomUtils::Rng();
    eng::Random::Seed(seed);
    // The other sources start elsewhere than the engine's, so none repeats another's draws.
    shared = SeededRandom(seed ^ 0xC0FFEE11u);
    SeededRandom::SeedDefaults(seed ^ 0x5EED5EEDu);
}

void RandomSeeding::ResetAll() {
    // Defaults first, so that the new shared generator takes a clock seed as at start-up.
    SeededRandom::ResetDefaults();
    RandomUtils::Rng() = SeededRandom();
    eng::Random::ResetSeed();
}

}  // namespace kyv
