/*
 * Holds three completion flags, saved under one fixed key and listed once for JSON.
 */
#pragma once

#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The tutorial's record: which level tutorials the player has finished.
class TutorialSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.TutorialModule";

    bool hasFinishedTutLevel1 = false;
    bool hasFinishedTutLevel2 = false;
    bool hasFinishedTutLevel3 = false;

    std::string Key() const override { return kKey; }
    // Nothing to set up: the initializers already start each flag as false.
    void Init() override {}
    void SetValue(const std::string& json);

    // A new flag needs a place here and in SetValue to be restored.
    MJ_JSON_FIELDS(hasFinishedTutLevel1, hasFinishedTutLevel2, hasFinishedTutLevel3)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
