/*
 * Checks how audio clips are built from raw samples and how they pass through files. Bad layouts
 * and unreadable files give a null clip and a logged error, not an exception. File tests work in a
 * temporary folder, and a sound made by Synth serves as the round trip's input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClipFile.h"
#include "engine/audio/Synth.h"
#include "engine/log/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// Each call breaks one rule: no channels, too many channels, no sample rate, and 3 samples that
// cannot be split into stereo frames. Each must log exactly one error.
TEST(AudioClipTest, BadSampleLayoutsAreRefused) {
    LogCapture log;
    EXPECT_EQ(AudioClip::FromSamples("none", {0.0f}, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("many", {0.0f}, 9, 44100), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("rate", {0.0f}, 1, 0), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("odd", {0.0f, 0.0f, 0.0f}, 2, 44100), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Audio clip 'odd': 3 samples do not make whole frames of 2 channels"));
}

TEST(AudioClipTest, SamplesAreClampedAndLengthCountsFrames) {
    AudioClipPtr clip =
        AudioClip::FromSamples("stereo", {2.0f, -3.0f, NAN, 0.5f, 0.1f, 0.2f}, 2, 3);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 3u);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->data(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f, 0.1f, 0.2f}));
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(5, 0), 0.0f);
}

TEST(AudioClipFileTest, WavRoundTripKeepsTheSound) {
    test::TempFolder folder;
    AudioClipPtr pop = Synth().Pop();
    const auto path = folder / "pop.wav";
    ASSERT_TRUE(SaveAudioClipAsWav(*pop, path));

    AudioClipPtr loaded = LoadAudioClip(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "pop");
    EXPECT_EQ(loaded->channels(), 1);
    EXPECT_EQ(loaded->frequency(), pop->frequency());
    ASSERT_EQ(loaded->samples(), pop->samples());
    float worst = 0.0f;
    for (std::size_t i = 0; i < pop->samples(); ++i) {
        worst = std::max(worst, std::abs(loaded->Sample(i) - pop->Sample(i)));
    }
    // Allows two steps of 16-bit resolution, since the file does not keep the full float
    // precision.
    EXPECT_LT(worst, 2.0f / 32767.0f);
}

TEST(AudioClipFileTest, MissingOrBrokenFilesGiveNoClip) {
    test::TempFolder folder;
    LogCapture log;
    EXPECT_EQ(LoadAudioClip(folder / "absent.wav"), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Audio file '" + (folder / "absent.wav").string() + "' does not exist"));
    // Starts like a WAV file but has no valid content, so the loader must fail on parsing and not
    // just on the first bytes.
    test::WriteBytes(folder / "junk.wav", "RIFF but not really");
    EXPECT_EQ(LoadAudioClip(folder / "junk.wav"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

// Without an open device SDL2_mixer cannot decode compressed formats; the loader says so.
TEST(AudioClipFileTest, CompressedFormatsNeedTheDevice) {
    test::TempFolder folder;
    LogCapture log;
    // The file has to exist, or the loader would report it as missing instead of naming the
    // device.
    test::WriteBytes(folder / "music.ogg", "OggS");
    EXPECT_EQ(LoadAudioClip(folder / "music.ogg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio file '" + (folder / "music.ogg").string() +
                                                  "' needs the audio device open to be decoded"));
}

}  // namespace
}  // namespace eng
