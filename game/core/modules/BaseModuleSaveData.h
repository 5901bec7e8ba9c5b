#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/modules/ModuleContracts.h"

namespace kyv {

// The base of the module save records that share its form: the record's JSON is its own
// fields (in declaration order) followed by the read-only Key.
class BaseModuleSaveData : public ISaveData {
  public:
    std::string GetValue() const override;

  protected:
    // The record's own fields, in declaration order.
    virtual nlohmann::ordered_json FieldsToJson() const;
};

}  // namespace kyv
