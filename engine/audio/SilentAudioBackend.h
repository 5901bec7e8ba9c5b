#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// A backend that sounds nothing and keeps a record of every voice, so tests can see what
// plays, what is paused or stopped, at what gain and on which bus.
class SilentAudioBackend : public AudioBackend {
  public:
    enum class VoiceState { Playing, Paused, Stopped };

    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        std::string clipName;
        std::string sourceName;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        float gain = 0.0f;
        VoiceState state = VoiceState::Playing;
    };

    std::string_view name() const override { return "silent"; }
    bool audible() const override { return false; }
    VoiceId StartVoice(const VoiceRequest& request) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;

    // Every voice ever started, in start order.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;
    // Voices in a state (Playing: sounding now).
    std::vector<const Voice*> InState(VoiceState state) const;
    std::vector<const Voice*> Playing() const { return InState(VoiceState::Playing); }
    // The newest voice of this clip, or nullptr.
    const Voice* LatestOf(const std::string& clipName) const;
    // How many voices of this clip were started.
    int StartCount(const std::string& clipName) const;
    // Start, pause, resume and stop calls as "play <clip>", "pause <clip>", "resume <clip>",
    // "stop <clip>" lines, in call order.
    const std::vector<std::string>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

  private:
    Voice* FindMutable(VoiceId voice);

    std::vector<Voice> voices_;
    std::vector<std::string> history_;
    VoiceId nextId_ = 1;
};

}  // namespace eng
