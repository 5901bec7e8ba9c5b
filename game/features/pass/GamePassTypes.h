#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/economy/records/RewardData.h"

namespace kyv {

// The pass's tracks, stored as their numbers.
enum class GamePassTiers : int { Free = 0, Premium = 1 };
inline constexpr GamePassTiers kGamePassTiers[] = {GamePassTiers::Free, GamePassTiers::Premium};

enum class RewardClaimStates : int { Locked = 0, Claimable = 1, Claimed = 2 };

// One pass level: the experience that completes it, and each track's rewards and the chest
// picture shown for a list of several.
struct GamePassRewardData {
    int level = 0;
    int expRequired = 0;
    std::map<GamePassTiers, std::vector<RewardData>> dictRewards;
    std::map<GamePassTiers, std::string> dictChestIcons;
};

// The claim state of one track at one level in this season.
struct GamePassRewardState {
    int level = 0;
    GamePassTiers tier = GamePassTiers::Free;
    RewardClaimStates state = RewardClaimStates::Locked;

    MJ_JSON_FIELDS(level, tier, state)
};

// The pass reward ids: "GamePass_" and the track's name.
class GamePassUtils {
  public:
    static constexpr const char* REWARD_PREFIX = "GamePass";

    static const char* TierName(GamePassTiers tier);
    static std::vector<std::string> GetRewardIds();
    static std::string GetRewardId(GamePassTiers tier);
    // The track an id names; a malformed id or an unknown track logs its error and gives
    // Free.
    static GamePassTiers GetTierFromRewardId(const std::string& id);
};

}  // namespace kyv
