#pragma once

#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The energy module's record: whether the first-run values were applied, the refill clock
// (local ticks from which the next unit counts), the refills bought, and the super charge
// (unlocked, on, minutes from its start with -1 for ever and 0 for none, its start).
class EnergySaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.EnergyModule";

    bool _isInit = false;
    std::int64_t lastAddEnergyTicks = 0;
    int energyFillCount = 0;
    bool isUnlockSuperCharge = false;
    bool isSuperCharge = false;
    int superChargeDuration = 0;
    std::int64_t lastActivateSuperChargeTicks = 0;

    std::string Key() const override { return kKey; }
    void Init() override {}
    // Takes the fields of saved JSON; unreadable JSON is logged and leaves the defaults.
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(_isInit, lastAddEnergyTicks, energyFillCount, isUnlockSuperCharge, isSuperCharge,
                   superChargeDuration, lastActivateSuperChargeTicks)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
