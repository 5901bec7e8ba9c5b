#include "game/core/modules/BaseModuleSaveData.h"

namespace kyv {

nlohmann::ordered_json BaseModuleSaveData::FieldsToJson() const {
    return nlohmann::ordered_json::object();
}

std::string BaseModuleSaveData::GetValue() const {
    nlohmann::ordered_json json = FieldsToJson();
    if (!json.is_object()) {
        json = nlohmann::ordered_json::object();
    }
    json["Key"] = Key();
    return json.dump();
}

}  // namespace kyv
