#pragma once

#include <string>

#include "game/core/json/JsonFields.h"

namespace kyv {

// One daily mission's definition: its key, the progress it needs, the reward amount and
// whether (and for how much) it can be skipped.
struct DailyMissionConfig {
    std::string KeyName;
    int ConditionValue = 0;
    bool IsCanSkip = false;
    int RewardEarn = 0;
    int SkipCost = 0;

    MJ_JSON_FIELDS(KeyName, ConditionValue, IsCanSkip, RewardEarn, SkipCost)
};

// One mission's progress of the day.
struct MissionData {
    std::string KeyName;
    int Value = 0;
    bool IsClaimed = false;
    bool IsDone = false;

    MissionData() = default;
    explicit MissionData(std::string key) : KeyName(std::move(key)) {}

    MJ_JSON_FIELDS(KeyName, Value, IsClaimed, IsDone)
};

}  // namespace kyv
