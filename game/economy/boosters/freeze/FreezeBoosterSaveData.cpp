/*
 * Stores the timed period as a start and a length in minutes, and works out the remaining time
 * from the current clock on each call. Nothing has to tick for a period to run out, even while the
 * app is closed.
 */
#include "game/economy/boosters/freeze/FreezeBoosterSaveData.h"

#include <algorithm>
#include <limits>

#include "game/core/json/JsonText.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {

void FreezeBoosterSaveData::SetValue(const std::string& json) {
    // Text that cannot be read leaves the current fields untouched.
    if (std::optional<FreezeBoosterSaveData> read =
            json::FromJsonText<FreezeBoosterSaveData>(json)) {
        freezeBoosterStartTicks = read->freezeBoosterStartTicks;
        freezeBoosterDuration = read->freezeBoosterDuration;
        isInfinite = read->isInfinite;
        boosterState = read->boosterState;
    }
}

nlohmann::ordered_json FreezeBoosterSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

bool FreezeBoosterSaveData::IsBoosterActive() const {
    if (isInfinite) {
        return true;
    }
    return freezeBoosterDuration >= 1 && GetBoosterRemainingTime() > TimeSpan::Zero();
}

TimeSpan FreezeBoosterSaveData::GetBoosterRemainingTime() const {
    return TimeUtils::Diff(TimeUtils::NowTicks(),
                           TimeUtils::AddMinutes(freezeBoosterStartTicks, freezeBoosterDuration));
}

void FreezeBoosterSaveData::AddBoosterTime(int minutes, bool isReset) {
    if (isReset || !IsBoosterActive()) {
        freezeBoosterStartTicks = TimeUtils::NowTicks();
        freezeBoosterDuration = minutes;
        return;
    }
    // Summed in 64 bits and clamped, so a huge grant cannot overflow. With 30 minutes started 10
    // minutes ago, adding 15 gives 45 from the same start, so 35 remain.
    const long long sum = static_cast<long long>(freezeBoosterDuration) + minutes;
    freezeBoosterDuration = static_cast<int>(std::clamp<long long>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace kyv
