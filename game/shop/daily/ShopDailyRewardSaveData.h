#pragma once

#include <string>

#include "game/core/json/Dictionary.h"
#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The daily gifts' claimed flags since their last reset, by gift id.
class ShopDailyRewardSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.ShopDailyRewardModule";

    bool isInit = false;
    json::Dictionary<bool> dictClaimedRewardToday;

    std::string Key() const override { return kKey; }
    // A record never initialised starts with no gift recorded.
    void Init() override;
    // Claimed unless recorded as not claimed: an id without an entry (a gift added by an
    // update) reads as claimed, and that entry is recorded, until the next reset.
    bool GetRewardState(const std::string& id);
    void SetRewardState(const std::string& id, bool isClaimed);
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, dictClaimedRewardToday)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
