/*
 * Checks the mixer's conversion between decibels and linear gain, and the named parameters that
 * set the gain of each group. A parameter's value is clamped to -80 to 0 dB when stored; a group's
 * output multiplies its own gain by Master's, and a listener is told when a stored value changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/log/LogCapture.h"

namespace eng {
namespace {

struct DecibelCase {
    float decibels;
    float gain;
};

// -80 dB is silence and everything below it too; 0 dB is full; values above 0 dB are
// clamped to full volume (the mixer never amplifies).
TEST(AudioMixerTest, DecibelsMapToLinearGain) {
    // Between the limits the gain is 10 to the power of dB / 20, so -20 dB gives 0.1 and -6.0206
    // dB gives 0.5. The formula would give 0.0001 at -80 dB, but the result there is exactly 0;
    // the tolerance of 0.00001 is tight enough to tell the two apart. NaN counts as silence.
    const DecibelCase cases[] = {
        {-80.0f, 0.0f},
        {-120.0f, 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {0.0f, 1.0f},
        {-6.0206f, 0.5f},
        {-20.0f, 0.1f},
        {-40.0f, 0.01f},
        {-79.9f, 1.0116e-4f},
        {6.0f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
    }
}

// Gains of 0 and below have no logarithm and map to the lower limit; gains above 1 map to 0 dB.
// Only values strictly between survive the round trip.
TEST(AudioMixerTest, GainToDecibelsIsTheInverseWithinRange) {
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(-1.0f), -80.0f);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::GainToDecibels(4.0f), 0.0f);
    for (float gain : {0.001f, 0.25f, 0.5f, 0.9f}) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(AudioMixer::GainToDecibels(gain)), gain, 1e-5f);
    }
}

// Each exposed parameter drives its own group: setting one leaves the others alone, and a
// group's output is its own gain times Master's.
TEST(AudioMixerTest, ExposedParametersDriveTheirGroups) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("Music", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("Sound", -80.0f));

    EXPECT_NEAR(mixer.OutputGain(AudioBus::Music), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.OutputGain(AudioBus::Effects), 0.0f);
    EXPECT_FLOAT_EQ(mixer.OutputGain(AudioBus::Master), 1.0f);

    float db = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("Effects", db));  // "Sound" and "Effects" are one group
    EXPECT_FLOAT_EQ(db, -80.0f);

    // Music was at 0.5 and Master now adds another 0.5, giving 0.25. Master's own output stays
    // 0.5: its gain is not applied to itself twice.
    ASSERT_TRUE(mixer.SetFloat("Master", -6.0206f));
    EXPECT_NEAR(mixer.OutputGain(AudioBus::Music), 0.25f, 1e-5f);
    EXPECT_NEAR(mixer.OutputGain(AudioBus::Master), 0.5f, 1e-5f);
}

TEST(AudioMixerTest, StoredValuesAreClampedToTheRange) {
    AudioMixer mixer;
    float db = 0.0f;
    mixer.SetFloat("Music", -200.0f);
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    mixer.SetFloat("Music", 12.0f);
    ASSERT_TRUE(mixer.GetFloat("Music", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST(AudioMixerTest, UnknownParameterIsRefusedWithAWarning) {
    LogCapture log;
    AudioMixer mixer;
    EXPECT_FALSE(mixer.SetFloat("Voice", -10.0f));
    // Starts at a value outside the mixer's range to show that a failed read leaves the caller's
    // variable alone.
    float db = 5.0f;
    EXPECT_FALSE(mixer.GetFloat("Voice", db));
    EXPECT_FLOAT_EQ(db, 5.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio mixer has no exposed parameter 'Voice'"));

    mixer.ExposeParameter("Voice", AudioBus::Music);
    EXPECT_TRUE(mixer.SetFloat("Voice", -80.0f));
    EXPECT_FLOAT_EQ(mixer.OutputGain(AudioBus::Music), 0.0f);
}

// Values are compared after clamping. The calls store -10, -10, 0 and 0, so only the first and the
// third are changes.
TEST(AudioMixerTest, ChangeListenerHearsOnlyRealChanges) {
    AudioMixer mixer;
    int changes = 0;
    mixer.SetChangeListener([&] { ++changes; });
    mixer.SetFloat("Music", -10.0f);
    mixer.SetFloat("Music", -10.0f);
    mixer.SetFloat("Music", 3.0f);  // clamps to 0
    mixer.SetFloat("Music", 0.0f);  // already 0
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace eng
