/*
 * Turns the trash bin's record into JSON and back through its declared field list.
 */
#include "game/economy/boosters/trashbin/TrashBinSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void TrashBinSaveData::SetValue(const std::string& json) {
    // Parsed into a separate record first, so unreadable text leaves the present values as they
    // are. A new field must be copied here as well as listed in the header.
    if (std::optional<TrashBinSaveData> read = json::FromJsonText<TrashBinSaveData>(json)) {
        isInit = read->isInit;
        isUnlockTrashUpgrade = read->isUnlockTrashUpgrade;
        isTrashUpgrade = read->isTrashUpgrade;
        trashUpgradeDuration = read->trashUpgradeDuration;
        lastActiveTrashUpgradeTick = read->lastActiveTrashUpgradeTick;
        lastDeleteBoxTime = read->lastDeleteBoxTime;
    }
}

nlohmann::ordered_json TrashBinSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
