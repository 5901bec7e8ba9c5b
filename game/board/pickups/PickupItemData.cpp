/*
 * Reads one special item kind from its configuration and answers questions about its levels, wave
 * sizes and bubble levels. Read fills the lists, then Init gives each level a sprite and indexes
 * it under its level id, and GetSpecialLevel searches that index. The threshold look-ups and
 * IsMaxLevel walk the lists directly and work without Init. The look-ups return references into
 * the lists, which hold only until a list is filled again.
 */
#include "game/board/pickups/PickupItemData.h"

#include <fmt/format.h>

#include "game/board/pickups/PickupArt.h"
#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

// The value starts as the fallback, so a read that leaves it untouched returns the field's present
// setting.
template <typename T>
T ReadEnum(const ConfigReader& reader, const char* key, T fallback) {
    int value = static_cast<int>(fallback);
    reader.Read(key, value);
    return static_cast<T>(value);
}

// A missing key, a text or a fractional number such as 2.5 gives 0, so an incomplete entry still
// yields a usable row.
int IntOf(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

}  // namespace

void SpecialItemDataSO::Init() {
    // The map points into specialLevelList. Whatever refills or resizes that list must be followed
    // by Init, or the look-ups would follow stale pointers.
    _levelMap.clear();
    std::shared_ptr<eng::Texture> picture;
    for (std::size_t i = 0; i < specialLevelList.size(); ++i) {
        // Levels without a picture of their own get the generated one.
        if (!specialLevelList[i].sprite) {
            // The picture is generated at most once per run, at the first level that needs it, and
            // shared by the later ones.
            if (!picture) {
                picture = SpecialItemArt::Picture(currencyType);
            }
            specialLevelList[i].sprite =
                SpecialItemArt::LevelSprite(picture, currencyType, static_cast<int>(i));
        }
        _levelMap[LevelId(static_cast<int>(i))] = &specialLevelList[i];
    }
}

void SpecialItemDataSO::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("id", id);
    currencyType = ReadEnum(reader, "currencyType", currencyType);
    popRequireType = ReadEnum(reader, "popRequireType", popRequireType);
    reader.Read("specialItemPrefab", specialItemPrefab);
    reader.Read("spriteAsset", spriteAsset);
    reader.Read("popSpriteAsset", popSpriteAsset);
    reader.Read("bubbleLiveTime", bubbleLiveTime);
    if (const nlohmann::json* levels = reader.Find("specialLevelList");
        levels && levels->is_array()) {
        // An array in the asset replaces the list, so reading twice does not double the levels;
        // without one the present list stays.
        specialLevelList.clear();
        for (const nlohmann::json& entry : *levels) {
            SpecialLevel level;
            level.reward = IntOf(entry, "reward");
            level.popRequire = IntOf(entry, "popRequire");
            level.popReward = IntOf(entry, "popReward");
            level.popRewardV2 = IntOf(entry, "popRewardV2");
            specialLevelList.push_back(level);
        }
    }
    if (const nlohmann::json* spawns = reader.Find("spawnConfigList");
        spawns && spawns->is_array()) {
        spawnConfigList.clear();
        for (const nlohmann::json& entry : *spawns) {
            spawnConfigList.push_back(
                {IntOf(entry, "point"), IntOf(entry, "pointV2"), IntOf(entry, "spawnCount")});
        }
    }
    if (const nlohmann::json* bubbles = reader.Find("bubbleSpawnConfigList");
        bubbles && bubbles->is_array()) {
        bubbleSpawnConfigList.clear();
        for (const nlohmann::json& entry : *bubbles) {
            bubbleSpawnConfigList.push_back(
                {IntOf(entry, "currencyCount"), IntOf(entry, "spawnLevel")});
        }
    }
}

std::string SpecialItemDataSO::LevelId(int level) const {
    return fmt::format("{0}_{1}", id, level);
}

std::string SpecialItemDataSO::BubbleLevelId(int level) const {
    return fmt::format("{0}_bubble_{1}", id, level);
}

const SpecialLevel& SpecialItemDataSO::GetSpecialLevel(int level) const {
    // A static entry, so the reference returned for an empty list outlives the call.
    static const SpecialLevel kNone{};
    // Levels count from zero here: with id "gem" and three levels, "gem_0" to "gem_2" are found,
    // while level 3 falls back to the first entry.
    auto it = _levelMap.find(LevelId(level));
    if (it != _levelMap.end()) {
        return *it->second;
    }
    return specialLevelList.empty() ? kNone : specialLevelList.front();
}

bool SpecialItemDataSO::IsMaxLevel(const SpecialLevel& specialLevel, int& currentLevel) const {
    // Matched by identity when the entry is one of the list's, else by its values (a copy).
    int index = -1;
    for (std::size_t i = 0; i < specialLevelList.size(); ++i) {
        const SpecialLevel& entry = specialLevelList[i];
        if (&entry == &specialLevel) {
            index = static_cast<int>(i);
            break;
        }
    }
    // Entries with equal values cannot be told apart here, so a copy takes the position of the
    // first match. Sprites are compared by pointer, not by picture.
    if (index < 0) {
        for (std::size_t i = 0; i < specialLevelList.size(); ++i) {
            const SpecialLevel& entry = specialLevelList[i];
            if (entry.sprite == specialLevel.sprite && entry.reward == specialLevel.reward &&
                entry.popRequire == specialLevel.popRequire &&
                entry.popReward == specialLevel.popReward &&
                entry.popRewardV2 == specialLevel.popRewardV2) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // In a list of three, index 1 gives 2 and false, index 2 gives 3 and true. An entry that was
    // not found leaves 0.
    currentLevel = index + 1;
    return currentLevel >= static_cast<int>(specialLevelList.size());
}

const SpawnConfig& SpecialItemDataSO::GetSpawnConfig(int point) const {
    static const SpawnConfig kNone{};
    // Walking from the back finds the highest threshold only if the list is sorted ascending. With
    // thresholds 0, 10 and 50, 30 points skip 50 and return the entry for 10.
    for (auto it = spawnConfigList.rbegin(); it != spawnConfigList.rend(); ++it) {
        if (it->Point() <= point) {
            return *it;
        }
    }
    return spawnConfigList.empty() ? kNone : spawnConfigList.front();
}

const BubbleSpawnConfig& SpecialItemDataSO::GetBubbleSpawnConfig(int currencyCount) const {
    static const BubbleSpawnConfig kNone{};
    // Needs the same ascending order, by currencyCount; this threshold has no second variant.
    for (auto it = bubbleSpawnConfigList.rbegin(); it != bubbleSpawnConfigList.rend(); ++it) {
        if (it->currencyCount <= currencyCount) {
            return *it;
        }
    }
    return bubbleSpawnConfigList.empty() ? kNone : bubbleSpawnConfigList.front();
}

}  // namespace kyv
