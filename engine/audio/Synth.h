#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Attack-decay-sustain-release, linear segments. Levels 0..1; times in seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    // The level `t` seconds after the note began, for a note held `hold` seconds before its
    // release.
    float Level(float t, float hold) const;
};

// One voice of a sound. A Noise note is white noise through a low-pass filter whose cutoff
// is the note's frequency.
struct SynthNote {
    float start = 0.0f;
    // Seconds from the start to the release.
    float hold = 0.1f;
    float frequency = 440.0f;
    // With a value above 0, the frequency glides (exponentially) to it over hold + release.
    float endFrequency = 0.0f;
    Waveform wave = Waveform::Sine;
    float gain = 1.0f;
    Envelope envelope;

    float End() const { return start + hold + envelope.release; }
};

// A small synthesiser: every sound of the game is made here in code, as mono clips.
class Synth {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    explicit Synth(int sampleRate = kDefaultSampleRate, std::uint32_t noiseSeed = 0x9E3779B9u);

    int sampleRate() const { return sampleRate_; }

    // Mixes the notes into a mono buffer `seconds` long. With `wrap`, sound that runs past
    // the end comes back in at the start, so the buffer loops without a seam.
    std::vector<float> Render(const std::vector<SynthNote>& notes, float seconds,
                              bool wrap = false) const;
    // A clip of the rendered notes, scaled so that its loudest sample is `peak`. Its length
    // is known at once; the notes are rendered when its samples are first read.
    AudioClipPtr MakeClip(std::string name, const std::vector<SynthNote>& notes, float seconds,
                          bool wrap = false, float peak = 0.8f) const;

    // Frames of a buffer `seconds` long.
    std::size_t FramesFor(float seconds) const;
    // Scales the samples so that the loudest is `peak` (silence stays silent).
    static void ScaleToPeak(std::vector<float>& samples, float peak);

    // The frequency of a MIDI note number (69 is A4, 440 Hz).
    static float NoteFrequency(float midiNote);

    // The game's sounds. Lengths are fixed: click 0.05 s, pop 0.15 s, merge 0.35 s, coin
    // jingle 0.6 s, whoosh 0.45 s, error buzz 0.4 s, explosion 0.8 s, music bed 10 s.
    static constexpr float kClickLength = 0.05f;
    static constexpr float kPopLength = 0.15f;
    static constexpr float kMergeLength = 0.35f;
    static constexpr float kCoinJingleLength = 0.6f;
    static constexpr float kWhooshLength = 0.45f;
    static constexpr float kErrorBuzzLength = 0.4f;
    static constexpr float kExplosionLength = 0.8f;
    // Four bars of 4/4 at 96 beats per minute.
    static constexpr float kMusicBedLength = 10.0f;

    // A short tick.
    AudioClipPtr Click() const;
    // A bubble pop: a falling blip.
    AudioClipPtr Pop() const;
    // A rising two-tone; higher `level`s (1 and up) sit higher.
    AudioClipPtr Merge(int level = 1) const;
    // A rising arpeggio for coins and rewards.
    AudioClipPtr CoinJingle() const;
    // A swell of rising noise.
    AudioClipPtr Whoosh() const;
    // Two low buzzes.
    AudioClipPtr ErrorBuzz() const;
    // A noise burst over a falling thump.
    AudioClipPtr Explosion() const;
    // Chords, bass and a melody over four bars; made to loop (play it on a looping source).
    AudioClipPtr MusicBed() const;

  private:
    int sampleRate_;
    std::uint32_t noiseSeed_;
};

}  // namespace eng
