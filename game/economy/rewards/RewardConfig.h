#pragma once

#include <string>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv {

// One entry of the reward-id catalogue.
struct RewardDefintion {
    std::string id;
};

// The catalogue from which authors pick reward ids when they fill configurations. The game
// does not read it at run time; OnValidate completes it in the authoring tool.
class RewardConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(RewardConfig, "_KYV.RewardConfig")

    // The same ids as the grant's (one spelling for both).
    static constexpr const char* NO_ADS = RewardUtils::NO_ADS;
    static constexpr const char* INFINITE_LIFE = RewardUtils::INFINITE_LIFE;
    static constexpr const char* PIGGY_BANK = RewardUtils::PIGGY_BANK;
    static constexpr const char* QUICK_FREEZE = RewardUtils::QUICK_FREEZE;
    static constexpr const char* SUPER_CHARGE = RewardUtils::SUPER_CHARGE;
    static constexpr const char* TRASH_BIN = RewardUtils::TRASH_BIN;

    std::vector<RewardDefintion> listDefinitions;

    void Read(const ConfigReader& reader) override;
    // The id of every entry, in list order.
    std::vector<std::string> GetRewardIds() const;
    // Appends an entry for each id of the vocabulary not yet listed (currency names, helper
    // names, game-pass tier ids, then the ids above); existing entries stay as they are.
    void OnValidate();
    // The vocabulary in that order, each id once.
    static std::vector<std::string> CandidateIds();
};

}  // namespace kyv
