#pragma once

#include <cstdint>
#include <string>

#include "game/core/events/shared/TimeSpan.h"
#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The freeze booster's record: the start (local ticks) and minutes of the timed period,
// whether the booster is on for ever, and the active state last announced to the board.
// A new record is all zero or false.
class FreezeBoosterSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.FreezeBoosterModule";

    std::int64_t freezeBoosterStartTicks = 0;
    int freezeBoosterDuration = 0;
    bool isInfinite = false;
    bool boosterState = false;

    std::string Key() const override { return kKey; }
    void Init() override {}
    void SetValue(const std::string& json);

    // On for ever, or a period of at least a minute whose end lies ahead.
    bool IsBoosterActive() const;
    // The end of the timed period less now; negative when none runs.
    TimeSpan GetBoosterRemainingTime() const;
    // A new period of `minutes` from now when asked or when none is active; otherwise the
    // minutes lengthen the running period from its start.
    void AddBoosterTime(int minutes, bool isReset);
    void SetBoosterTime(int /*minutes*/) {}

    MJ_JSON_FIELDS(freezeBoosterStartTicks, freezeBoosterDuration, isInfinite, boosterState)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
