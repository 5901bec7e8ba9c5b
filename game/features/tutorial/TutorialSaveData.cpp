/*
 * Moves the tutorial record to and from JSON text.
 */
#include "game/features/tutorial/TutorialSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

void TutorialSaveData::SetValue(const std::string& json) {
    // When no record comes back, the flags keep their values; copying them one by one leaves the
    // base class's state alone.
    if (std::optional<TutorialSaveData> read = json::FromJsonText<TutorialSaveData>(json)) {
        hasFinishedTutLevel1 = read->hasFinishedTutLevel1;
        hasFinishedTutLevel2 = read->hasFinishedTutLevel2;
        hasFinishedTutLevel3 = read->hasFinishedTutLevel3;
    }
}

nlohmann::ordered_json TutorialSaveData::FieldsToJson() const {
    return json::ToValue(*this);
}

}  // namespace kyv
