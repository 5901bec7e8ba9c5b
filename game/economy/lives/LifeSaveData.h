#pragma once

#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The lives module's record: whether the first-run values were applied, the lives now,
// the refill clock's origin (local ticks; the next life is due one period later), the
// infinite-lives period (start, minutes from it; -1 for ever, 0 or less otherwise none)
// and the refills bought or watched.
class LifeSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.LifeModule";

    bool _isInit = false;
    int currentLife = 0;
    std::int64_t lastAddLifeTicks = 0;
    std::int64_t infiniteLifeStartTicks = 0;
    int infiniteLifeDuration = 0;
    int lifeFillCount = 0;

    std::string Key() const override { return kKey; }
    void Init() override {}
    // Takes the fields of saved JSON; unreadable JSON is logged and leaves the defaults.
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(_isInit, currentLife, lastAddLifeTicks, infiniteLifeStartTicks,
                   infiniteLifeDuration, lifeFillCount)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
