#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSourceSettings.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSystem;

// Plays clips from a scene object into one of the mixer's groups.
//
// Playback follows the clip's length in real (unscaled) frame time, as a sound device
// does: a non-looping clip ends by itself once its length has played, a looping one wraps.
// Play and PlayDelayed always start the clip from its beginning; Pause/UnPause hold and
// continue it. isPlaying is true from Play (or PlayDelayed, through the delay) until the
// clip ends or Stop, and false while paused. One-shots are extra voices of this source that
// overlap its clip; Stop and Pause reach them too. Disabling the source or deactivating its
// object stops it.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return settings_.clip; }
    // A different clip stops what this source plays (one-shots go on).
    void SetClip(AudioClipPtr clip);
    bool loop() const { return settings_.loop; }
    // Takes effect at the end of the current pass through the clip.
    void SetLoop(bool loop);
    float volume() const { return settings_.volume; }
    // Clamped to 0..1; cancels a running fade.
    void SetVolume(float volume);
    bool mute() const { return settings_.mute; }
    // A muted source goes on playing, silently.
    void SetMute(bool mute);
    AudioBus outputBus() const { return settings_.outputBus; }
    void SetOutputBus(AudioBus bus);

    const AudioSourceSettings& settings() const { return settings_; }
    // Takes every setting; like the setters one by one.
    void ApplySettings(const AudioSourceSettings& settings);
    // Copies a template source's settings (not its playback).
    void CloneFrom(const AudioSource& source) { ApplySettings(source.settings()); }

    void Play();
    // Starts the clip after `seconds` of real time (at once for 0 or less).
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever this source plays, at volume × `volumeScale`.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // Moves the volume linearly to `target` over `seconds` of real time; stops the source at
    // the end when `stopWhenDone`. A fade of 0 s sets the volume at once.
    void FadeVolume(float target, float seconds, bool stopWhenDone = false);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Waiting out a PlayDelayed.
    bool isDelayed() const { return state_ == State::Delayed; }
    bool isFading() const { return fade_.active; }
    // Seconds into the clip (within the current pass of a loop).
    float time() const { return static_cast<float>(position_); }
    // The volume as it reaches the device: volume, mute and the mixer's groups.
    float effectiveGain() const { return EffectiveGain(1.0f); }

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;

    enum class State { Stopped, Delayed, Playing };
    struct OneShot {
        VoiceId voice = 0;
        AudioClipPtr clip;
        float scale = 1.0f;
        double position = 0.0;
        bool fresh = true;
        bool paused = false;
    };
    struct Fade {
        bool active = false;
        float from = 0.0f;
        float to = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool stopWhenDone = false;
        bool fresh = false;
    };

    // Called by the audio system once a frame with the frame's real time.
    void Advance(float seconds);
    // Re-sends the gain of every voice (after a volume or mixer change).
    void RefreshGains();
    float EffectiveGain(float scale) const;
    bool CanPlay(const char* what) const;
    void StartMainVoice();
    void StopMainVoice();
    void AdvanceFade(float seconds);
    void SetVolumeKeepingFade(float volume);
    AudioBackend* Backend() const;

    AudioSourceSettings settings_;
    AudioSystem* system_ = nullptr;
    State state_ = State::Stopped;
    bool paused_ = false;
    // Nothing to add for the frame in which playback (or the delay) began.
    bool fresh_ = false;
    double position_ = 0.0;
    float delayLeft_ = 0.0f;
    VoiceId voice_ = 0;
    bool voiceLoops_ = false;
    std::vector<OneShot> oneShots_;
    Fade fade_;
};

}  // namespace eng
