/*
 * Reads the freeze tables and answers how often a theme box freezes and how long a given freeze
 * lasts. Both lookups first choose the normal or the increased table by the game flag, then search
 * it from the end for the last threshold reached. That search relies on rows in ascending order,
 * which reading does not enforce.
 */
#include "game/board/box/FreezeConfig.h"

#include <nlohmann/json.hpp>

#include "game/core/config/ConfigReader.h"
#include "game/core/config/Game.h"
#include "game/core/registry/Pool.h"

namespace kyv {

namespace {

// A missing key keeps the present rows, and a value that is not an array is logged and keeps them
// too.
void ReadConditions(const ConfigReader& reader, const char* key,
                    std::vector<FreezeCondition>& out) {
    const nlohmann::json* rows = reader.Find(key);
    if (rows == nullptr) {
        return;
    }
    if (!rows->is_array()) {
        reader.LogWrongKind(key);
        return;
    }
    // Cleared only once an array is certain, so an empty array does empty the table.
    out.clear();
    for (const nlohmann::json& row : *rows) {
        ConfigReader rowReader(row, nullptr, reader.assetName());
        FreezeCondition condition;
        rowReader.Read("themeTotalSticker", condition.themeTotalSticker);
        rowReader.Read("stickerSpawnMakeFreeze", condition.stickerSpawnMakeFreeze);
        out.push_back(condition);
    }
}

// Follows the same rules as ReadConditions for missing, wrong and empty values.
void ReadDurations(const ConfigReader& reader, const char* key, std::vector<FreezeDuration>& out) {
    const nlohmann::json* rows = reader.Find(key);
    if (rows == nullptr) {
        return;
    }
    if (!rows->is_array()) {
        reader.LogWrongKind(key);
        return;
    }
    out.clear();
    for (const nlohmann::json& row : *rows) {
        ConfigReader rowReader(row, nullptr, reader.assetName());
        FreezeDuration duration;
        rowReader.Read("freezeTime", duration.freezeTime);
        rowReader.Read("freezeDuration", duration.freezeDuration);
        rowReader.Read("unfreezePrice", duration.unfreezePrice);
        rowReader.Read("unfreezePriceWhenBooster", duration.unfreezePriceWhenBooster);
        out.push_back(duration);
    }
}

}  // namespace

void FreezeConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    ReadConditions(reader, "freezeConditionList", freezeConditionList);
    ReadDurations(reader, "freezeDurationList", freezeDurationList);
    ReadConditions(reader, "freezeConditionListVerIncrease", freezeConditionListVerIncrease);
    ReadDurations(reader, "freezeDurationListVerIncrease", freezeDurationListVerIncrease);
}

bool FreezeConfig::Increased() const {
    // Looked up on every call, so a change of the flag takes effect at once. Without a Game object
    // the normal tables apply.
    auto game = Pool::Get<kyv::Game>();
    return game != nullptr && game->increaseFreezeTime;
}

int FreezeConfig::StickerSpawnMakeFreezeIn(const std::vector<FreezeCondition>& rows,
                                           int themeTotalSticker) {
    if (rows.empty()) {
        return -1;
    }
    // With thresholds 10 and 20, a theme of 15 stickers fails 20 and takes the row of 10; a theme
    // of 5 passes neither and falls through to the first row.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->themeTotalSticker <= themeTotalSticker) {
            return it->stickerSpawnMakeFreeze;
        }
    }
    return rows.front().stickerSpawnMakeFreeze;
}

FreezeDuration FreezeConfig::FreezeDurationIn(const std::vector<FreezeDuration>& rows,
                                              int freezeTime) {
    if (rows.empty()) {
        return {};
    }
    // With rows for freezes 1 and 3, the second freeze uses row 1 and the seventh uses row 3.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->freezeTime <= freezeTime) {
            return *it;
        }
    }
    return rows.front();
}

int FreezeConfig::GetStickerSpawnMakeFreeze(int themeTotalSticker) const {
    // The choice is final: an empty increased table gives -1 and does not fall back to the normal
    // one.
    return StickerSpawnMakeFreezeIn(
        Increased() ? freezeConditionListVerIncrease : freezeConditionList, themeTotalSticker);
}

FreezeDuration FreezeConfig::GetFreezeDuration(int freezeTime) const {
    return FreezeDurationIn(Increased() ? freezeDurationListVerIncrease : freezeDurationList,
                            freezeTime);
}

}  // namespace kyv
