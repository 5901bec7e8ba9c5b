/*
 * Keeps the preset object from the asset and later applies it member by member through
 * GameFields::Set, whose result is ignored so one bad preset does not stop the rest.
 */
#include "game/core/config/GamePresetConfig.h"

#include "game/core/config/ConfigReader.h"
#include "game/core/config/GameFields.h"

namespace kyv {

void GamePresetConfig::Read(const ConfigReader& reader) {
    if (const nlohmann::json* presets = reader.Find("presets")) {
        if (presets->is_object()) {
            // Copied because the reader only refers to its JSON.
            presets_ = *presets;
        } else {
            reader.LogWrongKind("presets");
        }
    }
}

void GamePresetConfig::PresetAllAbTest(Game& game) const {
    for (auto it = presets_.begin(); it != presets_.end(); ++it) {
        GameFields::Set(game, it.key(), it.value());
    }
}

}  // namespace kyv
