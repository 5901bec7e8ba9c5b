#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {
namespace {

float Rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Sign changes per second over a range: a rough pitch for a tonal sound.
float Crossings(const std::vector<float>& samples, std::size_t from, std::size_t to, int rate) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            ++count;
        }
    }
    return static_cast<float>(count) * rate / static_cast<float>(to - from);
}

struct SoundCase {
    std::string name;
    std::function<AudioClipPtr(const Synth&)> make;
    float length;
};

// Every generated sound has its fixed length, real content, no clipping, and starts and
// ends at silence (no click at either end).
TEST(SynthTest, SoundsHaveTheirLengthAndAreNotSilent) {
    const Synth synth;
    const std::vector<SoundCase> cases = {
        {"click", [](const Synth& s) { return s.Click(); }, Synth::kClickLength},
        {"pop", [](const Synth& s) { return s.Pop(); }, Synth::kPopLength},
        {"merge_1", [](const Synth& s) { return s.Merge(1); }, Synth::kMergeLength},
        {"merge_3", [](const Synth& s) { return s.Merge(3); }, Synth::kMergeLength},
        {"coin_jingle", [](const Synth& s) { return s.CoinJingle(); }, Synth::kCoinJingleLength},
        {"whoosh", [](const Synth& s) { return s.Whoosh(); }, Synth::kWhooshLength},
        {"error_buzz", [](const Synth& s) { return s.ErrorBuzz(); }, Synth::kErrorBuzzLength},
        {"explosion", [](const Synth& s) { return s.Explosion(); }, Synth::kExplosionLength},
        {"music_bed", [](const Synth& s) { return s.MusicBed(); }, Synth::kMusicBedLength},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = c.make(synth);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), Synth::kDefaultSampleRate);
        EXPECT_NEAR(clip->length(), c.length, 1.0f / Synth::kDefaultSampleRate);
        const auto& data = clip->data();
        EXPECT_GT(Rms(data, 0, data.size()), 0.02f);
        EXPECT_LE(Peak(data), 0.8f + 1e-6f);
        EXPECT_GT(Peak(data), 0.5f);
        EXPECT_LT(std::abs(data.front()), 1e-3f);
        EXPECT_LT(std::abs(data.back()), 1e-3f);
    }
}

TEST(SynthTest, MusicBedLoopsWithoutASeam) {
    AudioClipPtr bed = Synth().MusicBed();
    const auto& data = bed->data();
    const int rate = bed->frequency();
    // The step across the loop point is no larger than steps inside the bed.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < data.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(data[i] - data[i - 1]));
    }
    EXPECT_LE(std::abs(data.front() - data.back()), largestStep);
    EXPECT_LT(std::abs(data.front() - data.back()), 1e-3f);
    // Every bar sounds: no bar is left empty.
    const std::size_t bar = data.size() / 4;
    for (int b = 0; b < 4; ++b) {
        EXPECT_GT(Rms(data, b * bar, (b + 1) * bar), 0.05f) << "bar " << b;
    }
    EXPECT_EQ(rate, Synth::kDefaultSampleRate);
}

TEST(SynthTest, WrappedRenderCarriesTailsOverTheSeam) {
    const Synth synth(1000);
    SynthNote late;
    late.start = 0.9f;
    late.hold = 0.2f;
    late.frequency = 50.0f;
    late.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<float> open = synth.Render({late}, 1.0f, false);
    std::vector<float> wrapped = synth.Render({late}, 1.0f, true);
    ASSERT_EQ(wrapped.size(), 1000u);
    EXPECT_FLOAT_EQ(Rms(open, 0, 100), 0.0f);
    EXPECT_GT(Rms(wrapped, 0, 100), 0.5f);
    // Continuous across the loop point: the wrapped start carries on from the end.
    EXPECT_LT(std::abs(wrapped.front() - wrapped.back()), 0.35f);
    EXPECT_LT(Rms(wrapped, 150, 850), 1e-6f);
}

TEST(SynthTest, HigherMergeLevelsSoundHigher) {
    const Synth synth;
    const int rate = synth.sampleRate();
    auto pitch = [&](int level) {
        AudioClipPtr merge = synth.Merge(level);
        return Crossings(merge->data(), rate / 100, rate / 12, rate);  // inside the first tone
    };
    EXPECT_LT(pitch(1), pitch(2));
    EXPECT_LT(pitch(2), pitch(3));
    // And each merge rises: the second tone is higher than the first.
    AudioClipPtr merge = synth.Merge(1);
    const auto& data = merge->data();
    EXPECT_LT(Crossings(data, rate / 100, rate / 12, rate),
              Crossings(data, rate * 13 / 100, rate * 22 / 100, rate));
}

TEST(SynthTest, SameSeedGivesTheSameSound) {
    EXPECT_EQ(Synth(44100, 7).Whoosh()->data(), Synth(44100, 7).Whoosh()->data());
    EXPECT_NE(Synth(44100, 7).Whoosh()->data(), Synth(44100, 8).Whoosh()->data());
}

TEST(SynthTest, EnvelopeFollowsItsSegments) {
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    const std::pair<float, float> cases[] = {
        {-0.1f, 0.0f}, {0.0f, 0.0f},  {0.05f, 0.5f}, {0.1f, 1.0f},  {0.15f, 0.75f},
        {0.3f, 0.5f},  {0.5f, 0.25f}, {0.6f, 0.0f},  {0.65f, 0.0f},
    };
    for (auto [t, level] : cases) {
        EXPECT_NEAR(env.Level(t, 0.4f), level, 1e-5f) << "t=" << t;
    }
    // Released during the attack: the release starts from where the attack had got to.
    EXPECT_NEAR(env.Level(0.1f, 0.05f), 0.5f * 0.75f, 1e-5f);
}

TEST(SynthTest, NoteFrequenciesAreEqualTempered) {
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(69.0f), 440.0f);
    EXPECT_NEAR(Synth::NoteFrequency(60.0f), 261.6256f, 1e-3f);
    EXPECT_NEAR(Synth::NoteFrequency(81.0f), 880.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
