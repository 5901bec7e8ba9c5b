#pragma once

#include <string>

#include "game/audio/ShortcutTriggers.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

// Plays a configured sound from a scene object; its operations may be bound to UI events.
class SFXShortcut : public BaseMono {
  public:
    std::string audioID;
    float cooldown = 0.0f;
    bool canReplayWhilePlaying = true;

    void Setup(const std::string& id, float cooldownSeconds);
    void PlayAudio();
    void StopAudio();
    void RestartAudio();
    static std::vector<std::string> GetAudioEvents();
};

// Plays its sound on every click of its button, or on every change of its toggle.
using SFXButton = ShortcutButton<SFXShortcut, &SFXShortcut::PlayAudio>;
using SFXToggle = ShortcutToggle<SFXShortcut, &SFXShortcut::PlayAudio>;

}  // namespace kyv
