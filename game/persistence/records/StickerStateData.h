#pragma once

#include <string>

#include "game/core/json/JsonFields.h"

namespace kyv {

// One board item in the board snapshot: a sticker piece, or a special item (pick-up or
// bubble) named by `specialItem`.
struct StickerStateData {
    // Filled only by the import of the earlier app's board.
    std::string time;
    // The theme id, an underscore and the sticker number; empty for a special item.
    std::string itemId;
    // The theme id; empty for a special item.
    std::string collectionId;
    // The merge level, 0 to 2.
    int itemLevel = 0;
    // Empty for a sticker piece; for a special item its level id ("{0}_{1}", or
    // "{0}_bubble_{1}" while it sits in a bubble).
    std::string specialItem;

    bool IsSpecialItem() const { return !specialItem.empty(); }

    MJ_JSON_FIELDS(time, itemId, collectionId, itemLevel, specialItem)
};

}  // namespace kyv
