/*
 * Turns a track into its reward id and an id back into its track, both through TierName, so the
 * two directions use the same spelling.
 */
#include "game/features/pass/GamePassTypes.h"

#include "engine/log/Log.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv {

const char* GamePassUtils::TierName(GamePassTiers tier) {
    return tier == GamePassTiers::Premium ? "Premium" : "Free";
}

std::vector<std::string> GamePassUtils::GetRewardIds() {
    std::vector<std::string> ids;
    for (GamePassTiers tier : kGamePassTiers) {
        ids.push_back(GetRewardId(tier));
    }
    return ids;
}

std::string GamePassUtils::GetRewardId(GamePassTiers tier) {
    return std::string(REWARD_PREFIX) + "_" + TierName(tier);
}

GamePassTiers GamePassUtils::GetTierFromRewardId(const std::string& id) {
    if (!RewardUtils::IsGamePassReward(id)) {
        eng::Log::Error("Invalid reward ID: " + id);
        return GamePassTiers::Free;
    }
    // "GamePass_Premium" has its first '_' at index 8, so the cut leaves "Premium"; this relies on
    // REWARD_PREFIX holding no '_' itself.
    const std::string name = id.substr(id.find('_') + 1);
    for (GamePassTiers tier : kGamePassTiers) {
        if (name == TierName(tier)) {
            return tier;
        }
    }
    eng::Log::Error("Cant pass game pass reward ID: " + id);
    return GamePassTiers::Free;
}

}  // namespace kyv
