#pragma once

#include <string>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/economy/records/RewardData.h"

namespace kyv {

// One product of the shop, as authored: what the views show (name, price), how often it
// may be bought (`purchaseLimit` above 0; else no limit), whether it is a timed offer that
// runs `timeLimit` minutes from its start (above 0; else always on), the analytics event of
// its grant and the rewards it grants, in list order.
class IAPProductData : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(IAPProductData, "_KYV.IAPProductData")

    std::string productId;
    std::string productName;
    std::string productDescription;
    float productPrice = 0.0f;
    int purchaseLimit = -1;
    int timeLimit = -1;
    std::string eventTracking;
    std::string eventAttribution;
    std::vector<RewardData> listRewards;

    void Read(const ConfigReader& reader) override;
};

// Reads the configuration's list of rewards under `key` (records of id, type, number and
// minutes); entries that are not records are logged and skipped. A missing member keeps
// `out`.
void ReadRewardList(const ConfigReader& reader, const char* key, std::vector<RewardData>& out);

}  // namespace kyv
