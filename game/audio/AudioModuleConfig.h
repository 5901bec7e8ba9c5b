#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSourceSettings.h"
#include "game/audio/AudioTypes.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// One authored track: its sound id, its kind (which template plays it), the name of the
// clip the game makes for it, and optionally a source shared with other tracks.
struct AudioTrackConfig {
    std::string id;
    AudioType type = AudioType::Sound;
    std::string clip;
    // Tracks that name the same shared source play through one source object.
    std::string source;
};

// The audio module's configuration. The mixer is the scene's audio mixer, whose exposed
// "Music" and "Sound" parameters are the two volume groups. Templates are written as
// {"outputBus": "Music" | "Effects" | "Master", "volume": 0..1, "loop": bool, "mute": bool};
// tracks as {"id", "type": "Music" | "Sound", "clip", "source"}.
class AudioModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(AudioModuleConfig, "_KYV.AudioModuleConfig")

    AudioModuleConfig();

    eng::AudioSourceSettings audioSourceSound;
    eng::AudioSourceSettings audioSourceMusic;
    std::vector<AudioTrackConfig> tracks;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
