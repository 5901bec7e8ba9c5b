/*
 * Draws from a temporary generator, so the engine's random sequence does not advance.
 */
#include "game/core/utils/RandomHelper.h"

#include <cstdint>

namespace kyv {

int RandomHelper::RangeWithSeed(int seed, int min, int max) {
    SeededRandom generator(static_cast<std::uint32_t>(seed));
    return generator.Next(min, max);
}

}  // namespace kyv
