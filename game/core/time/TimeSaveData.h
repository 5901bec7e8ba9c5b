#pragma once

#include <cstdint>
#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The time service's save record: the local date (midnight, in local ticks) of the last
// day check. Saved as {"lastDayTick": n, "Key": "_KYV.TimeModule"}.
class TimeSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.TimeModule";

    std::int64_t lastDayTick = 0;

    std::string Key() const override { return kKey; }
    void Init() override {}
    void SetLastDay(std::int64_t tick) { lastDayTick = tick; }
    // Takes the fields of saved JSON; unreadable JSON is logged and leaves the defaults.
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(lastDayTick)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
