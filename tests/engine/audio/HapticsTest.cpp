#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/DesktopHaptics.h"
#include "engine/log/LogCapture.h"

namespace eng {
namespace {

TEST(HapticsTest, PresetNamesRoundTrip) {
    const HapticPreset all[] = {
        HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
        HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
        HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::SoftImpact,
    };
    for (HapticPreset preset : all) {
        EXPECT_EQ(HapticPresetFromName(HapticPresetName(preset)), preset);
    }
    EXPECT_EQ(HapticPresetName(HapticPreset::LightImpact), "LightImpact");
    EXPECT_EQ(HapticPresetFromName("lightimpact"), std::nullopt);
    EXPECT_EQ(HapticPresetFromName(""), std::nullopt);
}

TEST(HapticsTest, DesktopRecordsEveryRequestAndLogsNothing) {
    LogCapture log;
    DesktopHaptics desktop;
    Haptics& haptics = desktop;
    haptics.Initialize();
    haptics.PlayPreset(HapticPreset::LightImpact);
    haptics.PlayPreset(HapticPreset::Success);
    haptics.SetApplicationFocus(false);
    haptics.Stop();
    haptics.SetApplicationFocus(true);

    EXPECT_FALSE(haptics.IsSupported());
    EXPECT_EQ(desktop.initializeCount(), 1);
    EXPECT_EQ(desktop.played(),
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::Success}));
    EXPECT_EQ(desktop.stopCount(), 1);
    EXPECT_EQ(desktop.focusChanges(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(desktop.focused());
    EXPECT_TRUE(log.Entries().empty());

    desktop.Clear();
    EXPECT_TRUE(desktop.played().empty());
    EXPECT_EQ(desktop.stopCount(), 0);
}

}  // namespace
}  // namespace eng
