#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "game/core/config/ConfigReader.h"
#include "game/core/json/JsonText.h"

namespace kyv {

// Reads a list of plain records (types with MJ_JSON_FIELDS) under `key` into `out`. An
// absent or null member keeps `out`; a member that is not a list logs the wrong kind and
// keeps `out`; an entry that does not fit is skipped with the same error.
template <typename Row>
void ReadRecordList(const ConfigReader& reader, const char* key, std::vector<Row>& out) {
    const nlohmann::json* list = reader.Find(key);
    if (list == nullptr || list->is_null()) {
        return;
    }
    if (!list->is_array()) {
        reader.LogWrongKind(key);
        return;
    }
    out.clear();
    for (const nlohmann::json& entry : *list) {
        json::ReadOutcome<Row> row = json::TryFromValue<Row>(json::Json::parse(entry.dump()));
        if (row.value) {
            out.push_back(*row.value);
        } else {
            reader.LogWrongKind(key);
        }
    }
}

}  // namespace kyv
