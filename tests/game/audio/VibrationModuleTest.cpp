/*
 * Runs the vibration module in a small application with a recording device in place of real
 * haptics, and checks which presets reach it and when. Requests arrive over the event bus,
 * directly or from shortcut components, and pass the on/off setting, the preset's cooldown and,
 * for beats, a coroutine. Save data is held in memory, so a test picks the starting setting by
 * storing a record before the module is created. Time moves only when frames are run, in steps of
 * 0.05 s.
 */
#include "game/audio/VibrationModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/VibrationShortcut.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

using VibrationEvents = EventList::Vibration;
using eng::HapticPreset;

// Records every request with the scaled time it came at.
class TimedHaptics : public eng::Haptics {
  public:
    struct Play {
        HapticPreset preset;
        double time;
    };
    std::vector<Play> played;
    int initializeCount = 0;
    int stopCount = 0;
    std::vector<bool> focus;

    void Initialize() override { ++initializeCount; }
    void PlayPreset(HapticPreset preset) override { played.push_back({preset, eng::Time::time()}); }
    void Stop() override { ++stopCount; }
    void SetApplicationFocus(bool focused) override { focus.push_back(focused); }
    // The module must pass presets on even though the device reports no support, since the tests
    // expect them to be recorded.
    bool IsSupported() const override { return false; }
};

class VibrationModuleTest : public ProcessStateTest {
  protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        ProcessStateTest::SetUp();
        ModuleDataSource::Set(dataSource);
    }
    // The application goes first, so its scene and module are destroyed while the process-wide
    // state they use is still in place.
    void TearDown() override {
        app.reset();
        ProcessStateTest::TearDown();
    }

    // Order matters here. The raw pointer is taken before the move empties the unique_ptr, and the
    // device is handed over before Init so that the module starts on the recorder. The module then
    // owns the device, so haptics is valid only as long as the module.
    VibrationModule& Create() {
        app = std::make_unique<eng::Application>();
        eng::GameObject& object = app->scene().CreateGameObject("VibrationModule");
        module = &object.AddComponent<VibrationModule>();
        auto device = std::make_unique<TimedHaptics>();
        haptics = device.get();
        module->SetHaptics(std::move(device));
        auto config = std::make_shared<VibrationModuleConfig>();
        config->moduleName = VibrationModule::kTypeName;
        // MERGE is listed twice on purpose, with different presets, to show which row a lookup
        // takes.
        config->vibrationPresets = {
            {VibrationIds::MERGE, true, HapticPreset::LightImpact, false, "", 0.0f},
            {VibrationIds::LEVEL_WIN, true, HapticPreset::Success, false, "", 0.0f},
            {VibrationIds::MERGE, true, HapticPreset::HeavyImpact, false, "", 0.0f},
        };
        module->Init(config);
        Frames(1);
        return *module;
    }
    // The record must be stored before Create, because the module takes its setting from it while
    // starting up. Without a record it starts with vibration off.
    VibrationModule& CreateOn() {
        dataSource->Store(VibrationSaveData::kKey, R"({"isInit":true,"vibrationOn":true})");
        return Create();
    }

    void Frames(int count, float delta = kFrame) { app->RunFrames(count, delta); }
    // Steps whole frames until the given scaled time. The small slack absorbs rounding: sixty
    // steps of 0.05 may add up to slightly less than 3.0, and without it one more frame would run
    // and end at 3.05.
    void RunUntil(double seconds) {
        while (eng::Time::time() + 1e-6 < seconds) {
            Frames(1, kFrame);
        }
    }
    void Raise(const char* id, float cooldown = 0, int beats = 0, float delay = 0) {
        EventDispatcher::RaiseEvent(VibrationEvents::PLAY_VIBRATION,
                                    VibrationEvents::PlayVibrationData(id, cooldown, beats, delay));
    }
    // Counts the running coroutines of the whole scene, so callers compare it with a count taken
    // earlier.
    std::size_t Routines() {
        return app->scene().GetOrAddSystem<eng::CoroutineRunner>().RunningCount();
    }

    std::shared_ptr<InMemoryModuleDataSource> dataSource =
        std::make_shared<InMemoryModuleDataSource>();
    std::unique_ptr<eng::Application> app;
    VibrationModule* module = nullptr;
    TimedHaptics* haptics = nullptr;
};

TEST_F(VibrationModuleTest, FirstRunIsOffUntilThePlayerTurnsItOn) {
    Create();
    EXPECT_EQ(haptics->initializeCount, 1);
    EXPECT_EQ(module->Save()->GetValue(), R"({"isInit":true,"vibrationOn":false})");
    Raise(VibrationIds::MERGE);
    // Three beats 0.1 s apart would fall at 0, 0.1 and 0.2 s. Ten frames cover 0.5 s, so a beat
    // that slipped through would be seen.
    Raise(VibrationIds::MERGE, 0, 3, 0.1f);
    Frames(10);
    EXPECT_TRUE(haptics->played.empty());

    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    // The toggle changes the save record at once, with no frame between.
    EXPECT_EQ(module->Save()->GetValue(), R"({"isInit":true,"vibrationOn":true})");
    Raise(VibrationIds::MERGE);
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_EQ(haptics->played[0].preset, HapticPreset::LightImpact) << "the first preset wins";
}

TEST_F(VibrationModuleTest, CooldownBlocksOnlyItsOwnId) {
    CreateOn();
    RunUntil(3.0);
    // Played at 3.0 s with a cooldown of 0.5 s, so MERGE is blocked at 3.25 s and free again at
    // 3.5 s.
    Raise(VibrationIds::MERGE, 0.5f);
    RunUntil(3.25);
    Raise(VibrationIds::MERGE);
    Raise(VibrationIds::LEVEL_WIN);
    EXPECT_EQ(haptics->played.size(), 2u) << "the merge is blocked, the win is not";
    RunUntil(3.5);
    Raise(VibrationIds::MERGE);
    EXPECT_EQ(haptics->played.size(), 3u);
    Raise(VibrationIds::MERGE);
    EXPECT_EQ(haptics->played.size(), 4u) << "a cooldown of 0 never blocks";
    // An id without a preset plays nothing.
    Raise("Vibration.UNKNOWN");
    EXPECT_EQ(haptics->played.size(), 4u);
}

TEST_F(VibrationModuleTest, BeatsComeAtZeroPointTwoAndPointFourAndEndAtPointSix) {
    CreateOn();
    RunUntil(1.0);
    const double start = eng::Time::time();
    const std::size_t before = Routines();
    // The first beat plays at once and the others follow at 0.2 s and 0.4 s. The coroutine waits
    // once more after the last beat, so it is still running at 0.55 s and ends at 0.6 s.
    Raise(VibrationIds::MERGE, 5.0f, 3, 0.2f);
    EXPECT_EQ(Routines(), before + 1);
    RunUntil(start + 0.55);
    ASSERT_EQ(haptics->played.size(), 3u) << "beats set no cooldown and the payload's is unused";
    EXPECT_NEAR(haptics->played[0].time - start, 0.0, 1e-4);
    EXPECT_NEAR(haptics->played[1].time - start, 0.2, 1e-4);
    EXPECT_NEAR(haptics->played[2].time - start, 0.4, 1e-4);
    EXPECT_EQ(Routines(), before + 1);
    RunUntil(start + 0.6);
    EXPECT_EQ(Routines(), before);
    EXPECT_EQ(haptics->played.size(), 3u);
}

TEST_F(VibrationModuleTest, TurningVibrationOffSilencesTheRemainingBeats) {
    CreateOn();
    const double start = eng::Time::time();
    Raise(VibrationIds::MERGE, 0, 3, 0.2f);
    RunUntil(start + 0.1);
    // The switch is read at each beat, not just at the start: the beat at 0 s has played, and
    // those due at 0.2 s and 0.4 s stay silent.
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    RunUntil(start + 0.7);
    EXPECT_EQ(haptics->played.size(), 1u);
}

TEST_F(VibrationModuleTest, StopAllActsOnlyWhileOn) {
    CreateOn();
    // Sets up both things a stop has to clear: a ready time about ten seconds ahead and a running
    // sequence of five beats.
    Raise(VibrationIds::MERGE, 10.0f);
    Raise(VibrationIds::LEVEL_WIN, 0, 5, 0.2f);
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::STOP_ALL_VIBRATION);
    EXPECT_EQ(haptics->stopCount, 0);
    EXPECT_GT(module->FindPreset(VibrationIds::MERGE)->readyTime, 5.0f) << "left as it was";

    // No frame runs between switching off and on again, so the beat sequence is still alive when
    // the second stop arrives.
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::STOP_ALL_VIBRATION);
    EXPECT_EQ(haptics->stopCount, 1);
    EXPECT_FLOAT_EQ(module->FindPreset(VibrationIds::MERGE)->readyTime, 0.0f);
    const std::size_t played = haptics->played.size();
    Raise(VibrationIds::MERGE);
    EXPECT_EQ(haptics->played.size(), played + 1) << "the cooldown is cleared";
    // Twenty frames cover 1.0 s, past the last beat that would have come at 0.8 s.
    Frames(20);
    EXPECT_EQ(haptics->played.size(), played + 1) << "the beat sequence was stopped";
}

TEST_F(VibrationModuleTest, FocusChangesReachTheDevice) {
    Create();
    app->SetFocused(false);
    app->SetFocused(true);
    EXPECT_EQ(haptics->focus, (std::vector<bool>{false, true}));
}

TEST_F(VibrationModuleTest, ShortcutIgnoresClicksDuringItsCooldownWhateverVibrated) {
    CreateOn();
    auto& shortcut = app->scene().CreateGameObject("Button").AddComponent<VibrationShortcut>();
    // The third argument is false, so the click goes through the module's preset for the id. The
    // 1.0 s cooldown is kept by the shortcut itself: played at 2.0 s, ignored at 2.5 s, played
    // again at 3.0 s.
    shortcut.Setup(VibrationIds::MERGE, HapticPreset::Selection, false, 1.0f);
    RunUntil(2.0);
    shortcut.PlayVibration();
    EXPECT_EQ(haptics->played.size(), 1u);
    RunUntil(2.5);
    shortcut.PlayVibration();
    EXPECT_EQ(haptics->played.size(), 1u);
    RunUntil(3.0);
    shortcut.PlayVibration();
    EXPECT_EQ(haptics->played.size(), 2u);

    // A click with vibration off plays nothing but still starts the cooldown.
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    RunUntil(4.0);
    // This silent click at 4.0 s holds the shortcut until 5.0 s, so the click at 4.5 s is ignored
    // although vibration is on again.
    shortcut.PlayVibration();
    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    RunUntil(4.5);
    shortcut.PlayVibration();
    EXPECT_EQ(haptics->played.size(), 2u);
}

TEST_F(VibrationModuleTest, ShortcutsOwnPatternHonoursVibrationOff) {
    Create();
    auto& shortcut = app->scene().CreateGameObject("Button").AddComponent<VibrationShortcut>();
    shortcut.Setup(VibrationIds::MERGE, HapticPreset::RigidImpact, true, 0.0f);
    shortcut.PlayVibration();
    EXPECT_TRUE(haptics->played.empty());

    EventDispatcher::RaiseEvent(nullptr, VibrationEvents::TOGGLE_VIBRATION_SETTINGS);
    // Puts the MERGE preset on a ten second cooldown. The shortcut's own pattern plays at the same
    // moment all the same, as the second entry.
    module->PlayVibration(VibrationIds::MERGE, 10.0f);
    shortcut.PlayVibration();
    ASSERT_EQ(haptics->played.size(), 2u) << "the own pattern skips the preset's cooldown";
    EXPECT_EQ(haptics->played[1].preset, HapticPreset::RigidImpact);
}

TEST_F(VibrationModuleTest, ButtonClicksVibrate) {
    CreateOn();
    eng::GameObject& object = app->scene().CreateGameObject("Button");
    auto& button = object.AddComponent<eng::Button>();
    auto& shortcut = object.AddComponent<VibrationButton>();
    // The reference is filled as soon as the component is added, with no frame between, so the
    // button has to be on the object first.
    EXPECT_EQ(shortcut.btn.Get(), &button);
    shortcut.Setup(VibrationIds::LEVEL_WIN, HapticPreset::Selection, false, 0.0f);
    button.onClick().Invoke();
    ASSERT_EQ(haptics->played.size(), 1u);
    // Success comes from the module's LEVEL_WIN row. The Selection preset given to Setup is not
    // used, because the own pattern is off.
    EXPECT_EQ(haptics->played[0].preset, HapticPreset::Success);
    app->scene().DestroyImmediate(object);
}

}  // namespace
}  // namespace kyv::test
