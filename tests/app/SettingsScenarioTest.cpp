#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "game/ui/popups/settings/UISettingToggle.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless, launched twice on one data folder: the start-up waits for
// the loading popup's single close, and what the player switches in the in-game settings
// popup is what the next run's toggles show.
class SettingsScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        UseSilentAudio();
    }
    // Quits the running game, if any, and runs it again past its loading popup, counting
    // the popup's closes.
    void Boot() {
        StartAgain();
        loadingCloses = 0;
        kyv::EventDispatcher::RegisterListener(
            this, kyv::EventList::UI::ON_POPUP_LOADING_CLOSE,
            kyv::EventDispatcher::Callback([this] { ++loadingCloses; }));
        Frames(300);  // past the 3 s time-out, the bar and the close
    }

    kyv::PopupSettingsIngame* OpenSettings() {
        auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        ui->ShowPopup<kyv::PopupSettingsIngame>(false, kyv::ShowActions::None, {},
                                                kyv::ScreenGroupTypes::Base);
        Frames(2);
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

    int loadingCloses = 0;
};

TEST_F(SettingsScenarioTest, TogglesSwitchedInOneRunShowTheSameInTheNext) {
    Boot();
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
    app_->RunFrames(5, kFrame);

    Boot();
    EXPECT_EQ(loadingCloses, 1);
    settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(ShowsOff(Toggle(*settings, kyv::SettingsToggleType::Music)));
    EXPECT_TRUE(ShowsOff(Toggle(*settings, kyv::SettingsToggleType::Hint)));
    EXPECT_FALSE(ShowsOff(Toggle(*settings, kyv::SettingsToggleType::Sound)));
}

}  // namespace
}  // namespace app
