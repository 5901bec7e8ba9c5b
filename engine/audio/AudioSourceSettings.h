#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace eng {

// What a source is set up with, apart from its playback: the part a template source hands
// to its copies.
struct AudioSourceSettings {
    AudioClipPtr clip;
    bool loop = false;
    // 0..1.
    float volume = 1.0f;
    bool mute = false;
    AudioBus outputBus = AudioBus::Effects;
};

}  // namespace eng
