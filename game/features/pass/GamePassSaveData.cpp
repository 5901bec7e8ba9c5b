/*
 * Holds what a season changes: experience, target level, a claim state per level and track, the
 * active tracks and the season's flags. ResetSeason rebuilds it from the configuration, and the
 * module then moves states on through the pointers handed out here. Those pointers are valid only
 * until the state list is rebuilt or loaded again.
 */
#include "game/features/pass/GamePassSaveData.h"

#include <algorithm>

#include "game/core/json/JsonText.h"
#include "game/core/utils/TimeUtils.h"
#include "game/features/pass/GamePassModuleConfig.h"

namespace kyv {

void GamePassSaveData::SetValue(const std::string& json) {
    // Text that cannot be read leaves the current values as they are.
    if (std::optional<GamePassSaveData> read = json::FromJsonText<GamePassSaveData>(json)) {
        *this = *read;
    }
}

nlohmann::ordered_json GamePassSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

// Makes one Locked state per row and track: three rows with two tracks give six. Without
// startNewSeason the started flag and start time keep their values.
void GamePassSaveData::ResetSeason(const GamePassModuleConfig& config, bool startNewSeason,
                                   bool keepTracks) {
    currentExp = 0;
    currentTargetLevel = 0;
    listRewardStates.clear();
    for (const GamePassRewardData& row : config.listRewards) {
        for (const auto& [tier, rewards] : row.dictRewards) {
            listRewardStates.push_back({row.level, tier, RewardClaimStates::Locked});
        }
    }
    // An empty track list falls back to Free even when tracks are kept, so the season has at least
    // one active track.
    if (!keepTracks || listActivatedTiers.empty()) {
        listActivatedTiers = {GamePassTiers::Free};
    }
    isPendingEndSeason = false;
    if (startNewSeason) {
        isSeasonStarted = true;
        seasonStartTicks = TimeUtils::NowTicks();
    }
}

GamePassRewardState* GamePassSaveData::GetRewardState(int level, GamePassTiers tier) {
    for (GamePassRewardState& state : listRewardStates) {
        if (state.level == level && state.tier == tier) {
            return &state;
        }
    }
    return nullptr;
}

std::vector<GamePassRewardState*> GamePassSaveData::GetAllClaimableRewards() {
    std::vector<GamePassRewardState*> claimable;
    for (GamePassRewardState& state : listRewardStates) {
        if (state.state == RewardClaimStates::Claimable) {
            claimable.push_back(&state);
        }
    }
    return claimable;
}

// False for a track already active: it is not added twice, and the module then raises no event.
bool GamePassSaveData::ActivateTier(GamePassTiers tier) {
    if (IsTierActive(tier)) {
        return false;
    }
    listActivatedTiers.push_back(tier);
    return true;
}

bool GamePassSaveData::IsTierActive(GamePassTiers tier) const {
    return std::find(listActivatedTiers.begin(), listActivatedTiers.end(), tier) !=
           listActivatedTiers.end();
}

}  // namespace kyv
