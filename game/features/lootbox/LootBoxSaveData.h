#pragma once

#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/ModuleContracts.h"

namespace kyv {

// The loot boxes' counters: merges toward the next box, the level of the day's last box,
// the boxes spawned today and when the last one came (the day's count runs while that is
// today). Saved as the JSON of these fields.
class LootBoxSaveData : public ISaveData {
  public:
    static constexpr const char* kKey = "_KYV.LootBoxModule";

    int mergeSuccessCount = 0;
    int lastLootBoxLevel = 0;
    int spawnedCount = 0;
    std::int64_t lastSpawnTicks = 0;

    // A new record dates its day from now.
    LootBoxSaveData();

    std::string Key() const override { return kKey; }
    std::string GetValue() const override;
    void Init() override {}
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(mergeSuccessCount, lastLootBoxLevel, spawnedCount, lastSpawnTicks)
};

}  // namespace kyv
