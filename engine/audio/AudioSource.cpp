/*
 * Plays a main clip and overlapping one-shots for a scene object through the audio backend. The
 * source keeps its own clock: Advance moves the delay, the positions and the fade on by the given
 * seconds and stops voices whose clip has run out. Gains are derived in EffectiveGain, and changes
 * of volume, mute or bus push them again to the live voices. Awake has to come first, because it
 * binds the source to the audio system, without which playing is refused.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Frame times add up in floats; a clip or delay this close to its end counts as done.
constexpr double kTimeEpsilon = 1e-5;

float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioSource::~AudioSource() {
    // OnDestroy clears system_, so this only unregisters a source that was bound but never went
    // through it.
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

void AudioSource::Awake() {
    system_ = &scene().GetOrAddSystem<AudioSystem>();
    system_->Register(*this);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Has to come before system_ is cleared, as Stop reaches the backend through it.
    Stop();
    if (system_ != nullptr) {
        system_->Unregister(*this);
        system_ = nullptr;
    }
}

AudioBackend* AudioSource::Backend() const {
    return system_ != nullptr ? &system_->backend() : nullptr;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves playback undisturbed; another clip ends the main voice,
    // while one-shots go on.
    if (clip == settings_.clip) {
        return;
    }
    settings_.clip = std::move(clip);
    if (state_ != State::Stopped) {
        StopMainVoice();
    }
}

void AudioSource::SetLoop(bool loop) {
    // The running voice is left alone; Advance acts on the new setting when the clip reaches its
    // end.
    settings_.loop = loop;
}

void AudioSource::SetVolume(float volume) {
    // An explicit volume cancels a running fade, which would otherwise overwrite it on the next
    // Advance.
    fade_.active = false;
    SetVolumeKeepingFade(volume);
}

void AudioSource::SetVolumeKeepingFade(float volume) {
    settings_.volume = ClampVolume(volume);
    RefreshGains();
}

void AudioSource::SetMute(bool mute) {
    settings_.mute = mute;
    RefreshGains();
}

void AudioSource::SetOutputBus(AudioBus bus) {
    settings_.outputBus = bus;
    RefreshGains();
}

void AudioSource::ApplySettings(const AudioSourceSettings& settings) {
    SetClip(settings.clip);
    SetLoop(settings.loop);
    SetVolume(settings.volume);
    SetMute(settings.mute);
    SetOutputBus(settings.outputBus);
}

bool AudioSource::CanPlay(const char* what) const {
    if (system_ == nullptr || IsDestroyed() || !isActiveAndEnabled()) {
        Log::WarningF("Audio source '{}' is disabled and cannot {}", gameObject().name(), what);
        return false;
    }
    return true;
}

float AudioSource::EffectiveGain(float scale) const {
    // Mute only silences. Positions keep advancing, so a sound unmuted later is heard from where
    // it has got to by then.
    if (settings_.mute) {
        return 0.0f;
    }
    float busGain = system_ != nullptr ? system_->mixer().OutputGain(settings_.outputBus) : 1.0f;
    // A scale above 1 can make up for a low volume, but the product stops at full gain: volume
    // 0.5, scale 3 and bus gain 0.5 give 0.75, while volume 1, scale 3 and bus gain 1 give 1.
    return std::clamp(settings_.volume * std::max(0.0f, scale) * busGain, 0.0f, 1.0f);
}

void AudioSource::RefreshGains() {
    AudioBackend* backend = Backend();
    if (backend == nullptr) {
        return;
    }
    if (voice_ != 0) {
        backend->SetVoiceGain(voice_, EffectiveGain(1.0f));
    }
    for (const OneShot& shot : oneShots_) {
        backend->SetVoiceGain(shot.voice, EffectiveGain(shot.scale));
    }
}

// Callers make sure that a backend and a clip exist. For a delayed start the clip is still the one
// PlayDelayed checked, since SetClip stops the source when the clip changes.
void AudioSource::StartMainVoice() {
    VoiceRequest request;
    request.clip = settings_.clip;
    request.loop = settings_.loop;
    request.gain = EffectiveGain(1.0f);
    request.bus = settings_.outputBus;
    request.sourceName = gameObject().name();
    state_ = State::Playing;
    position_ = 0.0;
    // Records how the voice was started, as settings_.loop may change while it plays; Advance
    // compares the two at the clip's end.
    voiceLoops_ = settings_.loop;
    voice_ = Backend()->StartVoice(request);
}

void AudioSource::StopMainVoice() {
    if (voice_ != 0) {
        if (AudioBackend* backend = Backend()) {
            backend->StopVoice(voice_);
        }
        voice_ = 0;
    }
    // Reset even without a voice, because a delayed start has a state and a countdown but no voice
    // yet.
    state_ = State::Stopped;
    paused_ = false;
    fresh_ = false;
    position_ = 0.0;
    delayLeft_ = 0.0f;
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("play")) {
        return;
    }
    StopMainVoice();
    // The main voice's pause was just cleared by StopMainVoice, so what this resumes is the paused
    // one-shots.
    UnPause();
    if (!settings_.clip) {
        Log::WarningF("Audio source '{}' has no clip to play", gameObject().name());
        return;
    }
    if (seconds > 0.0f) {
        state_ = State::Delayed;
        delayLeft_ = seconds;
    } else {
        StartMainVoice();
    }
    // Set last, since StopMainVoice clears it. The next unpaused Advance then charges no time to a
    // sound or delay that has only just begun.
    fresh_ = true;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("play a one-shot")) {
        return;
    }
    if (!clip) {
        Log::WarningF("Audio source '{}' was asked for a one-shot without a clip",
                      gameObject().name());
        return;
    }
    OneShot shot;
    // Copied because the request takes over the pointer below, while Advance needs the shot's own
    // clip for its length.
    shot.clip = clip;
    shot.scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    VoiceRequest request;
    request.clip = std::move(clip);
    request.gain = EffectiveGain(shot.scale);
    request.bus = settings_.outputBus;
    request.sourceName = gameObject().name();
    shot.voice = Backend()->StartVoice(request);
    oneShots_.push_back(std::move(shot));
}

// The main voice and every one-shot carry their own pause flag, so a one-shot started after this
// call sounds while the earlier ones stay paused.
void AudioSource::Pause() {
    AudioBackend* backend = Backend();
    if (state_ != State::Stopped && !paused_) {
        paused_ = true;
        if (voice_ != 0 && backend != nullptr) {
            backend->PauseVoice(voice_);
        }
    }
    for (OneShot& shot : oneShots_) {
        if (!shot.paused && backend != nullptr) {
            backend->PauseVoice(shot.voice);
        }
        shot.paused = true;
    }
}

void AudioSource::UnPause() {
    AudioBackend* backend = Backend();
    if (paused_) {
        paused_ = false;
        if (voice_ != 0 && backend != nullptr) {
            backend->ResumeVoice(voice_);
        }
    }
    for (OneShot& shot : oneShots_) {
        if (shot.paused && backend != nullptr) {
            backend->ResumeVoice(shot.voice);
        }
        shot.paused = false;
    }
}

void AudioSource::Stop() {
    StopMainVoice();
    if (AudioBackend* backend = Backend()) {
        for (const OneShot& shot : oneShots_) {
            backend->StopVoice(shot.voice);
        }
    }
    oneShots_.clear();
    // The volume stays where the fade had brought it.
    fade_.active = false;
}

void AudioSource::FadeVolume(float target, float seconds, bool stopWhenDone) {
    target = ClampVolume(target);
    // The negated test also catches NaN, so a fade that is set up has a duration above 0 for
    // AdvanceFade to divide by.
    if (!(seconds > 0.0f)) {
        SetVolume(target);
        if (stopWhenDone) {
            Stop();
        }
        return;
    }
    // Starts from the current volume, so replacing a running fade causes no jump.
    fade_ = Fade{true, settings_.volume, target, seconds, 0.0f, stopWhenDone, true};
}

bool AudioSource::isPlaying() const {
    // A delayed start counts as playing before it is heard. With the main voice paused or stopped,
    // a single unpaused one-shot is enough.
    if (state_ != State::Stopped && !paused_) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return !shot.paused; });
}

void AudioSource::Advance(float seconds) {
    AudioBackend* backend = Backend();
    if (backend == nullptr) {
        return;
    }
    if (state_ == State::Delayed && !paused_) {
        if (fresh_) {
            fresh_ = false;
        } else {
            delayLeft_ -= seconds;
            if (delayLeft_ <= kTimeEpsilon) {
                delayLeft_ = 0.0f;
                // The fresh flag is already down here, so the next Advance counts its seconds in
                // full for the new voice.
                StartMainVoice();
            }
        }
    } else if (state_ == State::Playing && !paused_) {
        if (fresh_) {
            fresh_ = false;
        } else {
            position_ += seconds;
            double length = settings_.clip ? settings_.clip->length() : 0.0;
            // Also keeps fmod below from getting a length of 0.
            if (length <= 0.0) {
                StopMainVoice();
            } else if (position_ + kTimeEpsilon >= length) {
                if (settings_.loop) {
                    // Carries the overshoot into the next pass: with a length of 2 s, 2.03 becomes
                    // 0.03. A position accepted just short of the end, such as 1.999995, would
                    // come out slightly negative and is raised to 0.
                    position_ =
                        std::max(0.0, std::fmod(position_ + kTimeEpsilon, length) - kTimeEpsilon);
                    if (!voiceLoops_) {
                        // Looping was switched on during a single pass: go on as a loop.
                        backend->StopVoice(voice_);
                        // StartMainVoice sets the position to 0, so the wrapped one is kept across
                        // it. It also sets voiceLoops_, so this restart happens once.
                        double keep = position_;
                        StartMainVoice();
                        position_ = keep;
                    }
                } else {
                    // This also ends a voice started as a loop when looping was switched off
                    // meanwhile, at the end of its current pass.
                    StopMainVoice();
                }
            }
        }
    }

    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        OneShot& shot = *it;
        if (shot.paused) {
            ++it;
            continue;
        }
        if (shot.fresh) {
            shot.fresh = false;
            ++it;
            continue;
        }
        shot.position += seconds;
        if (shot.position + kTimeEpsilon >= shot.clip->length()) {
            backend->StopVoice(shot.voice);
            // erase returns the following shot, so the iterator is not moved on here as well.
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }

    // Comes after the loop because a fade may end in Stop, which clears oneShots_. It runs on even
    // while the sounds are paused.
    AdvanceFade(seconds);
}

void AudioSource::AdvanceFade(float seconds) {
    if (!fade_.active) {
        return;
    }
    if (fade_.fresh) {
        fade_.fresh = false;
        return;
    }
    fade_.elapsed += seconds;
    float t = std::min(1.0f, fade_.elapsed / fade_.duration);
    // SetVolume would cancel the fade at its first step. Fading from 1 to 0.2 over 2 s, 0.5 s in
    // gives t = 0.25 and a volume of 0.8.
    SetVolumeKeepingFade(fade_.from + (fade_.to - fade_.from) * t);
    if (fade_.elapsed + kTimeEpsilon >= fade_.duration) {
        fade_.active = false;
        if (fade_.stopWhenDone) {
            Stop();
        }
    }
}

}  // namespace eng
