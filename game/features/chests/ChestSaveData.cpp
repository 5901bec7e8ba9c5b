/*
 * Reads a chest track's record from JSON text and turns its fields back into JSON; text that
 * yields no record leaves the present values untouched.
 */
#include "game/features/chests/ChestSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void ChestSaveData::SetValue(const std::string& json) {
    if (std::optional<ChestSaveData> read = json::FromJsonText<ChestSaveData>(json)) {
        isInit = read->isInit;
        currentProgress = read->currentProgress;
        lastClaimedIndex = read->lastClaimedIndex;
    }
}

nlohmann::ordered_json ChestSaveData::FieldsToJson() const {
    return json::ToValue(static_cast<const ChestSaveData&>(*this));
}

}  // namespace kyv
