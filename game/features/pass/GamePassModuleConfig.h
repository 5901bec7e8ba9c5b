#pragma once

#include <string>
#include <vector>

#include "game/core/modules/BaseModuleConfig.h"
#include "game/features/pass/GamePassTypes.h"

namespace kyv {

// The game pass: its levels, seasons of `seasonDuration` days, working from player level
// `levelUnlock` on, its home bar shown from `levelReveal` decorated themes, and the lives
// cap while Premium is active.
class GamePassModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(GamePassModuleConfig, "_KYV.GamePassModuleConfig")

    int levelReveal = 10;
    int levelUnlock = 40;
    int seasonDuration = 30;
    int bonusMaxLife = 8;
    std::vector<GamePassRewardData> listRewards;
    std::vector<RewardData> endSeasonRewards;
    std::string txtEndSeasonNoPremium;
    std::string txtEndSeasonPremium;

    // The cost of a level: its row's, else the last row's.
    int GetRewardExp(int level) const;
    int GetMaxLevel() const { return listRewards.empty() ? 0 : listRewards.back().level; }
    const GamePassRewardData* GetReward(int level) const;
    const std::vector<RewardData>* GetRewardsByLevelAndTier(int level, GamePassTiers tier) const;
    // Why the table cannot run (empty when it can): rows from level 0 on without gaps, and
    // seasons of at least a day.
    std::string Validate() const;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
