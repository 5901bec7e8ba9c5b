/*
 * Checks that a settings toggle shows the state held by the module or record that owns the
 * setting, and that a click changes it there. A click goes through the real button to an event,
 * the owner updates its value, and the toggles of that setting redraw from it. The modules load
 * from and save to an in-memory store, which outlives a simulated restart. The store has to be set
 * before the modules are made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioModule.h"
#include "game/audio/VibrationModule.h"
#include "game/audio/VibrationModuleConfig.h"
#include "game/board/module/GameModule.h"
#include "game/board/module/GameModuleConfig.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/process/ProcessState.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/popups/settings/UISettingToggle.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

// The real audio and vibration modules over an in-memory store, and toggles made as the
// settings popups carry them. A restart takes the process state down and makes everything
// again from what the modules' records left in the store.
class SettingsToggleTest : public ProcessStateTest {
  protected:
    // Members are built before this body runs, so app is ready, and the audio system is in place
    // before SetUp creates the audio module. The silent backend plays nothing.
    SettingsToggleTest() {
        app.scene().AddSystem<eng::AudioSystem>(std::make_unique<eng::SilentAudioBackend>());
    }

    void SetUp() override {
        ProcessStateTest::SetUp();
        // These tables are static and would carry over from one test to the next, so they are
        // reset on the way in and again in TearDown.
        AudioModule::ResetSharedTables();
        ModuleDataSource::Set(store);
        MakeModules();
    }
    void TearDown() override {
        AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }

    // Also called by Restart, where it points audio and vibration at the new components; pointers
    // to the earlier modules must not be used after that.
    void MakeModules() {
        auto audioConfig = std::make_shared<AudioModuleConfig>();
        audioConfig->moduleName = AudioModule::kTypeName;
        audio = &app.scene().CreateGameObject("AudioModule").AddComponent<AudioModule>();
        audio->Init(audioConfig);
        auto vibrationConfig = std::make_shared<VibrationModuleConfig>();
        vibrationConfig->moduleName = VibrationModule::kTypeName;
        vibration =
            &app.scene().CreateGameObject("VibrationModule").AddComponent<VibrationModule>();
        vibration->Init(vibrationConfig);
        app.RunFrames(1, kFrame);
    }

    // Assembles the toggle while its object is inactive. The type, button and off marker are set
    // before ForceInitAwake, so that they are there when the toggle initialises. The returned
    // reference is valid only as long as the scene keeps the object.
    UISettingToggle& MakeToggle(SettingsToggleType type) {
        eng::GameObject& object = app.scene().CreateGameObjectWith<eng::RectTransform>("Toggle");
        object.SetActive(false);
        auto& button = object.AddComponent<eng::Button>();
        eng::GameObject& off =
            app.scene().CreateGameObjectWith<eng::RectTransform>("Off", &object.transform());
        auto& toggle = object.AddComponent<UISettingToggle>();
        toggle.toggleType = type;
        toggle.button = eng::WeakRef<eng::Button>(&button);
        toggle.toggleOff = eng::WeakRef<eng::GameObject>(&off);
        toggle.ForceInitAwake({});  // as the UI module does at its start-up
        object.SetActive(true);
        app.RunFrames(1, kFrame);
        return toggle;
    }

    // Reads the marker that is active while the setting is off, so a false result means the
    // setting is on.
    static bool ShowsOff(const UISettingToggle& toggle) {
        return toggle.toggleOff.Get()->activeSelf();
    }
    static void Click(UISettingToggle& toggle) { toggle.button.Get()->onClick().Invoke(); }

    // What the save cycle writes at a save: each module's record under its key.
    void SaveRecords() {
        store->Store(AudioSaveData::kKey, audio->Save()->GetValue());
        store->Store(VibrationSaveData::kKey, vibration->Save()->GetValue());
    }
    // The order matters: records are saved while the modules still exist, then the modules are
    // destroyed and the shared state is reset, and only then is the same store set again for the
    // new modules to load from. Toggles are not rebuilt here, so a test makes new ones to see the
    // restored state.
    void Restart() {
        SaveRecords();
        app.scene().DestroyImmediate(audio->gameObject());
        app.scene().DestroyImmediate(vibration->gameObject());
        ResetProcessState();
        AudioModule::ResetSharedTables();
        ModuleDataSource::Set(store);
        MakeModules();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    eng::Application app;
    std::shared_ptr<InMemoryModuleDataSource> store = std::make_shared<InMemoryModuleDataSource>();
    AudioModule* audio = nullptr;
    VibrationModule* vibration = nullptr;
};

TEST_F(SettingsToggleTest, FirstRunShowsMusicAndSoundOnAndVibrationOff) {
    EXPECT_FALSE(ShowsOff(MakeToggle(SettingsToggleType::Music)));
    EXPECT_FALSE(ShowsOff(MakeToggle(SettingsToggleType::Sound)));
    EXPECT_TRUE(ShowsOff(MakeToggle(SettingsToggleType::Vibration)));
}

TEST_F(SettingsToggleTest, TwoTogglesOfOneSettingStayInStep) {
    UISettingToggle& home = MakeToggle(SettingsToggleType::Music);
    UISettingToggle& ingame = MakeToggle(SettingsToggleType::Music);
    UISettingToggle& sound = MakeToggle(SettingsToggleType::Sound);
    // Music starts on, so this click turns it off. Only the first toggle is clicked, yet the
    // second must follow, while the sound toggle stays as it was.
    Click(home);
    EXPECT_FALSE(audio->Save()->musicOn);
    EXPECT_TRUE(ShowsOff(home));
    EXPECT_TRUE(ShowsOff(ingame));
    EXPECT_FALSE(ShowsOff(sound));
    // Clicking the other toggle turns music back on, which shows that it flips the shared value
    // and not a copy of its own.
    Click(ingame);
    EXPECT_TRUE(audio->Save()->musicOn);
    EXPECT_FALSE(ShowsOff(home));
    EXPECT_FALSE(ShowsOff(ingame));
}

TEST_F(SettingsToggleTest, SwitchedSettingsSurviveARestartThroughTheOwnersRecords) {
    // Sound goes from on to off and vibration from off to on, so both restored values differ from
    // the first-run ones and cannot be mistaken for defaults. Music is left alone and must still
    // be on.
    Click(MakeToggle(SettingsToggleType::Sound));
    Click(MakeToggle(SettingsToggleType::Vibration));
    Restart();
    EXPECT_FALSE(audio->Save()->soundOn);
    EXPECT_TRUE(vibration->Save()->vibrationOn);
    EXPECT_TRUE(ShowsOff(MakeToggle(SettingsToggleType::Sound)));
    EXPECT_FALSE(ShowsOff(MakeToggle(SettingsToggleType::Vibration)));
    EXPECT_FALSE(ShowsOff(MakeToggle(SettingsToggleType::Music)));
}

TEST_F(SettingsToggleTest, HintToggleFlipsThePlayersFlagThroughItsOwner) {
    // This module is the owner that answers the hint event; the toggle itself only asks for the
    // change.
    app.scene()
        .CreateGameObject("GameModule")
        .AddComponent<GameModule>()
        .Init(std::make_shared<GameModuleConfig>());
    UISettingToggle& hint = MakeToggle(SettingsToggleType::Hint);
    EXPECT_FALSE(ShowsOff(hint));
    Click(hint);
    EXPECT_FALSE(Pool::Get<PlayerSecret>()->hintHandOn);
    EXPECT_TRUE(ShowsOff(hint));
}

TEST_F(SettingsToggleTest, HintToggleFollowsThePlayersFlag) {
    // Set before the toggle is made, so its first drawing must already come from the flag.
    Pool::Get<PlayerSecret>()->hintHandOn = false;
    UISettingToggle& hint = MakeToggle(SettingsToggleType::Hint);
    EXPECT_TRUE(ShowsOff(hint));
    int raised = 0;
    // No GameModule exists in this test, so the listener plays the owner and sets the flag. The
    // toggle must raise the event once and read the flag again after the listener has run.
    EventDispatcher::RegisterListener(this, EventList::GamePlay::TOGGLE_HINT_SETTINGS,
                                      EventDispatcher::Callback([&] {
                                          ++raised;
                                          Pool::Get<PlayerSecret>()->hintHandOn = true;
                                      }));
    Click(hint);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(ShowsOff(hint));
    // The listener refers to the local counter, so it must be gone before the test returns.
    EventDispatcher::RemoveListenersOf(this);
}

// A destroyed toggle is never called back by the events it listened to.
TEST_F(SettingsToggleTest, DestroyedToggleHearsNothing) {
    UISettingToggle& doomed = MakeToggle(SettingsToggleType::Music);
    UISettingToggle& kept = MakeToggle(SettingsToggleType::Music);
    app.scene().Destroy(doomed.gameObject());
    // Lets the destruction finish before the click. From here on the doomed reference must not be
    // touched.
    app.RunFrames(1, kFrame);
    Click(kept);
    EXPECT_TRUE(ShowsOff(kept));
}

TEST_F(SettingsToggleTest, TypeOutsideTheFourRaisesAndShowsNothing) {
    // 7 matches none of Music, Sound, Vibration and Hint. The marker's initial state is not
    // prescribed, so the test compares it before and after the click.
    UISettingToggle& odd = MakeToggle(static_cast<SettingsToggleType>(7));
    bool before = ShowsOff(odd);
    Click(odd);
    EXPECT_EQ(ShowsOff(odd), before);
    EXPECT_TRUE(audio->Save()->musicOn);
}

}  // namespace
}  // namespace kyv::test
