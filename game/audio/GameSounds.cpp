#include "game/audio/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kyv {
namespace {

using eng::Envelope;
using eng::SynthNote;
using eng::Waveform;

SynthNote Tone(float start, float hold, float midi, Waveform wave, float gain, Envelope envelope,
               float endMidi = 0.0f) {
    SynthNote note;
    note.start = start;
    note.hold = hold;
    note.frequency = eng::Synth::NoteFrequency(midi);
    note.endFrequency = endMidi > 0.0f ? eng::Synth::NoteFrequency(endMidi) : 0.0f;
    note.wave = wave;
    note.gain = gain;
    note.envelope = envelope;
    return note;
}

// A bell: a sine with two quiet overtones that dies away over `ring` seconds.
void AddBell(std::vector<SynthNote>& notes, float start, float midi, float gain, float ring) {
    const Envelope strike{0.003f, ring, 0.0f, 0.05f};
    notes.push_back(Tone(start, ring, midi, Waveform::Sine, gain, strike));
    notes.push_back(Tone(start, ring * 0.6f, midi + 12.0f, Waveform::Sine, gain * 0.3f, strike));
    notes.push_back(Tone(start, ring * 0.3f, midi + 19.0f, Waveform::Sine, gain * 0.1f, strike));
}

}  // namespace

std::vector<std::string> GameSounds::Names() {
    return {"music_bed",
            "click",
            "tap",
            "whoosh",
            "level_win",
            "merge_1",
            "merge_2",
            "merge_3",
            "pop",
            "trash",
            "objective_to_box",
            "sticker_hold",
            "sticker_release",
            "sticker_theme_complete",
            "explosion",
            "coins"};
}

eng::AudioClipPtr GameSounds::Get(const std::string& name) {
    if (auto found = clips_.find(name); found != clips_.end()) {
        return found->second;
    }
    eng::AudioClipPtr clip = Make(name);
    if (clip && clip->name() != name) {
        // Clips go by the name the configuration gives them (the engine names its merge
        // clips by level, "merge_3" for the game's second merge sound).
        clip = eng::AudioClip::Renamed(clip, name);
    }
    if (clip) {
        clips_.emplace(name, clip);
        askedFor_.push_back(clip);
    }
    return clip;
}

GameSounds::~GameSounds() {
    if (renderer_.joinable()) {
        renderer_.request_stop();
        renderer_.join();
    }
}

void GameSounds::RenderInBackground() {
    if (renderer_.joinable()) {
        renderer_.request_stop();
        renderer_.join();
    }
    renderer_ = std::jthread([clips = askedFor_](std::stop_token stop) {
        for (const eng::AudioClipPtr& clip : clips) {
            if (stop.stop_requested()) {
                return;
            }
            (void)clip->data();
        }
    });
}

eng::AudioClipPtr GameSounds::Make(const std::string& name) const {
    if (name == "music_bed")
        return MusicBed();
    if (name == "click")
        return synth_.Click();
    if (name == "tap")
        return Tap();
    if (name == "whoosh")
        return synth_.Whoosh();
    if (name == "level_win")
        return LevelWin();
    if (name == "merge_1")
        return synth_.Merge(1);
    if (name == "merge_2")
        return synth_.Merge(3);
    if (name == "merge_3")
        return synth_.Merge(5);
    if (name == "pop")
        return synth_.Pop();
    if (name == "trash")
        return Trash();
    if (name == "objective_to_box")
        return ObjectiveToBox();
    if (name == "sticker_hold")
        return StickerHold();
    if (name == "sticker_release")
        return StickerRelease();
    if (name == "sticker_theme_complete")
        return StickerThemeComplete();
    if (name == "explosion")
        return synth_.Explosion();
    if (name == "coins")
        return Coins();
    return nullptr;
}

// The engine's four-bar bed, brought down so that it sits under the effects.
eng::AudioClipPtr GameSounds::MusicBed() const {
    eng::AudioClipPtr bed = synth_.MusicBed();
    if (!bed) {
        return nullptr;
    }
    return eng::AudioClip::Later(bed->name(), bed->channels(), bed->frequency(), bed->samples(),
                                 [bed] {
                                     std::vector<float> samples = bed->data();
                                     eng::Synth::ScaleToPeak(samples, kMusicPeak);
                                     return samples;
                                 });
}

// A soft wooden tap: a quick falling sine with a faint octave.
eng::AudioClipPtr GameSounds::Tap() const {
    const Envelope knock{0.002f, 0.04f, 0.2f, 0.04f};
    return synth_.MakeClip("tap",
                           {Tone(0.0f, 0.03f, 81.0f, Waveform::Sine, 0.9f, knock, 74.0f),
                            Tone(0.0f, 0.02f, 93.0f, Waveform::Triangle, 0.2f, knock, 86.0f)},
                           0.12f, false, 0.6f);
}

// A rising major arpeggio that lands on a held chord of bells.
eng::AudioClipPtr GameSounds::LevelWin() const {
    std::vector<SynthNote> notes;
    const float run[] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (int i = 0; i < 4; ++i) {
        AddBell(notes, 0.1f * static_cast<float>(i), run[i], 0.7f, 0.35f);
    }
    const Envelope pad{0.02f, 0.3f, 0.5f, 0.5f};
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f}) {
        notes.push_back(Tone(0.4f, 0.6f, midi, Waveform::Triangle, 0.25f, pad));
    }
    AddBell(notes, 0.4f, 88.0f, 0.5f, 0.8f);
    return synth_.MakeClip("level_win", notes, 1.6f, false, 0.75f);
}

// Coins: three quick high bells, a little apart in pitch.
eng::AudioClipPtr GameSounds::Coins() const {
    std::vector<SynthNote> notes;
    const float steps[] = {88.0f, 93.0f, 96.0f};
    for (int i = 0; i < 3; ++i) {
        AddBell(notes, 0.06f * static_cast<float>(i), steps[i], 0.6f, 0.22f);
    }
    return synth_.MakeClip("coins", notes, 0.5f, false, 0.65f);
}

// Into the bin: a falling swish of soft noise over a dull low thud.
eng::AudioClipPtr GameSounds::Trash() const {
    SynthNote swish;
    swish.hold = 0.18f;
    swish.frequency = 2500.0f;
    swish.endFrequency = 350.0f;
    swish.wave = Waveform::Noise;
    swish.gain = 0.6f;
    swish.envelope = {0.03f, 0.1f, 0.6f, 0.12f};
    SynthNote thud =
        Tone(0.2f, 0.06f, 43.0f, Waveform::Sine, 0.9f, {0.003f, 0.06f, 0.3f, 0.12f}, 31.0f);
    return synth_.MakeClip("trash", {swish, thud}, 0.45f, false, 0.65f);
}

// A finished sticker reaches its box: a bright two-bell chime, a fifth apart.
eng::AudioClipPtr GameSounds::ObjectiveToBox() const {
    std::vector<SynthNote> notes;
    AddBell(notes, 0.0f, 84.0f, 0.7f, 0.25f);
    AddBell(notes, 0.09f, 91.0f, 0.6f, 0.4f);
    return synth_.MakeClip("objective_to_box", notes, 0.6f, false, 0.7f);
}

// Picking a sticker up: a short soft blip that rises.
eng::AudioClipPtr GameSounds::StickerHold() const {
    const Envelope lift{0.005f, 0.05f, 0.5f, 0.05f};
    return synth_.MakeClip("sticker_hold",
                           {Tone(0.0f, 0.07f, 72.0f, Waveform::Sine, 0.9f, lift, 79.0f),
                            Tone(0.0f, 0.05f, 84.0f, Waveform::Triangle, 0.15f, lift, 91.0f)},
                           0.16f, false, 0.55f);
}

// A sticker lands on its slot: a soft press and a small chime.
eng::AudioClipPtr GameSounds::StickerRelease() const {
    std::vector<SynthNote> notes{
        Tone(0.0f, 0.04f, 67.0f, Waveform::Sine, 0.8f, {0.002f, 0.04f, 0.3f, 0.06f}, 60.0f)};
    AddBell(notes, 0.05f, 86.0f, 0.55f, 0.3f);
    return synth_.MakeClip("sticker_release", notes, 0.45f, false, 0.65f);
}

// A picture is complete: a sparkling run of bells up two octaves over a warm chord.
eng::AudioClipPtr GameSounds::StickerThemeComplete() const {
    std::vector<SynthNote> notes;
    const float run[] = {79.0f, 83.0f, 86.0f, 91.0f, 95.0f, 98.0f};
    for (int i = 0; i < 6; ++i) {
        AddBell(notes, 0.07f * static_cast<float>(i), run[i], 0.55f, 0.3f);
    }
    const Envelope pad{0.05f, 0.4f, 0.5f, 0.5f};
    for (float midi : {67.0f, 71.0f, 74.0f}) {
        notes.push_back(Tone(0.0f, 0.8f, midi, Waveform::Triangle, 0.2f, pad));
    }
    return synth_.MakeClip("sticker_theme_complete", notes, 1.4f, false, 0.7f);
}

}  // namespace kyv
