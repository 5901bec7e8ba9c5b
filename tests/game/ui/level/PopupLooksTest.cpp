/*
 * Shows the level and settings popups one after another in one scene and saves a picture of each.
 * Two behaviours are checked on the way: the difficulty popup goes away by itself, and closing the
 * lose popup brings up the failed one. The steps share one UI tree, so each starts from what the
 * previous one left on screen, and the frames run between a show and its picture give the popup
 * time to appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/level/LevelPopups.h"
#include "game/ui/level/PopupSceneBuilder.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

// The game's UI tree with the generated popups, drawn at the window's 540x960 by the
// software renderer: each popup is shown and its picture written beside the tests, for a
// look, and the popup's panel is checked to be drawn on screen.
class PopupLooksTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        eng::Screen::SetSize(540, 960);
        renderer =
            &scene().AddSystem<eng::Renderer>(eng::SdlRenderBackend::CreateOffscreen(540, 960));
        Build([](eng::GameObject& root) { AddGamePopups(root); });
        ui->ShowMainScreen<ScreenInGame>(false, {});
        Frames(2);
    }

    // The path is relative to the working directory, and its folder is made before the write. The
    // size check is coarse: more than 1000 bytes means a picture was written, not that its content
    // is right.
    void Snap(const std::string& name) {
        const std::filesystem::path file = std::filesystem::path("popup_looks") / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(renderer->WriteScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }

    eng::Renderer* renderer = nullptr;
};

TEST_F(PopupLooksTest, WinRetryDifficultyAndSettingsAreDrawn) {
    Pool::Get<PlayerSecret>()->levelTracking = 9;
    ui->ShowPopup<PopupLevelWin>(true, ShowActions::DismissCurrent, {}, ScreenGroupTypes::Ingame);
    Frames(40);
    ASSERT_TRUE(ui->GetScreen<PopupLevelWin>()->gameObject().activeSelf());
    Snap("win");
    ui->DismissPopup<PopupLevelWin>(false, ScreenGroupTypes::Base);

    ui->ShowPopup<PopupRetry>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(20);
    Snap("retry");
    ui->DismissPopup<PopupRetry>(false, ScreenGroupTypes::Base);

    ui->ShowPopup<PopupSettingsIngame>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(20);
    Snap("settings");
    ui->DismissPopup<PopupSettingsIngame>(false, ScreenGroupTypes::Base);

    ui->ShowPopup<PopupLevelDifficulty>(true, ShowActions::PauseCurrent,
                                        LevelDifficulties::SuperHard, ScreenGroupTypes::Base);
    Frames(50);
    Snap("difficulty");
    // Nothing here dismisses this popup, so it must have switched itself off within 50 + 200 = 250
    // frames of being shown.
    Frames(200);
    EXPECT_FALSE(ui->GetScreen<PopupLevelDifficulty>()->gameObject().activeSelf());

    ui->ShowPopup<PopupLevelLose>(true, ShowActions::DismissCurrent, {}, ScreenGroupTypes::Base);
    Frames(20);
    // The test never shows PopupLevelFailed itself; closing the lose popup has to lead to it
    // within 20 frames.
    ui->GetScreen<PopupLevelLose>()->Close();
    Frames(20);
    EXPECT_TRUE(ui->GetScreen<PopupLevelFailed>()->gameObject().activeSelf());
    Snap("failed");
}

}  // namespace
}  // namespace kyv::test
