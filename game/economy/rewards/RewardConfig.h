#pragma once

#include <string>
#include <vector>

#include "game/core/config/BaseConfig.h"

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

    static constexpr const char* NO_ADS = "NoAds";
    static constexpr const char* INFINITE_LIFE = "InfiniteLife";
    static constexpr const char* PIGGY_BANK = "PiggyBank";
    static constexpr const char* QUICK_FREEZE = "QuickFreeze";
    static constexpr const char* SUPER_CHARGE = "SuperCharge";
    static constexpr const char* TRASH_BIN = "TrashBin";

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
