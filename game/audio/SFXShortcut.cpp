#include "game/audio/SFXShortcut.h"

#include "engine/scene/GameObject.h"
#include "game/audio/AudioModule.h"
#include "game/audio/SoundVibrationUtils.h"
#include "game/core/modules/ModuleProvider.h"

namespace kyv {

void SFXShortcut::Setup(const std::string& id, float cooldownSeconds) {
    audioID = id;
    cooldown = cooldownSeconds;
}

void SFXShortcut::PlayAudio() {
    if (AudioModule* audio = ModuleProvider::Get<AudioModule>()) {
        audio->PlayAudio(audioID, canReplayWhilePlaying, cooldown, 0, false);
    }
}

void SFXShortcut::StopAudio() {
    if (AudioModule* audio = ModuleProvider::Get<AudioModule>()) {
        audio->StopAudio(audioID, 0, 0, false);
    }
}

void SFXShortcut::RestartAudio() {
    if (AudioModule* audio = ModuleProvider::Get<AudioModule>()) {
        audio->AddJob({AudioAction::Restart, audioID, 0, 0, false});
    }
}

std::vector<std::string> SFXShortcut::GetAudioEvents() {
    return SoundVibrationUtils::GetAudioEvents();
}

void SFXButton::InitAwake() {
    SFXShortcut::InitAwake();
    if (!btn) {
        btn = eng::WeakRef<eng::Button>(GetComponent<eng::Button>());
    }
    if (eng::Button* button = btn.Get()) {
        listener_ = button->onClick().AddListener(
            {static_cast<SFXShortcut*>(this), &SFXShortcut::PlayAudio});
    }
}

void SFXButton::OnDestroy() {
    if (eng::Button* button = btn.Get(); button != nullptr && listener_ != 0) {
        button->onClick().RemoveListener(listener_);
    }
    SFXShortcut::OnDestroy();
}

void SFXToggle::InitAwake() {
    SFXShortcut::InitAwake();
    if (!toggle) {
        toggle = eng::WeakRef<eng::Toggle>(GetComponent<eng::Toggle>());
    }
    if (eng::Toggle* control = toggle.Get()) {
        listener_ = control->onValueChanged().AddListener({this, &SFXToggle::OnValueChanged});
    }
}

void SFXToggle::OnDestroy() {
    if (eng::Toggle* control = toggle.Get(); control != nullptr && listener_ != 0) {
        control->onValueChanged().RemoveListener(listener_);
    }
    SFXShortcut::OnDestroy();
}

void SFXToggle::OnValueChanged(bool /*value*/) {
    PlayAudio();
}

}  // namespace kyv
