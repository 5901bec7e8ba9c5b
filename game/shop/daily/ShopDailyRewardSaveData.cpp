/*
 * Stores the claimed flag of each gift by id and carries the flags to and from JSON.
 */
#include "game/shop/daily/ShopDailyRewardSaveData.h"

#include <optional>

#include "game/core/json/JsonText.h"

namespace kyv {

void ShopDailyRewardSaveData::Init() {
    if (!isInit) {
        dictClaimedRewardToday.clear();
        isInit = true;
    }
}

bool ShopDailyRewardSaveData::GetRewardState(const std::string& id) {
    // Inserts only when the id is absent: an unknown gift is recorded as true, while a stored
    // false stays false.
    return dictClaimedRewardToday.emplace(id, true).first->second;
}

void ShopDailyRewardSaveData::SetRewardState(const std::string& id, bool isClaimed) {
    dictClaimedRewardToday[id] = isClaimed;
}

void ShopDailyRewardSaveData::SetValue(const std::string& json) {
    // Unreadable text changes nothing in the current record.
    if (std::optional<ShopDailyRewardSaveData> read =
            json::FromJsonText<ShopDailyRewardSaveData>(json)) {
        isInit = read->isInit;
        dictClaimedRewardToday = std::move(read->dictClaimedRewardToday);
    }
}

nlohmann::ordered_json ShopDailyRewardSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
