/*
 * Records voices instead of sounding them. StartVoice appends a voice, and the other calls find it
 * by id and change its state or gain; unknown ids are ignored. No clip length is tracked, so a
 * voice counts as playing until it is paused or stopped. Voices are kept after they stop, which
 * lets the queries look back over the whole run.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <utility>

namespace eng {

VoiceId SilentAudioBackend::StartVoice(const VoiceRequest& request) {
    Voice voice;
    voice.id = nextId_++;
    voice.clip = request.clip;
    // A request without a clip is still recorded, under an empty name.
    voice.clipName = request.clip ? request.clip->name() : std::string();
    voice.sourceName = request.sourceName;
    voice.bus = request.bus;
    voice.loop = request.loop;
    voice.gain = request.gain;
    history_.push_back("play " + voice.clipName);
    voices_.push_back(std::move(voice));
    // Read from the stored element, since the local voice has been moved from.
    return voices_.back().id;
}

void SilentAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
    // A stopped voice keeps the last gain it had while active.
    if (Voice* v = FindMutable(voice); v != nullptr && v->state != VoiceState::Stopped) {
        v->gain = gain;
    }
}

void SilentAudioBackend::PauseVoice(VoiceId voice) {
    // The state check makes a repeated pause a no-op, so the history gets one line per real
    // change. Resume and stop work the same way.
    if (Voice* v = FindMutable(voice); v != nullptr && v->state == VoiceState::Playing) {
        v->state = VoiceState::Paused;
        history_.push_back("pause " + v->clipName);
    }
}

void SilentAudioBackend::ResumeVoice(VoiceId voice) {
    if (Voice* v = FindMutable(voice); v != nullptr && v->state == VoiceState::Paused) {
        v->state = VoiceState::Playing;
        history_.push_back("resume " + v->clipName);
    }
}

void SilentAudioBackend::StopVoice(VoiceId voice) {
    if (Voice* v = FindMutable(voice); v != nullptr && v->state != VoiceState::Stopped) {
        v->state = VoiceState::Stopped;
        history_.push_back("stop " + v->clipName);
    }
}

// The pointer refers into the voice vector, so a later StartVoice may invalidate it when the
// vector grows.
const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
    // Reuses the const search; casting the const away is valid because this object is itself not
    // const.
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

std::vector<const SilentAudioBackend::Voice*> SilentAudioBackend::InState(VoiceState state) const {
    std::vector<const Voice*> out;
    for (const Voice& v : voices_) {
        if (v.state == state) {
            out.push_back(&v);
        }
    }
    return out;
}

const SilentAudioBackend::Voice* SilentAudioBackend::LatestOf(const std::string& clipName) const {
    // Searches backwards because new voices are appended at the end.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it) {
        if (it->clipName == clipName) {
            return &*it;
        }
    }
    return nullptr;
}

int SilentAudioBackend::StartCount(const std::string& clipName) const {
    // Counts stored voices, stopped ones included, so ClearHistory does not affect the result.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.clipName == clipName; }));
}

}  // namespace eng
