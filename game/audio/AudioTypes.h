#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

namespace kyv {

enum class AudioType { Music = 0, Sound = 1 };
enum class AudioAction { Start = 0, Pause = 1, Stop = 2, Restart = 3, StartLoop = 4 };

// One sound of the game: its id, the template it is played through, the source that plays
// it (made at its first job when the configuration names none) and its clip.
struct AudioTrack {
    std::string id;
    AudioType type = AudioType::Sound;
    eng::WeakRef<eng::AudioSource> source;
    eng::AudioClipPtr clip;
    // Seconds of scaled time since start before which a cooldown-limited start is refused.
    float readyTime = 0.0f;

    bool IsSourceNull() const { return source.Get() == nullptr; }
    static std::vector<std::string> GetAudioEvents();
};

// One request to a track's source; copied into the routine that runs it. Times in seconds.
struct AudioJob {
    AudioAction Action = AudioAction::Start;
    std::string id;
    float Cooldown = 0.0f;
    float Delay = 0.0f;
    bool Fade = false;
};

// A music clip and the volume to play it at.
struct BackgroundMusic {
    eng::AudioClipPtr clip;
    float Volume = 1.0f;
};

}  // namespace kyv
