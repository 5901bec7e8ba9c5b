#include "game/board/bombs/BombModuleConfig.h"

#include <algorithm>

#include "game/core/config/ConfigReader.h"
#include "game/core/json/JsonText.h"

namespace kyv {

namespace {

// A list of records under `key`; an entry that does not fit is skipped with the error.
template <typename Row>
void ReadRows(const ConfigReader& reader, const char* key, std::vector<Row>& out) {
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

}  // namespace

int BombModuleConfig::GetBombMax(int themeStickerCount) const {
    if (themeBombMaxList.empty()) {
        return 0;
    }
    for (const ThemeBombMax& row : themeBombMaxList) {
        if (row.themeSticker < themeStickerCount) {
            return row.bombMax;
        }
    }
    return themeBombMaxList.front().bombMax;
}

BombConfig BombModuleConfig::GetBombConfig(int index) const {
    if (bombConfigList.empty()) {
        return {};
    }
    const int last = static_cast<int>(bombConfigList.size()) - 1;
    return bombConfigList[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void BombModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    ReadRows(reader, "themeBombMaxList", themeBombMaxList);
    ReadRows(reader, "bombConfigList", bombConfigList);
    // The defuser's fill divides by the merge count.
    for (BombConfig& row : bombConfigList) {
        row.mergeDefuse = std::max(1, row.mergeDefuse);
    }
}

}  // namespace kyv
