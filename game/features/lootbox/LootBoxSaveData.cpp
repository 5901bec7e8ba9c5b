/*
 * Turns the loot box counters into JSON text and back for saving.
 */
#include "game/features/lootbox/LootBoxSaveData.h"

#include "game/core/json/JsonText.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {

LootBoxSaveData::LootBoxSaveData() : lastSpawnTicks(TimeUtils::NowTicks()) {}

std::string LootBoxSaveData::GetValue() const {
    return json::ToJsonText(*this);
}

void LootBoxSaveData::SetValue(const std::string& json) {
    // Text that can't be read leaves the present counters as they are, since fields are copied
    // only after a successful parse.
    if (std::optional<LootBoxSaveData> read = json::FromJsonText<LootBoxSaveData>(json)) {
        mergeSuccessCount = read->mergeSuccessCount;
        lastLootBoxLevel = read->lastLootBoxLevel;
        spawnedCount = read->spawnedCount;
        lastSpawnTicks = read->lastSpawnTicks;
    }
}

}  // namespace kyv
