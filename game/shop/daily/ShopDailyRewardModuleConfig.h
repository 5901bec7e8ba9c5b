#pragma once

#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/economy/records/RewardData.h"

namespace kyv {

// How a daily gift is claimed: by a tap, or after a rewarded advertisement.
enum class ShopDailyRewardClaimTypes : int { Free = 0, RewardAds = 1 };

// Whether a claimed gift comes back: after every local day change (Daily) or never (Time).
enum class ShopDailyRewardCountdownTypes : int { Daily = 0, Time = 1 };

// One gift of the shop: its key in the save record, how it is claimed and reset, and what it
// pays.
struct ShopDailyRewardData {
    std::string id;
    ShopDailyRewardClaimTypes claimType = ShopDailyRewardClaimTypes::Free;
    ShopDailyRewardCountdownTypes countdownType = ShopDailyRewardCountdownTypes::Daily;
    RewardData reward;

    MJ_JSON_FIELDS(id, claimType, countdownType, reward)
};

// The shop's daily gifts, in the order the shop shows them. Ids are unique; a look-up by id
// takes the first match.
class ShopDailyRewardModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(ShopDailyRewardModuleConfig, "_KYV.ShopDailyRewardModuleConfig")

    std::vector<ShopDailyRewardData> listDatas;

    // The first gift with that id, or nullptr.
    const ShopDailyRewardData* GetData(const std::string& id) const;
    std::vector<const ShopDailyRewardData*> GetDatasByCountdownType(
        ShopDailyRewardCountdownTypes type) const;
    std::vector<const ShopDailyRewardData*> GetDatasByClaimTypes(
        ShopDailyRewardClaimTypes type) const;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
