#include "game/core/utils/SeededRandom.h"

#include <atomic>
#include <chrono>

namespace kyv {
namespace {

// The fixed sequence of default seeds, once SeedDefaults has been called.
std::atomic<bool> defaultsSeeded{false};
std::atomic<std::uint64_t> defaultSeedState{0};

// One step of SplitMix64: spreads consecutive states over the whole seed space.
std::uint32_t NextDefaultSeed() {
    std::uint64_t z = defaultSeedState.fetch_add(0x9E3779B97F4A7C15ull) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

std::uint32_t ClockSeed() {
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                      std::random_device{}()};
    std::uint32_t seed = 0;
    seq.generate(&seed, &seed + 1);
    return seed;
}

}  // namespace

SeededRandom::SeededRandom() : engine_(defaultsSeeded ? NextDefaultSeed() : ClockSeed()) {}

void SeededRandom::SeedDefaults(std::uint32_t seed) {
    defaultSeedState = seed;
    defaultsSeeded = true;
}

void SeededRandom::ResetDefaults() {
    defaultsSeeded = false;
    defaultSeedState = 0;
}

SeededRandom::SeededRandom(std::uint32_t seed) : engine_(seed) {}

int SeededRandom::Next(int maxExclusive) {
    return Next(0, maxExclusive);
}

int SeededRandom::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // The width can exceed int, so draw in 64 bits.
    std::int64_t width = static_cast<std::int64_t>(maxExclusive) - min;
    std::uniform_int_distribution<std::int64_t> dist(0, width - 1);
    return static_cast<int>(min + dist(engine_));
}

double SeededRandom::NextDouble() {
    std::uint64_t high = engine_() >> 5;  // 27 bits
    std::uint64_t low = engine_() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

}  // namespace kyv
