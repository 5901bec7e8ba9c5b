/*
 * Passes a scene object's sound requests to the audio module, which is looked up on every call;
 * when the lookup gives null, the request is dropped.
 */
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
        // Queued as a job with zero cooldown and delay and no fade, so the cooldown field limits
        // PlayAudio but not a restart.
        audio->AddJob({AudioAction::Restart, audioID, 0, 0, false});
    }
}

std::vector<std::string> SFXShortcut::GetAudioEvents() {
    return SoundVibrationUtils::GetAudioEvents();
}

}  // namespace kyv
