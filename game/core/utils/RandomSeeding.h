#pragma once

#include <cstdint>

namespace kyv {

// Seeds every random source the game uses in one call: the engine's eng::Random, the
// shared generator of kyv::RandomUtils, and every kyv::SeededRandom (so kyv::RandomPro)
// made without a seed from then on. Called once at start-up, before the scene is made,
// when a run must repeat exactly; without it each source keeps its clock-and-device seed.
class RandomSeeding {
  public:
    RandomSeeding() = delete;

    static void SeedAll(std::uint32_t seed);
    // Brings the same sources back to a fresh process's seeding (the process-state reset):
    // the engine's source and the shared generator seeded from the clock and the device, and
    // default-made generators no longer following a seed's sequence.
    static void ResetAll();
};

}  // namespace kyv
