/*
 * Sets up the record for a first run and converts it from and to JSON; isInit is saved with it,
 * which lets Init tell a loaded record from a new one.
 */
#include "game/board/module/GameSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void GameSaveData::Init() {
    if (isInit) {
        return;
    }
    levelPlayCount = {1, 0};
    isInGameLastSession = false;
    isInit = true;
}

void GameSaveData::SetValue(const std::string& json) {
    // Parsing goes into a separate record, so a failure leaves every field here as it was.
    if (std::optional<GameSaveData> read = json::FromJsonText<GameSaveData>(json)) {
        isInit = read->isInit;
        levelPlayCount = read->levelPlayCount;
        isInGameLastSession = read->isInGameLastSession;
        lastPauseAppTicks = read->lastPauseAppTicks;
    }
}

nlohmann::ordered_json GameSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
