/*
 * Builds the list of play button looks from JSON and finds one by difficulty. Read checks each
 * value's type itself, so a bad entry costs only that entry or field and not the whole list.
 */
#include "game/board/module/LevelDifficultyConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

// With duplicates the earlier entry wins. The pointer refers into listDatas, so it must not be
// kept across another Read.
const LevelDifficultyData* LevelDifficultyConfig::GetData(LevelDifficulties difficulty) const {
    for (const LevelDifficultyData& data : listDatas) {
        if (data.difficulty == difficulty) {
            return &data;
        }
    }
    return nullptr;
}

void LevelDifficultyConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    const nlohmann::json* list = reader.Find("listDatas");
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        reader.LogWrongKind("listDatas");
        return;
    }
    // Cleared only once a proper array is found; a missing key or a wrong type keeps the former
    // list.
    listDatas.clear();
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            reader.LogWrongKind("listDatas");
            continue;
        }
        LevelDifficultyData data;
        if (auto it = entry.find("difficulty"); it != entry.end() && it->is_number_integer()) {
            const auto value = it->get<long long>();
            // The range check comes before the cast so that no value outside the enum is stored.
            // An invalid number leaves the entry as Normal, and the entry is still added.
            if (value >= 0 && value <= static_cast<long long>(LevelDifficulties::SuperHard)) {
                data.difficulty = static_cast<LevelDifficulties>(value);
            }
        }
        if (auto it = entry.find("spriteBtnPlay"); it != entry.end() && it->is_string()) {
            data.spriteBtnPlay = it->get<std::string>();
        }
        if (auto it = entry.find("matTxtBtnPlay"); it != entry.end() && it->is_string()) {
            data.matTxtBtnPlay = it->get<std::string>();
        }
        listDatas.push_back(std::move(data));
    }
}

}  // namespace kyv
