/*
 * Loads the haptic presets from JSON, one array element at a time. Read hands each element to
 * ReadPreset with a default-built preset and keeps it only if every known field present has the
 * right kind, so a bad entry is logged and dropped while its neighbours still load. Absent keys
 * keep the struct's defaults, but an entry without a non-empty id is refused.
 */
#include "game/audio/VibrationModuleConfig.h"

#include <nlohmann/json.hpp>

#include "game/audio/SoundVibrationUtils.h"
#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

bool ReadPreset(const nlohmann::json& value, VibrationPreset& out) {
    if (!value.is_object()) {
        return false;
    }
    for (auto [name, field] :
         {std::pair{"vibrationID", &out.vibrationID}, std::pair{"hapticClip", &out.hapticClip}}) {
        if (auto member = value.find(name); member != value.end()) {
            if (!member->is_string()) {
                return false;
            }
            *field = member->get<std::string>();
        }
    }
    for (auto [name, field] : {std::pair{"isPlayPresetType", &out.isPlayPresetType},
                               std::pair{"isPlayHapticClip", &out.isPlayHapticClip}}) {
        if (auto member = value.find(name); member != value.end()) {
            if (!member->is_boolean()) {
                return false;
            }
            *field = member->get<bool>();
        }
    }
    // An unknown name rejects the whole entry rather than falling back to LightImpact.
    if (auto member = value.find("presetType"); member != value.end()) {
        if (!member->is_string()) {
            return false;
        }
        std::optional<eng::HapticPreset> preset =
            eng::HapticPresetFromName(member->get<std::string>());
        if (!preset) {
            return false;
        }
        out.presetType = *preset;
    }
    return !out.vibrationID.empty();
}

}  // namespace

std::vector<std::string> VibrationPreset::GetHapticEvents() {
    return SoundVibrationUtils::GetVibrationEvents();
}

void VibrationModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    const nlohmann::json* list = reader.Find("vibrationPresets");
    // A missing or non-array value leaves the present list untouched; an empty array empties it.
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        reader.LogWrongKind("vibrationPresets");
        return;
    }
    vibrationPresets.clear();
    for (const nlohmann::json& element : *list) {
        // Built anew for each element, since ReadPreset may fill some fields before it fails.
        VibrationPreset preset;
        if (ReadPreset(element, preset)) {
            vibrationPresets.push_back(std::move(preset));
        } else {
            reader.LogWrongKind("vibrationPresets");
        }
    }
}

}  // namespace kyv
