/*
 * Writes a record as its own fields plus "Key".
 */
#include "game/core/modules/BaseModuleSaveData.h"

#include "game/core/json/JsonText.h"

namespace kyv {

json::Json ModuleRecordJson(const BaseModuleSaveData& record) {
    json::Json json = record.FieldsToJson();
    // Any other kind of value is dropped, so that the key can be set by name and is still written.
    if (!json.is_object()) {
        json = json::Json::object();
    }
    json["Key"] = record.Key();
    return json;
}

nlohmann::ordered_json BaseModuleSaveData::FieldsToJson() const {
    return nlohmann::ordered_json::object();
}

std::string BaseModuleSaveData::GetValue() const {
    return json::Dump(ModuleRecordJson(*this));
}

}  // namespace kyv
