/*
 * Looks up paste-mode records by linear search, where the first match wins. The two catalogue
 * lookups log an error on a miss, while the progress lookup returns null silently.
 */
#include "game/sticker/paste/PasteRecords.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/board/catalogue/ItemDataSO.h"

namespace kyv {

const StickerPlacementData* LevelStickerPasteSO::GetByNameId(const std::string& name) const {
    for (const StickerPlacementData& slot : stickers) {
        if (slot.name == name) {
            // Points into the vector, so it is valid only until stickers is changed.
            return &slot;
        }
    }
    eng::Log::Error("sticker " + name + " not found");
    return nullptr;
}

std::shared_ptr<ItemDataSO> StickerCollectionSO::GetByNameId(const std::string& name) const {
    for (const auto& sticker : stickers) {
        if (sticker && sticker->id == name) {
            return sticker;
        }
    }
    eng::Log::Error("sticker " + name + " not found");
    return nullptr;
}

bool StickCollectionData::Contains(int id) const {
    return std::find(completeIds.begin(), completeIds.end(), id) != completeIds.end();
}

StickCollectionData* StickSaveData::Get(int id) {
    for (StickCollectionData& entry : stickCollectionDatas) {
        if (entry.collectionId == id) {
            // The live entry, not a copy: edits reach the saved record, and adding collections may
            // invalidate the pointer.
            return &entry;
        }
    }
    return nullptr;
}

// Copies field by field, so a field added to the struct must be added here too or the clone keeps
// its default.
PasteStickerAnimationConfig PasteStickerAnimationConfig::Clone() const {
    PasteStickerAnimationConfig copy;
    copy.StartShaderValue = StartShaderValue;
    copy.EndShaderValue = EndShaderValue;
    copy.Duration = Duration;
    copy.DirectionToggle = DirectionToggle;
    copy.RewardCount = RewardCount;
    copy.Ease = Ease;
    return copy;
}

}  // namespace kyv
