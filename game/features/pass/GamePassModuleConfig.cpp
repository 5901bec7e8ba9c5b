/*
 * Reads the pass's level table from configuration, checks it and answers lookups by level and
 * track. Validate has to accept the table before the pass runs; from then on each row's level
 * equals its index. The lookups return pointers into the table, so they hold only until Read
 * replaces it.
 */
#include "game/features/pass/GamePassModuleConfig.h"

#include <fmt/format.h>

#include "game/core/config/ConfigReader.h"
#include "game/shop/catalogue/IAPProductData.h"

namespace kyv {

int GamePassModuleConfig::GetRewardExp(int level) const {
    if (const GamePassRewardData* row = GetReward(level)) {
        return row->expRequired;
    }
    return listRewards.empty() ? 0 : listRewards.back().expRequired;
}

const GamePassRewardData* GamePassModuleConfig::GetReward(int level) const {
    for (const GamePassRewardData& row : listRewards) {
        if (row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

// Null means there is no such row or no entry for the track. A row filled by Read has an entry for
// each tier, possibly empty, so callers have to handle both null and an empty list.
const std::vector<RewardData>* GamePassModuleConfig::GetRewardsByLevelAndTier(
    int level, GamePassTiers tier) const {
    const GamePassRewardData* row = GetReward(level);
    if (row == nullptr) {
        return nullptr;
    }
    auto it = row->dictRewards.find(tier);
    return it == row->dictRewards.end() ? nullptr : &it->second;
}

std::string GamePassModuleConfig::Validate() const {
    if (listRewards.empty()) {
        return "no levels";
    }
    for (std::size_t i = 0; i < listRewards.size(); ++i) {
        // UpdateProgress climbs one level at a time and takes the last row's level as the top, so
        // rows must be numbered in order. Levels 0, 1, 3 are refused with "row 3 is level 3, not
        // 2".
        if (listRewards[i].level != static_cast<int>(i)) {
            return fmt::format("row {} is level {}, not {}", i + 1, listRewards[i].level, i);
        }
        // A negative cost would add experience when UpdateProgress subtracts it.
        if (listRewards[i].expRequired < 0) {
            return fmt::format("level {} costs {}", i, listRewards[i].expRequired);
        }
    }
    if (seasonDuration < 1) {
        return fmt::format("a season of {} days", seasonDuration);
    }
    return "";
}

void GamePassModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("levelReveal", levelReveal);
    reader.Read("levelUnlock", levelUnlock);
    reader.Read("seasonDuration", seasonDuration);
    reader.Read("bonusMaxLife", bonusMaxLife);
    reader.Read("txtEndSeasonNoPremium", txtEndSeasonNoPremium);
    reader.Read("txtEndSeasonPremium", txtEndSeasonPremium);
    ReadRewardList(reader, "endSeasonRewards", endSeasonRewards);
    // Rows are gathered aside and replace the table only when listRewards is a list; otherwise the
    // current table stays.
    std::vector<GamePassRewardData> rows;
    const bool isList = reader.ForEachRecord("listRewards", [&rows](const ConfigReader& fields) {
        GamePassRewardData row;
        fields.Read("level", row.level);
        fields.Read("expRequired", row.expRequired);
        // Each track has its list, empty when the row names none.
        const nlohmann::json* rewards = fields.Find("dictRewards");
        const nlohmann::json* icons = fields.Find("dictChestIcons");
        for (GamePassTiers tier : kGamePassTiers) {
            const std::string name = GamePassUtils::TierName(tier);
            // Indexing creates the entry even when no rewards follow, so ResetSeason makes a state
            // for this track at this level.
            std::vector<RewardData>& list = row.dictRewards[tier];
            if (rewards != nullptr && rewards->is_object()) {
                const ConfigReader tracks(*rewards, nullptr, fields.assetName());
                ReadRewardList(tracks, name.c_str(), list);
            }
            if (icons != nullptr && icons->is_object() && icons->contains(name) &&
                (*icons)[name].is_string()) {
                row.dictChestIcons[tier] = (*icons)[name].get<std::string>();
            }
        }
        rows.push_back(std::move(row));
    });
    if (isList) {
        listRewards = std::move(rows);
    }
}

}  // namespace kyv
