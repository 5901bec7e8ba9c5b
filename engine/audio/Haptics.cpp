/*
 * Translates haptic presets to names and back by searching one shared table, and resets the
 * desktop recorder.
 */
#include "engine/audio/Haptics.h"

#include <array>
#include <utility>

#include "engine/audio/DesktopHaptics.h"

namespace eng {
namespace {

// A new preset needs a row here and a larger array size. Without a row, HapticPresetName falls
// back to "Selection" for it and its own name is not recognised.
constexpr std::array<std::pair<HapticPreset, std::string_view>, 9> kNames{{
    {HapticPreset::Selection, "Selection"},
    {HapticPreset::Success, "Success"},
    {HapticPreset::Warning, "Warning"},
    {HapticPreset::Failure, "Failure"},
    {HapticPreset::LightImpact, "LightImpact"},
    {HapticPreset::MediumImpact, "MediumImpact"},
    {HapticPreset::HeavyImpact, "HeavyImpact"},
    {HapticPreset::RigidImpact, "RigidImpact"},
    {HapticPreset::SoftImpact, "SoftImpact"},
}};

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    for (const auto& [value, name] : kNames) {
        if (value == preset) {
            return name;
        }
    }
    // Reached for a value that has no row.
    return "Selection";
}

std::optional<HapticPreset> HapticPresetFromName(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        // The match is exact and case-sensitive: "lightimpact" gives nullopt.
        if (known == name) {
            return value;
        }
    }
    return std::nullopt;
}

// With the focus list emptied, focused() reports true again.
void DesktopHaptics::Clear() {
    initializeCount_ = 0;
    played_.clear();
    stopCount_ = 0;
    focusChanges_.clear();
}

}  // namespace eng
