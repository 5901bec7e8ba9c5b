#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/core/utils/DateTime.h"
#include "game/persistence/records/BoxState.h"

namespace kyv {

// One theme box in the board snapshot.
struct CollectionStateData {
    std::string id;
    // The box's remaining dispense queue (sticker numbers).
    std::vector<int> spawnData;
    BoxState boxState = BoxState::Open;
    int doneStickerCount = 0;
    // Dispenses counted towards the next freeze.
    int coolDownCount = 0;
    int freezeCount = 0;
    // Not filled by the board; stays the minimum date-time.
    DateTime freezeEndTime;
    // Local-clock ticks at which the current freeze ends.
    std::int64_t freezeEndTimeTicks = 0;
    bool isFreezeBoosterActive = false;
    int spawnIndex = 0;
    int spawnedSticker = 0;
    int spawnedBomb = 0;

    MJ_JSON_FIELDS(id, spawnData, boxState, doneStickerCount, coolDownCount, freezeCount,
                   freezeEndTime, freezeEndTimeTicks, isFreezeBoosterActive, spawnIndex,
                   spawnedSticker, spawnedBomb)
};

}  // namespace kyv
