/*
 * Builds sound effects and a music loop from lists of notes. Each sound method describes its notes
 * and passes them to MakeClip, whose deferred callback has Render add them into one mono buffer
 * and then ScaleToPeak set the loudness. Envelope::Level shapes each note over time. The samples
 * depend on the notes, length, wrap flag, sample rate, noise seed and peak alone, so equal input
 * renders equal sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Fractional part, from 0 up to 1. Using floor keeps it positive for negative input: -0.25 gives
// 0.75.
double Frac(double x) {
    return x - std::floor(x);
}

// Deterministic white noise in -1..1.
class NoiseSource {
  public:
    // A zero state would stay zero through the shifts and XORs below, so seed 0 is replaced by 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state linearly: values near 0 give about -1, the largest gives 1.
        return static_cast<float>(state_) / 2147483647.5f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

// Builds a note from a MIDI number instead of a frequency.
SynthNote Note(float start, float hold, float midi, Waveform wave, float gain, Envelope envelope) {
    SynthNote note;
    note.start = start;
    note.hold = hold;
    note.frequency = Synth::NoteFrequency(midi);
    note.wave = wave;
    note.gain = gain;
    note.envelope = envelope;
    return note;
}

}  // namespace

float Envelope::Level(float t, float hold) const {
    auto held = [this](float at) {
        if (at < attack) {
            return attack > 0.0f ? at / attack : 1.0f;
        }
        float sinceAttack = at - attack;
        // With a decay of 0 this is false, which also avoids the division by zero.
        if (sinceAttack < decay) {
            return 1.0f - (1.0f - sustain) * (sinceAttack / decay);
        }
        return sustain;
    };
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < hold) {
        return held(t);
    }
    float sinceRelease = t - hold;
    if (release <= 0.0f || sinceRelease >= release) {
        return 0.0f;
    }
    // The release falls from the level reached when the key was let go, not from sustain. With
    // attack 0.2 and hold 0.1 it starts at 0.5, so a short note ends without a jump.
    return held(std::max(0.0f, hold)) * (1.0f - sinceRelease / release);
}

Synth::Synth(int sampleRate, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate), noiseSeed_(noiseSeed) {}

// Equal temperament around note 69 at 440 Hz; 12 notes double the frequency, so 81 gives 880 Hz.
float Synth::NoteFrequency(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// Adds each note sample by sample into a buffer of fixed length. Sums are not limited and may
// exceed 1; MakeClip scales them afterwards. With `wrap`, whatever runs past the end continues at
// the start, which makes a loop seamless; without it, the tail is cut.
std::vector<float> Synth::Render(const std::vector<SynthNote>& notes, float seconds,
                                 bool wrap) const {
    const std::size_t total = FramesFor(seconds);
    std::vector<float> out(total, 0.0f);
    if (total == 0) {
        return out;
    }
    // One generator serves the whole call, so the order of noise notes affects the result, while a
    // new call begins again from the seed.
    NoiseSource noise(noiseSeed_);
    const double rate = sampleRate_;
    for (const SynthNote& note : notes) {
        // A note sounds through its hold and then its release.
        const float sounding = note.hold + note.envelope.release;
        const auto first = static_cast<std::int64_t>(std::llround(note.start * rate));
        const auto count = static_cast<std::int64_t>(std::ceil(sounding * rate));
        // The glide uses a frequency ratio and divides by the duration, so it needs all three
        // above zero.
        const bool glide = note.endFrequency > 0.0f && note.frequency > 0.0f && sounding > 0.0f;
        const double ratio = glide ? static_cast<double>(note.endFrequency) / note.frequency : 1.0;
        double phase = 0.0;
        float filtered = 0.0f;
        for (std::int64_t i = 0; i < count; ++i) {
            std::int64_t index = first + i;
            if (index < 0) {
                // A note that starts before the buffer skips these frames; its envelope time still
                // counts them.
                continue;
            }
            if (static_cast<std::size_t>(index) >= total) {
                if (!wrap) {
                    break;
                }
                // In a buffer of 1000 frames, index 1010 lands on frame 10.
                index %= static_cast<std::int64_t>(total);
            }
            const double t = i / rate;
            // The glide is exponential, so pitch moves evenly to the ear: from 2200 to 1200 Hz the
            // midpoint is about 1625 Hz, not 1700.
            const double frequency =
                glide ? note.frequency * std::pow(ratio, t / sounding) : note.frequency;
            float value = 0.0f;
            switch (note.wave) {
                case Waveform::Sine:
                    value = static_cast<float>(std::sin(kTwoPi * phase));
                    break;
                case Waveform::Triangle:
                    // The quarter-cycle offset makes the triangle start at 0 like the sine, peak
                    // at phase 0.25 and reach -1 at 0.75.
                    value = static_cast<float>(1.0 - 4.0 * std::abs(Frac(phase + 0.25) - 0.5));
                    break;
                case Waveform::Square:
                    value = Frac(phase) < 0.5 ? 1.0f : -1.0f;
                    break;
                case Waveform::Saw:
                    // Shifted by half a cycle so the ramp starts at 0 and its jump falls at phase
                    // 0.5.
                    value = static_cast<float>(2.0 * Frac(phase + 0.5) - 1.0);
                    break;
                case Waveform::Noise: {
                    // For noise the frequency is the cutoff of a one-pole low-pass filter: a
                    // higher value brings alpha closer to 1 and lets more of the raw noise
                    // through.
                    const double alpha = 1.0 - std::exp(-kTwoPi * frequency / rate);
                    filtered += static_cast<float>(alpha) * (noise.Next() - filtered);
                    value = filtered;
                    break;
                }
            }
            // Phase counts cycles and is accumulated step by step, so a changing frequency bends
            // the wave without breaks.
            phase += frequency / rate;
            out[static_cast<std::size_t>(index)] +=
                value * note.gain * note.envelope.Level(static_cast<float>(t), note.hold);
        }
    }
    return out;
}

// Render and MakeClip both take the length from here, so the announced frame count matches the
// rendered one. Negative lengths give 0.
std::size_t Synth::FramesFor(float seconds) const {
    return static_cast<std::size_t>(
        std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate_)));
}

AudioClipPtr Synth::MakeClip(std::string name, const std::vector<SynthNote>& notes, float seconds,
                             bool wrap, float peak) const {
    // Rendered when the samples are first read (the synthesiser keeps no state, so a copy
    // renders the same sound on any thread).
    return AudioClip::Later(std::move(name), 1, sampleRate_, FramesFor(seconds),
                            [synth = *this, notes, seconds, wrap, peak] {
                                std::vector<float> samples = synth.Render(notes, seconds, wrap);
                                // Capping the peak at 1 keeps samples within full scale.
                                ScaleToPeak(samples, std::min(peak, 1.0f));
                                return samples;
                            });
}

void Synth::ScaleToPeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence has no peak to scale and would divide by zero, so it stays as it is. Otherwise quiet
    // buffers are raised as well as loud ones lowered: a loudest sample of 1.6 with peak 0.8
    // scales by 0.5.
    if (loudest > 0.0f && peak > 0.0f) {
        const float scale = peak / loudest;
        for (float& s : samples) {
            s *= scale;
        }
    }
}

// A falling tone gives the click its body, and a shorter burst of filtered noise adds the sharp
// edge.
AudioClipPtr Synth::Click() const {
    SynthNote tone;
    tone.hold = 0.006f;
    tone.frequency = 2200.0f;
    tone.endFrequency = 1200.0f;
    tone.envelope = {0.001f, 0.01f, 0.4f, 0.025f};
    SynthNote tick;
    tick.hold = 0.003f;
    tick.frequency = 6000.0f;
    tick.wave = Waveform::Noise;
    tick.gain = 0.5f;
    tick.envelope = {0.0005f, 0.002f, 0.5f, 0.01f};
    return MakeClip("click", {tone, tick}, kClickLength, false, 0.6f);
}

AudioClipPtr Synth::Pop() const {
    SynthNote blip;
    blip.hold = 0.06f;
    blip.frequency = 900.0f;
    blip.endFrequency = 250.0f;
    blip.envelope = {0.002f, 0.04f, 0.5f, 0.08f};
    return MakeClip("pop", {blip}, kPopLength, false, 0.7f);
}

AudioClipPtr Synth::Merge(int level) const {
    // Levels outside 1..8 share the sound and the clip name of the nearest end.
    level = std::clamp(level, 1, 8);
    // Each level is two semitones higher: level 1 starts at note 72, level 8 at 86. The second
    // tone follows a fifth (7 semitones) above, and each has a quieter sine an octave over it.
    const float base = 72.0f + 2.0f * static_cast<float>(level - 1);
    const Envelope first{0.004f, 0.04f, 0.7f, 0.05f};
    const Envelope second{0.004f, 0.05f, 0.6f, 0.1f};
    std::vector<SynthNote> notes{
        Note(0.0f, 0.1f, base, Waveform::Triangle, 0.8f, first),
        Note(0.0f, 0.1f, base + 12.0f, Waveform::Sine, 0.25f, first),
        Note(0.12f, 0.12f, base + 7.0f, Waveform::Triangle, 0.8f, second),
        Note(0.12f, 0.12f, base + 19.0f, Waveform::Sine, 0.25f, second),
    };
    return MakeClip("merge_" + std::to_string(level), notes, kMergeLength, false, 0.7f);
}

AudioClipPtr Synth::CoinJingle() const {
    const Envelope shortNote{0.003f, 0.03f, 0.6f, 0.04f};
    const Envelope lastNote{0.003f, 0.06f, 0.5f, 0.2f};
    std::vector<SynthNote> notes;
    // A rising C major chord, ending an octave above its first note.
    const float steps[] = {84.0f, 88.0f, 91.0f, 96.0f};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start every 0.08 s but are held for 0.06 s, so they stay distinct; the last is
        // held longer to close the phrase.
        const float start = 0.08f * static_cast<float>(i);
        const float hold = last ? 0.15f : 0.06f;
        const Envelope& envelope = last ? lastNote : shortNote;
        notes.push_back(Note(start, hold, steps[i], Waveform::Square, 0.35f, envelope));
        notes.push_back(Note(start, hold, steps[i], Waveform::Triangle, 0.6f, envelope));
    }
    return MakeClip("coin_jingle", notes, kCoinJingleLength, false, 0.7f);
}

AudioClipPtr Synth::Whoosh() const {
    SynthNote air;
    air.hold = 0.25f;
    // These frequencies move the noise filter's cutoff, so the sound opens from dull to bright.
    air.frequency = 300.0f;
    air.endFrequency = 4000.0f;
    air.wave = Waveform::Noise;
    air.envelope = {0.2f, 0.05f, 0.8f, 0.18f};
    return MakeClip("whoosh", {air}, kWhooshLength, false, 0.6f);
}

AudioClipPtr Synth::ErrorBuzz() const {
    const Envelope buzz{0.005f, 0.02f, 0.8f, 0.02f};
    std::vector<SynthNote> notes;
    for (float start : {0.0f, 0.2f}) {
        SynthNote low;
        low.start = start;
        low.hold = 0.12f;
        low.frequency = 150.0f;
        low.wave = Waveform::Square;
        low.gain = 0.6f;
        low.envelope = buzz;
        SynthNote rough = low;
        // 5 Hz above the square wave, so the two drift in and out of step and sound rough.
        rough.frequency = 155.0f;
        rough.wave = Waveform::Saw;
        rough.gain = 0.4f;
        notes.push_back(low);
        notes.push_back(rough);
    }
    return MakeClip("error_buzz", notes, kErrorBuzzLength, false, 0.6f);
}

// Noise whose cutoff falls from 1500 to 100 Hz makes the blast, over a low tone sliding from 90 to
// 40 Hz.
AudioClipPtr Synth::Explosion() const {
    SynthNote blast;
    blast.hold = 0.3f;
    blast.frequency = 1500.0f;
    blast.endFrequency = 100.0f;
    blast.wave = Waveform::Noise;
    blast.envelope = {0.005f, 0.2f, 0.4f, 0.45f};
    SynthNote thump;
    thump.hold = 0.15f;
    thump.frequency = 90.0f;
    thump.endFrequency = 40.0f;
    thump.gain = 0.8f;
    thump.envelope = {0.004f, 0.1f, 0.6f, 0.3f};
    return MakeClip("explosion", {blast, thump}, kExplosionLength, false, 0.8f);
}

AudioClipPtr Synth::MusicBed() const {
    // 96 beats per minute: a beat lasts 0.625 s and a bar of four beats 2.5 s.
    constexpr float kBeat = 60.0f / 96.0f;
    constexpr float kBar = 4.0f * kBeat;
    // C, A minor, F, G: chord tones as MIDI notes, the root first.
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Melody per bar: {beat in bar, length in beats, MIDI note}.
    struct Step {
        float beat;
        float beats;
        float midi;
    };
    const std::vector<Step> melody[4] = {
        {{0, 1, 76}, {1, 0.5f, 79}, {1.5f, 0.5f, 81}, {2, 1, 79}, {3, 1, 76}},
        {{0, 1, 72}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1.5f, 72}, {3.5f, 0.5f, 69}},
        {{0, 1, 69}, {1, 0.5f, 72}, {1.5f, 0.5f, 74}, {2, 1, 77}, {3, 1, 76}},
        {{0, 1, 74}, {1, 1, 79}, {2, 1, 71}, {3, 0.75f, 67}},
    };
    const Envelope pad{0.08f, 0.3f, 0.6f, 0.2f};
    const Envelope bass{0.01f, 0.15f, 0.7f, 0.15f};
    const Envelope lead{0.01f, 0.08f, 0.6f, 0.06f};

    std::vector<SynthNote> notes;
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = kBar * static_cast<float>(bar);
        for (float midi : chords[bar]) {
            // Held for 2.2 s of the 2.5 s bar, which leaves room for the release before the next
            // chord.
            notes.push_back(Note(barStart, kBar - 0.3f, midi, Waveform::Triangle, 0.22f, pad));
        }
        for (float beat : {0.0f, 2.0f}) {
            // The chord's root an octave lower, on the first and third beats, 1.25 s apart and
            // held for 1 s.
            notes.push_back(Note(barStart + beat * kBeat, 1.6f * kBeat, chords[bar][0] - 12.0f,
                                 Waveform::Sine, 0.5f, bass));
        }
        for (const Step& step : melody[bar]) {
            // Holding 85% of the written length separates neighbouring notes. The quiet square
            // adds an edge to the louder sine at the same pitch.
            notes.push_back(Note(barStart + step.beat * kBeat, step.beats * kBeat * 0.85f,
                                 step.midi, Waveform::Square, 0.08f, lead));
            notes.push_back(Note(barStart + step.beat * kBeat, step.beats * kBeat * 0.85f,
                                 step.midi, Waveform::Sine, 0.2f, lead));
        }
    }
    // Every note ends inside the four bars, and wrapping would carry any tail over the seam.
    return MakeClip("music_bed", notes, kMusicBedLength, true, 0.7f);
}

}  // namespace eng
