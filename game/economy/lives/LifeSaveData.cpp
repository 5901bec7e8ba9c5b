/*
 * Converts the lives record to and from JSON, both ways over the one field list in the header.
 */
#include "game/economy/lives/LifeSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void LifeSaveData::SetValue(const std::string& json) {
    // Parsing goes into a separate record, so the fields here are overwritten only after the whole
    // text was read.
    if (std::optional<LifeSaveData> read = json::FromJsonText<LifeSaveData>(json)) {
        _isInit = read->_isInit;
        currentLife = read->currentLife;
        lastAddLifeTicks = read->lastAddLifeTicks;
        infiniteLifeStartTicks = read->infiniteLifeStartTicks;
        infiniteLifeDuration = read->infiniteLifeDuration;
        lifeFillCount = read->lifeFillCount;
    }
}

nlohmann::ordered_json LifeSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
