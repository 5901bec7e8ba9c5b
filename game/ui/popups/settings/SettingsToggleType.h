/*
 * Names the settings a toggle can control, with fixed numeric values.
 */
#pragma once

#include <cstdint>

namespace kyv {

enum class SettingsToggleType : std::int32_t { Music = 0, Sound = 1, Vibration = 2, Hint = 3 };

}  // namespace kyv
