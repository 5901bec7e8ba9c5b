#pragma once

#include <string>

#include "game/core/events/shared/HelperTypes.h"
#include "game/economy/records/RewardData.h"

namespace kyv {

// What the reward grant asks of the modules that own each kind of reward. Each module takes
// its role, and the grant finds it through the module provider at the moment of the grant;
// when no module takes a role (a feature that is off, or not built), that reward grants
// nothing.

class IHelperRewards {
  public:
    virtual ~IHelperRewards() = default;
    virtual void AddHelper(HelperTypes helperType, int amount) = 0;
};

class INoAdsRewards {
  public:
    virtual ~INoAdsRewards() = default;
    virtual void AddRewardNoAds(const RewardData& rewardData) = 0;
};

class IPiggyBankRewards {
  public:
    virtual ~IPiggyBankRewards() = default;
    virtual void ClaimReward() = 0;
};

class IGamePassRewards {
  public:
    virtual ~IGamePassRewards() = default;
    virtual void ActivateTier(const std::string& rewardId) = 0;
};

class IQuickFreezeRewards {
  public:
    virtual ~IQuickFreezeRewards() = default;
    virtual void ClaimReward(const RewardData& rewardData) = 0;
};

class ISuperChargeRewards {
  public:
    virtual ~ISuperChargeRewards() = default;
    virtual void ClaimSuperCharge(const RewardData& rewardData) = 0;
};

class ITrashUpgradeRewards {
  public:
    virtual ~ITrashUpgradeRewards() = default;
    virtual void ClaimTrashUpgradeReward(const RewardData& rewardData) = 0;
};

}  // namespace kyv
