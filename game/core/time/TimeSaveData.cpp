/*
 * Moves the saved day between JSON text and the record; text that yields no record leaves the
 * current value as it was.
 */
#include "game/core/time/TimeSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void TimeSaveData::SetValue(const std::string& json) {
    if (std::optional<TimeSaveData> read = json::FromJsonText<TimeSaveData>(json)) {
        lastDayTick = read->lastDayTick;
    }
}

nlohmann::ordered_json TimeSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
