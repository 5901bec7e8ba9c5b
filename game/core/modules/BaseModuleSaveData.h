#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/json/Json.h"
#include "game/core/modules/ModuleContracts.h"

namespace kyv {

class BaseModuleSaveData;

// The one writer of a module record's JSON: the record's own fields (in declaration
// order) followed by its read-only "Key". GetValue and the JSON service both write through
// it, so a record saved by the save cycle, through SetObject or as an auto-save object is
// stored as the same text, for example {"lastDayTick":0,"Key":"_KYV.TimeModule"}.
json::Json ModuleRecordJson(const BaseModuleSaveData& record);

// The base of the module save records that share that form.
class BaseModuleSaveData : public ISaveData {
  public:
    // The record's compact JSON text, as the JSON service writes it.
    std::string GetValue() const final;

  protected:
    // The record's own fields, in declaration order.
    virtual nlohmann::ordered_json FieldsToJson() const;

  private:
    friend json::Json ModuleRecordJson(const BaseModuleSaveData& record);
};

}  // namespace kyv
