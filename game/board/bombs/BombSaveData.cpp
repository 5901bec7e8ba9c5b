/*
 * Converts the bomb module's record to and from JSON.
 */
#include "game/board/bombs/BombSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void BombSaveData::SetValue(const std::string& json) {
    // Text that cannot be read leaves the current flag unchanged.
    if (std::optional<BombSaveData> read = json::FromJsonText<BombSaveData>(json)) {
        isInit = read->isInit;
    }
}

nlohmann::ordered_json BombSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
