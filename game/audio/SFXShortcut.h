#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
// Toggle.h uses Graphic without including it.
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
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

// Plays its sound on every click of its button (the button on its own object when none is
// set).
class SFXButton : public SFXShortcut {
  public:
    eng::WeakRef<eng::Button> btn;

  protected:
    void InitAwake() override;
    void OnDestroy() override;

  private:
    eng::UIEvent<>::ListenerId listener_ = 0;
};

// Plays its sound on every change of its toggle, whatever the new value.
class SFXToggle : public SFXShortcut {
  public:
    eng::WeakRef<eng::Toggle> toggle;

  protected:
    void InitAwake() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(bool value);
    eng::UIEvent<bool>::ListenerId listener_ = 0;
};

}  // namespace kyv
