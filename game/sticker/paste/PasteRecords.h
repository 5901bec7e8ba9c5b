#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "game/board/catalogue/StickerPlacementData.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

class ItemDataSO;

// The paste mode's own catalogue and progress records; nothing loads, saves or fills them.
struct LevelStickerPasteSO {
    std::vector<StickerPlacementData> stickers;
    // The first slot of that name; logs "sticker {name} not found" and gives nothing else.
    const StickerPlacementData* GetByNameId(const std::string& name) const;
};

struct StickerCollectionSO {
    std::vector<std::shared_ptr<ItemDataSO>> stickers;
    std::shared_ptr<ItemDataSO> GetByNameId(const std::string& name) const;
};

struct StickCollectionData {
    int collectionId = 0;
    std::vector<int> completeIds;
    void AddStickerId(int id) { completeIds.push_back(id); }
    int GetLength() const { return static_cast<int>(completeIds.size()); }
    bool Contains(int id) const;
};

struct StickSaveData {
    static constexpr const char* kKey = "StickSaveData";
    bool isTutStick = false;
    std::vector<StickCollectionData> stickCollectionDatas;
    StickCollectionData* Get(int id);
};

struct StickerData {
    std::string name;
    std::vector<std::shared_ptr<eng::Sprite>> stickerSprs;
};

// The tuning of one paste animation.
struct PasteStickerAnimationConfig {
    float StartShaderValue = 0.0f;
    float EndShaderValue = 0.0f;
    float Duration = 0.0f;
    int DirectionToggle = 0;
    int RewardCount = 0;
    eng::Ease Ease = eng::Ease::Linear;

    PasteStickerAnimationConfig Clone() const;
};

}  // namespace kyv
