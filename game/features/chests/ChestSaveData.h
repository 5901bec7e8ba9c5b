#pragma once

#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// A chest track's record: the progress since the last claim and the index of the last
// claimed row (0 before the first).
class ChestSaveData : public BaseModuleSaveData {
  public:
    bool isInit = false;
    int currentProgress = 0;
    int lastClaimedIndex = 0;

    // The tracks' own records name their key.
    std::string Key() const override { return ""; }
    void Init() override {}
    void SetValue(const std::string& json);
    int GetNextClaimedIndex() const { return lastClaimedIndex + 1; }

    MJ_JSON_FIELDS(isInit, currentProgress, lastClaimedIndex)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

class LevelChestSaveData : public ChestSaveData {
  public:
    static constexpr const char* kKey = "_KYV.LevelChestModule";
    std::string Key() const override { return kKey; }
};

class StarChestSaveData : public ChestSaveData {
  public:
    static constexpr const char* kKey = "_KYV.StarChestModule";
    std::string Key() const override { return kKey; }
};

}  // namespace kyv
