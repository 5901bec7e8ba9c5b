#pragma once

#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The piggy bank's record: the tier in progress (from 1), its coins, whether the
// introduction and this tier's first-step popups were shown, and the player level at the
// last full-bank reminder.
class PiggyBankSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.PiggyBankModule";

    bool isInit = false;
    int currentTier = 1;
    int currentCoin = 0;
    bool hasShowedFirstTime = false;
    bool hasShowedMeetProgress = false;
    int lastLevelShowFullProgress = 1;

    std::string Key() const override { return kKey; }
    // The first-run values, once.
    void Init() override;
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, currentTier, currentCoin, hasShowedFirstTime, hasShowedMeetProgress,
                   lastLevelShowFullProgress)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
