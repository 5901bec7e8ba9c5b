#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace eng {

// One sound the backend plays: a clip started once (or looping) at a gain. 0 is no voice.
using VoiceId = std::uint64_t;

struct VoiceRequest {
    AudioClipPtr clip;
    bool loop = false;
    // Linear gain after the source's volume, mute and the mixer (0..1).
    float gain = 1.0f;
    // Carried for inspection; the gain already holds the bus's share.
    AudioBus bus = AudioBus::Effects;
    // The scene object that plays it, for inspection and diagnostics.
    std::string sourceName;
};

// Where voices sound. The audio system decides when voices start and end (it follows the
// clip's length itself), so a backend only has to start, re-gain, pause, resume and stop
// them. Calls with an unknown or ended voice do nothing.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // Whether voices are heard (a backend that only records them reads no samples).
    virtual bool audible() const { return true; }
    virtual VoiceId StartVoice(const VoiceRequest& request) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    virtual void PauseVoice(VoiceId voice) = 0;
    virtual void ResumeVoice(VoiceId voice) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
};

}  // namespace eng
