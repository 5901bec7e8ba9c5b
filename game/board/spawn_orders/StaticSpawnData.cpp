#include "game/board/spawn_orders/StaticSpawnData.h"

#include "game/board/spawn_orders/SpawnOrderRows.h"

namespace {

StaticSpawnData::SpawnDataMap BuildSpawnDataDict() {
    StaticSpawnData::SpawnDataMap table;
    for (const kyv::spawn_orders::SpawnOrderRow& row : kyv::spawn_orders::BuiltInSpawnOrderRows()) {
        table.emplace(row.stickerCount,
                      StaticSpawnData::SpawnRow(row.entries.begin(), row.entries.end()));
    }
    return table;
}

}  // namespace

const StaticSpawnData::SpawnDataMap& StaticSpawnData::spawnDataDict() {
    // A function-local static: built exactly once, published only when complete. If the build
    // throws (out of memory), nothing is published and the next use tries again.
    static const SpawnDataMap table = BuildSpawnDataDict();
    return table;
}

std::shared_ptr<const StaticSpawnData::SpawnRow> StaticSpawnData::GetSpawnData(
    std::int32_t objectCount) {
    const SpawnDataMap& table = spawnDataDict();
    const auto found = table.find(objectCount);
    if (found == table.end()) {
        return std::make_shared<const SpawnRow>();
    }
    // The table lives until the process ends, so the shared row needs no owner.
    return std::shared_ptr<const SpawnRow>(std::shared_ptr<const SpawnRow>(), &found->second);
}
