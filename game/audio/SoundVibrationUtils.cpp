/*
 * Copies the constant audio and vibration id tables into new vectors, so callers may change their
 * list without affecting the tables.
 */
#include "game/audio/SoundVibrationUtils.h"

#include <iterator>

#include "game/core/events/shared/AudioIds.h"

namespace kyv {

std::vector<std::string> SoundVibrationUtils::GetAudioEvents() {
    return {std::begin(AudioIds::kAll), std::end(AudioIds::kAll)};
}

std::vector<std::string> SoundVibrationUtils::GetVibrationEvents() {
    return {std::begin(VibrationIds::kAll), std::end(VibrationIds::kAll)};
}

}  // namespace kyv
