#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The built-in spawn orders: for every theme size from 7 to 45 stickers, the order in which a new
// theme box dispenses its stickers' level-0 pieces. Each row holds every sticker number from 1 to
// N exactly eight times (eight level-0 pieces make one finished sticker).
//
// The table is built once, on first use (also when first touched from two threads at once), and
// is read-only afterwards, so readers take no lock.
class StaticSpawnData {
  public:
    using SpawnRow = std::vector<std::int32_t>;
    using SpawnDataMap = std::map<std::int32_t, SpawnRow>;

    StaticSpawnData() = delete;

    // The table keyed by sticker count (keys 7 to 45). The first call builds it; a reader that
    // arrives during the build waits for it to finish and never sees a partly filled table.
    static const SpawnDataMap& spawnDataDict();

    // The stored row for a sticker count, shared by every reader: two look-ups of one count give
    // the same row. Callers that change the sequence (a box's queue) copy it first. A count
    // without a row yields a new, empty list of its own, and is not an error.
    static std::shared_ptr<const SpawnRow> GetSpawnData(std::int32_t objectCount);
};
