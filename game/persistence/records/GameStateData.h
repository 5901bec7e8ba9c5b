#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/persistence/records/BombStateData.h"
#include "game/persistence/records/CollectionStateData.h"
#include "game/persistence/records/LootBoxStateData.h"
#include "game/persistence/records/StickerStateData.h"

namespace kyv {

// The board snapshot inside the player data.
struct GameStateData {
    // Every item and special item on the board.
    std::vector<StickerStateData> stickerStateList;
    // Every theme box on the board. Absent on a new record and in a snapshot whose text has
    // none; the level controller gives it an empty list when it restores the board.
    std::optional<std::vector<CollectionStateData>> collectionStateList;
    std::vector<LootBoxStateData> lootBoxStateList;
    std::vector<BombStateData> bombStateList;
    // Ids of recently spawned themes, oldest first, at most 20.
    std::vector<std::string> recentThemeList;

    MJ_JSON_FIELDS(stickerStateList, collectionStateList, lootBoxStateList, bombStateList,
                   recentThemeList)
};

}  // namespace kyv
