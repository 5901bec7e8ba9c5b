/*
 * Rebuilds the earlier app's board as the game's snapshot, copying stickers and collection records
 * in their stored order and leaving the source unchanged.
 */
#include "game/persistence/import/FlutterGameState.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace KYV {

kyv::GameStateData GameState::ToGameStateData() const {
    eng::Log::Error("ToGameStateData");
    kyv::GameStateData data;
    for (const MergeSticker& merge : mergeStickers) {
        kyv::StickerStateData item;
        // The merge's own id goes into time; itemId is built from the sticker instead.
        item.time = merge.id;
        // Collection "cats" with sticker 3 gives "cats_3".
        item.itemId = fmt::format("{0}_{1}", merge.sticker.collectionId, merge.sticker.id);
        item.collectionId = merge.sticker.collectionId;
        item.itemLevel = merge.level;
        item.specialItem = merge.specialItem;
        data.stickerStateList.push_back(std::move(item));
        // Logs from merge because item has just been moved from.
        eng::Log::ErrorF("--{0}_{1}: {2}", merge.sticker.collectionId, merge.sticker.id,
                         merge.level);
    }
    for (const CollectionDataDB& collection : collectionData) {
        // Created at the first record only, so a board without collection records keeps the list
        // absent rather than empty.
        if (!data.collectionStateList) {
            data.collectionStateList.emplace();
        }
        kyv::CollectionStateData box;
        box.id = collection.collectionId;
        box.spawnData = collection.spawnData;
        box.doneStickerCount = collection.doneStickerCount;
        box.coolDownCount = collection.cooldownCount;
        box.freezeCount = collection.freezeCount;
        data.collectionStateList->push_back(std::move(box));
        eng::Log::ErrorF("--{0}: {1}", collection.collectionId, collection.doneStickerCount);
    }
    return data;
}

}  // namespace KYV
