/*
 * Answers which queue a theme dispenses and which sticker or picture an id stands for. Queues are
 * picked on each call and returned as copies; sticker lookups scan the list in order, so of two
 * stickers with the same id the first wins.
 */
#include "game/board/catalogue/MergeDataSO.h"

#include <map>

#include "engine/log/Log.h"
#include "game/board/catalogue/ThemeSpawnData.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"

namespace kyv {

std::vector<int> MergeDataSO::SpawnData() const {
    if (!spawnData.empty()) {
        return spawnData;
    }
    return ThemeSpawnData::GetSpawnData(objectCount);
}

std::vector<int> MergeDataSO::SpawnDataInGame() const {
    if (Pool::Get<Game>()->spawnDataV2) {
        return ThemeSpawnData::GetSpawnData(objectCount);
    }
    return SpawnData();
}

std::shared_ptr<ItemDataSO> MergeDataSO::GetItemData(const std::string& itemId) const {
    for (const auto& item : itemDataList) {
        if (item && item->id == itemId) {
            return item;
        }
    }
    return nullptr;
}

std::shared_ptr<ItemDataSO> MergeDataSO::SaveGetItemData(const std::string& itemId) const {
    if (auto item = GetItemData(itemId)) {
        return item;
    }
    return itemDataList.empty() ? nullptr : itemDataList.front();
}

std::shared_ptr<eng::Sprite> MergeDataSO::GetCollectionAva() const {
    auto item = SaveGetItemData(collectionAvaId);
    return item ? item->defaultSprite : nullptr;
}

// Numbers are checked in the order they first appear, not by size: if 5 comes before 2 and both
// counts are wrong, 5 is logged. An empty queue passes.
bool MergeDataSO::CheckItemFrequencies() const {
    std::vector<int> queue = SpawnData();
    std::map<int, int> counts;
    std::vector<int> firstSeen;
    for (int number : queue) {
        // A new key starts at 0, so the test holds only at a number's first occurrence.
        if (counts[number]++ == 0) {
            firstSeen.push_back(number);
        }
    }
    for (int number : firstSeen) {
        if (counts[number] != 8) {
            eng::Log::ErrorF("{0}_{1} is not valid: {2}", id, number, counts[number]);
            return false;
        }
    }
    return true;
}

}  // namespace kyv
