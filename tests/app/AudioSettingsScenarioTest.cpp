#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "game/audio/AudioModule.h"
#include "game/audio/VibrationModule.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/core/events/shared/AudioIds.h"
#include "game/core/modules/ModuleProvider.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

using AudioEvents = kyv::EventList::Audio;
using VibrationEvents = kyv::EventList::Vibration;

// The assembled game, headless, on the silent audio backend, launched twice on one data
// folder: what the player set in the first run is what the second run starts with.
class AudioSettingsScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        UseSilentAudio();
    }
    // Quits the running game, if any, and runs it again for a second of game time.
    void Boot() {
        StartAgain();
        silent = SilentAudio();
        mixer = &app_->scene().GetSystem<eng::AudioSystem>()->mixer();
        Frames(60);
    }
    float Db(const char* name) const {
        float value = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value));
        return value;
    }

    eng::SilentAudioBackend* silent = nullptr;
    eng::AudioMixer* mixer = nullptr;
};

TEST_F(AudioSettingsScenarioTest, SettingsChangedInOneRunAreThereInTheNext) {
    Boot();
    auto* audio = kyv::ModuleProvider::Get<kyv::AudioModule>();
    auto* vibration = kyv::ModuleProvider::Get<kyv::VibrationModule>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(vibration, nullptr);
    EXPECT_EQ(audio->Save()->GetValue(), R"({"isInit":true,"musicOn":true,"soundOn":true})");
    EXPECT_EQ(vibration->Save()->GetValue(), R"({"isInit":true,"vibrationOn":false})");
    const auto* music = silent->LatestOf("music_bed");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(Db("Music"), 0.0f);

    // A merge sounds and, with vibration off, does not vibrate.
    audio->PlayAudio(kyv::AudioIds::MERGE_LV2, false, 0, 0, false);
    kyv::EventDispatcher::RaiseEvent(VibrationEvents::PLAY_VIBRATION,
                                     VibrationEvents::PlayVibrationData(kyv::VibrationIds::MERGE));
    app_->RunFrames(1, kFrame);
    EXPECT_EQ(silent->StartCount("merge_2"), 1);

    kyv::EventDispatcher::RaiseEvent(nullptr, AudioEvents::TOGGLE_MUSIC_SETTINGS);
    kyv::EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    app_->RunFrames(5, kFrame);

    Boot();
    audio = kyv::ModuleProvider::Get<kyv::AudioModule>();
    vibration = kyv::ModuleProvider::Get<kyv::VibrationModule>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Save()->GetValue(), R"({"isInit":true,"musicOn":false,"soundOn":true})");
    EXPECT_EQ(vibration->Save()->GetValue(), R"({"isInit":true,"vibrationOn":true})");
    EXPECT_FLOAT_EQ(Db("Music"), -80.0f);
    EXPECT_FLOAT_EQ(Db("Sound"), 0.0f);
    const auto* again = silent->LatestOf("music_bed");
    ASSERT_NE(again, nullptr) << "the music bed plays, silenced by its group";
    EXPECT_FLOAT_EQ(again->gain, 0.0f);
}

}  // namespace
}  // namespace app
