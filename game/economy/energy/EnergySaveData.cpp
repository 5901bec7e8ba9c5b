/*
 * Restores the energy record from JSON text and writes it back out as JSON.
 */
#include "game/economy/energy/EnergySaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void EnergySaveData::SetValue(const std::string& json) {
    // Parsing fills a separate object, so text that cannot be read changes nothing here. A new
    // saved field needs its own copy line below, or its loaded value is dropped.
    if (std::optional<EnergySaveData> read = json::FromJsonText<EnergySaveData>(json)) {
        _isInit = read->_isInit;
        lastAddEnergyTicks = read->lastAddEnergyTicks;
        energyFillCount = read->energyFillCount;
        isUnlockSuperCharge = read->isUnlockSuperCharge;
        isSuperCharge = read->isSuperCharge;
        superChargeDuration = read->superChargeDuration;
        lastActivateSuperChargeTicks = read->lastActivateSuperChargeTicks;
    }
}

nlohmann::ordered_json EnergySaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
