#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/board/catalogue/ItemDataSO.h"
#include "game/board/catalogue/StickerPlacementData.h"
#include "game/core/config/BaseSO.h"

namespace kyv {

// The sticker set of one theme.
class MergeDataSO : public BaseSO {
  public:
    std::vector<std::shared_ptr<ItemDataSO>> itemDataList;
    // An authored dispense queue; usually empty, and the built-in table applies.
    std::vector<int> spawnData;
    int objectCount = 0;
    std::string collectionAvaId;
    float scale = 1.0f;
    std::vector<StickerPlacementData> stickerPositions;

    // The authored queue when it has any element, else the built-in one for objectCount.
    std::vector<int> SpawnData() const;
    // The built-in queue when Game.spawnDataV2 is set, else SpawnData().
    std::vector<int> SpawnDataInGame() const;
    // The sticker of that id, else the first (nullptr for an empty set).
    std::shared_ptr<ItemDataSO> SaveGetItemData(const std::string& itemId) const;
    // The sticker of that id, or nullptr.
    std::shared_ptr<ItemDataSO> GetItemData(const std::string& itemId) const;
    // The finished picture of the icon sticker, else of the first sticker.
    std::shared_ptr<eng::Sprite> GetCollectionAva() const;
    // Whether every number of SpawnData() occurs eight times; logs the first that does not.
    bool CheckItemFrequencies() const;
    // An authoring hook; does nothing at run time.
    void GenerateSpawnData() {}
};

}  // namespace kyv
