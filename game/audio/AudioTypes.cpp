/*
 * Forwards the track's event id list to the shared helper.
 */
#include "game/audio/AudioTypes.h"

#include "game/audio/SoundVibrationUtils.h"

namespace kyv {

std::vector<std::string> AudioTrack::GetAudioEvents() {
    return SoundVibrationUtils::GetAudioEvents();
}

}  // namespace kyv
