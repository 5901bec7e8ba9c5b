/*
 * Plays sounds through the small components placed on scene objects, and through the module and
 * the event bus directly, then counts the voices that started on the silent backend. The cooldown
 * belongs to the track and not to the component, so two shortcuts with one id hold each other
 * back.
 */
#include "game/audio/SFXShortcut.h"

#include <gtest/gtest.h>

#include "game/core/modules/ModuleProvider.h"
#include "tests/game/audio/AudioModuleFixture.h"

namespace kyv::test {
namespace {

using AudioEvents = EventList::Audio;

class ShortcutTest : public AudioModuleTest {
  protected:
    void SetUp() override {
        AudioModuleTest::SetUp();
        Started();
        // Registered under its type, so that code without a pointer to the module can look it up.
        ModuleProvider::Register(typeid(AudioModule), module);
    }
};

TEST_F(ShortcutTest, TwoShortcutsOfOneIdShareTheTracksCooldown) {
    auto& first = app.scene().CreateGameObject("First").AddComponent<SFXShortcut>();
    auto& second = app.scene().CreateGameObject("Second").AddComponent<SFXShortcut>();
    first.Setup(AudioIds::CLICK_BUTTON, 2.0f);
    second.Setup(AudioIds::CLICK_BUTTON, 2.0f);
    // The first play at 10.0 s holds the track until 12.0 s, so the second shortcut's play at the
    // same moment is dropped, and its play at 12.1 s sounds.
    RunUntil(10.0);
    first.PlayAudio();
    second.PlayAudio();
    EXPECT_EQ(silent->StartCount("click"), 1);
    RunUntil(12.1);
    second.PlayAudio();
    EXPECT_EQ(silent->StartCount("click"), 2);
    second.StopAudio();
    EXPECT_FALSE(module->IsPlaying(AudioIds::CLICK_BUTTON));
    // The restart comes at the same moment as the play at 12.1 s and its stop, well inside two
    // seconds, and must still sound.
    second.RestartAudio();
    EXPECT_TRUE(module->IsPlaying(AudioIds::CLICK_BUTTON));
}

TEST_F(ShortcutTest, ButtonAndToggleShortcutsPlayOnTheirControls) {
    eng::GameObject& buttonObject = app.scene().CreateGameObject("Button");
    auto& button = buttonObject.AddComponent<eng::Button>();
    auto& onClick = buttonObject.AddComponent<SFXButton>();
    onClick.Setup(AudioIds::CLICK_BUTTON, 0.0f);
    button.onClick().Invoke();
    EXPECT_EQ(silent->StartCount("click"), 1);

    eng::GameObject& toggleObject = app.scene().CreateGameObject("Toggle");
    auto& toggle = toggleObject.AddComponent<eng::Toggle>();
    auto& onChange = toggleObject.AddComponent<SFXToggle>();
    onChange.Setup(AudioIds::BUBBLE_BREAK, 0.0f);
    // Turning on and then off makes two changes, hence two starts.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(silent->StartCount("pop"), 2) << "every change plays, whatever the value";

    // The controls and their shortcuts are destroyed while the module and scene are still alive.
    app.scene().DestroyImmediate(buttonObject);
    app.scene().DestroyImmediate(toggleObject);
}

TEST_F(ShortcutTest, HeadlessMergeAndLevelWinRaisedOnTheBusSound) {
    // As the board raises them: the merge through the module, the popup through the bus.
    module->PlayAudio(AudioIds::MERGE_LV1, false, 0, 0, false);
    EventDispatcher::RaiseEvent(AudioEvents::PLAY_AUDIO,
                                AudioEvents::PlayAudioData(AudioIds::LEVEL_WIN));
    Frames(1);
    const auto* merge = silent->LatestOf("merge_1");
    const auto* win = silent->LatestOf("level_win");
    ASSERT_NE(merge, nullptr);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(merge->bus, eng::AudioBus::Effects);
    EXPECT_GT(merge->gain, 0.0f);
    EXPECT_EQ(win->state, VoiceState::Playing);
}

}  // namespace
}  // namespace kyv::test
