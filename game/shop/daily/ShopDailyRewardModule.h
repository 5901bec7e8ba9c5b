#pragma once

#include <memory>
#include <string>

#include "game/core/modules/BaseModule.h"
#include "game/shop/daily/ShopDailyRewardModuleConfig.h"
#include "game/shop/daily/ShopDailyRewardSaveData.h"

namespace kyv {

// The shop's daily gifts: which are claimed, the claim itself, and the reset of the Daily
// gifts at every local day change (through the time service, which also runs it at the
// first launch).
class ShopDailyRewardModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.ShopDailyRewardModule";
    // The rewarded advertisement's placement of a gift claimed by watching one.
    static constexpr const char* kAdsPlacement = "shop_claim_reward_ads";
    // The analytics placement of the currencies a gift pays.
    static constexpr const char* kRewardPosition = "daily_reward";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<ShopDailyRewardSaveData>& Save() const { return _save; }
    const ShopDailyRewardModuleConfig& Config() const { return *_config; }

    // Whether the gift is claimed (an id never recorded counts as claimed).
    bool GetRewardState(const std::string& id);
    // Pays the gift with its currency fly, marks it claimed, tells the views and asks for a
    // save. An id the configuration lacks is logged and pays nothing.
    void ClaimReward(const std::string& id);
    // The time service's day change: every Daily gift is claimable again.
    void OnNewDay();

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    std::shared_ptr<ShopDailyRewardModuleConfig> _config =
        std::make_shared<ShopDailyRewardModuleConfig>();
    std::shared_ptr<ShopDailyRewardSaveData> _save = std::make_shared<ShopDailyRewardSaveData>();
};

}  // namespace kyv
