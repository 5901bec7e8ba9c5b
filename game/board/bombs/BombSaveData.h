#pragma once

#include <string>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

// The bomb module's record: only whether it was ever set up. The bombs on the board are
// saved with the board.
class BombSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.BombModule";

    bool isInit = false;

    std::string Key() const override { return kKey; }
    void Init() override { isInit = true; }
    void SetValue(const std::string& json);

    MJ_JSON_FIELDS(isInit)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
