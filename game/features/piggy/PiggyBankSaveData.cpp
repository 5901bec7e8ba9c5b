/*
 * Sets the first-run values and moves the record to and from JSON; isInit is saved with the rest,
 * so Init leaves a loaded, initialised record alone.
 */
#include "game/features/piggy/PiggyBankSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void PiggyBankSaveData::Init() {
    if (isInit) {
        return;
    }
    isInit = true;
    currentTier = 1;
    currentCoin = 0;
    hasShowedFirstTime = false;
    hasShowedMeetProgress = false;
    lastLevelShowFullProgress = 1;
}

void PiggyBankSaveData::SetValue(const std::string& json) {
    // Text that yields no record leaves the current values untouched.
    if (std::optional<PiggyBankSaveData> read = json::FromJsonText<PiggyBankSaveData>(json)) {
        *this = *read;
    }
}

nlohmann::ordered_json PiggyBankSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
