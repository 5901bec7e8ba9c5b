#pragma once

#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/persistence/records/GameStateData.h"

namespace KYV {

// The earlier app's board format, under its own JSON key names.

struct StickerFlutter {
    // The sticker number.
    int id = 0;
    std::string collectionId = "_";

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("collection_id", self.collectionId);
    }
};

struct MergeSticker {
    std::string id = "_";
    StickerFlutter sticker;
    // Saved under "int", not "level".
    int level = 0;
    std::string specialItem;

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        visit("id", self.id);
        visit("sticker", self.sticker);
        visit("int", self.level);
        visit("special_item", self.specialItem);
    }
};

struct CollectionDataDB {
    std::string collectionId = "_";
    std::vector<int> spawnData;
    int doneStickerCount = 0;
    int cooldownCount = 0;
    int freezeCount = 0;

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        visit("collection_id", self.collectionId);
        visit("spawn_data", self.spawnData);
        visit("done_sticker_count", self.doneStickerCount);
        visit("cooldown_count", self.cooldownCount);
        visit("freeze_count", self.freezeCount);
    }
};

struct GameState {
    std::vector<MergeSticker> mergeStickers;
    std::vector<CollectionDataDB> collectionData;

    // The board in the game's snapshot form: one item per merge sticker and one theme box
    // per collection record (the box list stays absent when there is none). Writes trace
    // lines to the error log.
    kyv::GameStateData ToGameStateData() const;

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        visit("merge_stickers", self.mergeStickers);
        visit("collection_data", self.collectionData);
    }
};

}  // namespace KYV
