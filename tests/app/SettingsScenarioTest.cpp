#include <gtest/gtest.h>

#include <memory>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioModule.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "game/ui/popups/settings/UISettingToggle.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The assembled game, headless, launched twice on one data folder: the start-up waits for
// the loading popup's single close, and what the player switches in the in-game settings
// popup is what the next run's toggles show.
class SettingsScenarioTest : public kyv::test::ProcessStateTest {
  protected:
    void TearDown() override {
        app.reset();
        kyv::AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }

    void Launch() {
        app.reset();
        ResetAll();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<eng::Application>(options);
        app->scene().AddSystem<eng::AudioSystem>(std::make_unique<eng::SilentAudioBackend>());
        AssembleGameScene(app->scene());
        loadingCloses = 0;
        kyv::EventDispatcher::RegisterListener(
            this, kyv::EventList::UI::ON_POPUP_LOADING_CLOSE,
            kyv::EventDispatcher::Callback([this] { ++loadingCloses; }));
        app->RunFrames(300, kFrame);  // past the 3 s time-out, the bar and the close
    }

    kyv::PopupSettingsIngame* OpenSettings() {
        auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        ui->ShowPopup<kyv::PopupSettingsIngame>(false, kyv::ShowActions::None, {},
                                                kyv::ScreenGroupTypes::Base);
        app->RunFrames(2, kFrame);
        return ui->GetScreen<kyv::PopupSettingsIngame>();
    }
    static kyv::UISettingToggle* Toggle(kyv::PopupSettings& popup, kyv::SettingsToggleType type) {
        for (auto* toggle : popup.GetComponentsInChildren<kyv::UISettingToggle>(true)) {
            if (toggle->toggleType == type) {
                return toggle;
            }
        }
        return nullptr;
    }
    static bool ShowsOff(kyv::UISettingToggle* toggle) {
        return toggle->toggleOff.Get()->activeSelf();
    }

    eng::test::TempFolder dataFolder;
    std::unique_ptr<eng::Application> app;
    int loadingCloses = 0;
};

TEST_F(SettingsScenarioTest, TogglesSwitchedInOneRunShowTheSameInTheNext) {
    Launch();
    EXPECT_EQ(loadingCloses, 1);
    kyv::PopupSettingsIngame* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* music = Toggle(*settings, kyv::SettingsToggleType::Music);
    auto* hint = Toggle(*settings, kyv::SettingsToggleType::Hint);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(ShowsOff(music));
    EXPECT_FALSE(ShowsOff(hint));
    music->button.Get()->onClick().Invoke();
    hint->button.Get()->onClick().Invoke();
    EXPECT_TRUE(ShowsOff(music));
    EXPECT_TRUE(ShowsOff(hint));
    app->RunFrames(5, kFrame);

    Launch();
    EXPECT_EQ(loadingCloses, 1);
    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(ShowsOff(Toggle(*settings, kyv::SettingsToggleType::Music)));
    EXPECT_TRUE(ShowsOff(Toggle(*settings, kyv::SettingsToggleType::Hint)));
    EXPECT_FALSE(ShowsOff(Toggle(*settings, kyv::SettingsToggleType::Sound)));
}

}  // namespace
}  // namespace app
