/*
 * Keeps the list of registered sources and drives them once a frame: AfterLateUpdate hands the
 * unscaled frame time to Advance, which steps the sources in registration order. Mixer changes
 * come back through a listener and make each source send its gains again. The list holds raw
 * pointers, so a source must unregister before it is destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace eng {

AudioSystem::AudioSystem(Scene& scene) : AudioSystem(scene, std::make_unique<SdlAudioBackend>()) {}

AudioSystem::AudioSystem(Scene& scene, std::unique_ptr<AudioBackend> backend)
    : SceneSystem(scene), backend_(std::move(backend)) {
    // A null backend becomes the silent one, so backend() can dereference the pointer without a
    // check.
    if (!backend_) {
        backend_ = std::make_unique<SilentAudioBackend>();
    }
    mixer_.SetChangeListener([this] { RefreshGains(); });
}

AudioSystem::~AudioSystem() {
    // Sources still registered here outlive the system only when the scene is torn down
    // out of order; let them forget it.
    for (AudioSource* source : sources_) {
        source->system_ = nullptr;
    }
}

void AudioSystem::Register(AudioSource& source) {
    // Registering twice must not add a second entry, or the source would be advanced twice per
    // frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
    // The resume list holds raw pointers too; a source destroyed while the application is paused
    // would otherwise be resumed through a dangling pointer.
    pausedByApplication_.erase(
        std::remove(pausedByApplication_.begin(), pausedByApplication_.end(), &source),
        pausedByApplication_.end());
}

void AudioSystem::OnApplicationPause(bool paused) {
    if (paused) {
        for (AudioSource* source : sources_) {
            // Sources that were already paused are not recorded, so coming back leaves them
            // paused.
            if (source->isPlaying() && !source->isPaused()) {
                source->Pause();
                pausedByApplication_.push_back(source);
            }
        }
        return;
    }
    std::vector<AudioSource*> resumed;
    // Swapping empties the member before any source resumes, so the loop walks a list that no
    // other method can change.
    resumed.swap(pausedByApplication_);
    for (AudioSource* source : resumed) {
        if (source->isPaused()) {
            source->UnPause();
        }
    }
}

void AudioSystem::RefreshGains() {
    for (AudioSource* source : sources_) {
        source->RefreshGains();
    }
}

void AudioSystem::StopAll() {
    // Iterates over a copy, so the loop stays valid even if the registered list changes during a
    // Stop.
    for (AudioSource* source : std::vector<AudioSource*>(sources_)) {
        source->Stop();
    }
}

void AudioSystem::AfterLateUpdate() {
    Advance(Time::unscaledDeltaTime());
}

void AudioSystem::Advance(float seconds) {
    seconds = std::max(0.0f, seconds);
    // Stepping a source runs no game code, so the list cannot change under the loop.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        sources_[i]->Advance(seconds);
    }
}

}  // namespace eng
