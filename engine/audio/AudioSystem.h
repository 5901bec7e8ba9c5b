#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class AudioSource;

// The scene's audio: the mixer, the backend the sources' voices go to, and the frame step
// that starts delayed plays, runs fades and ends clips whose length has played. It steps
// after LateUpdate with the frame's real (unscaled) time, since a sound device does not
// slow down with the time scale.
//
// A scene that never adds one gets it with its first audio source, on the SDL2_mixer
// backend (the device opens at the first sound). Tests add it first with a
// SilentAudioBackend.
class AudioSystem : public SceneSystem {
  public:
    explicit AudioSystem(Scene& scene);
    AudioSystem(Scene& scene, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    SystemPhase phase() const override { return SystemPhase::Audio; }

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    // The backend as its concrete type, or nullptr.
    template <typename T>
    T* backendAs() {
        return dynamic_cast<T*>(backend_.get());
    }

    // Sources awake in the scene, in the order they woke.
    const std::vector<AudioSource*>& sources() const { return sources_; }
    // Stops every source.
    void StopAll();

    void AfterLateUpdate() override;
    // Sound stops while the application is in the background: playing sources are paused
    // and resumed when it comes back.
    void OnApplicationPause(bool paused) override;
    // One step of `seconds` of real time (what AfterLateUpdate does with the frame's time).
    void Advance(float seconds);

  private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void RefreshGains();

    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioSource*> pausedByApplication_;
};

}  // namespace eng
