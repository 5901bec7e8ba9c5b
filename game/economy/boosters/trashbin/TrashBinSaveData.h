#pragma once

#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The trash bin's record: whether the upgrade is on, its minutes from its start (local
// ticks; -1 for ever, 0 none) and the local ticks of the last theme-box removal (0 on a new
// record, so no cooldown runs).
class TrashBinSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.TrashBinModule";

    bool isInit = false;
    bool isUnlockTrashUpgrade = false;
    bool isTrashUpgrade = false;
    int trashUpgradeDuration = 0;
    std::int64_t lastActiveTrashUpgradeTick = 0;
    std::int64_t lastDeleteBoxTime = 0;

    std::string Key() const override { return kKey; }
    void Init() override { isInit = true; }
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit, isUnlockTrashUpgrade, isTrashUpgrade, trashUpgradeDuration,
                   lastActiveTrashUpgradeTick, lastDeleteBoxTime)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
