#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/board/module/GameModuleConfig.h"
#include "game/board/module/GameplayConfig.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/BoxState.h"
#include "game/persistence/records/CollectionState.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/gallery/CatalogueThemeGallery.h"
#include "game/sticker/paste/PasterStickerController.h"
#include "game/sticker/paste/StickerGameplayGroup.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerUI.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/ui/home/TabHome.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The whole loop of the assembled game, headless and drawn off screen, played through its real
// input: a theme finished on the board, its Done box tapped, the picture decorated sticker by
// sticker and claimed; the gems arrive, the next themes come onto the board, and a restart on
// the same data folder keeps the theme decorated and brings the new boxes back.
class StickerLoopScenarioTest : public test::AssembledGameTest {
  protected:
    StickerLoopScenarioTest() : AssembledGameTest({2025, 5, 6, 10, 0, 0}) {}
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
    }
    void AfterLaunch() override {
        tab_ = app_->scene().FindObjectOfType<kyv::TabSticker>(true);
        ASSERT_NE(tab_, nullptr);
    }

    static std::vector<std::string> BoardThemes() {
        std::vector<std::string> ids;
        for (kyv::IBoardThemeBox* box : Level()->ThemeBoxes()) {
            ids.push_back(box->BoxThemeId());
        }
        return ids;
    }

    kyv::TabSticker* tab_ = nullptr;
};

TEST_F(StickerLoopScenarioTest, AFinishedThemeIsDecoratedClaimedAndStaysSoAfterARestart) {
    LaunchToBoard(26, 120);  // the pieces come to rest, the loading popup closes
    ASSERT_EQ(Level()->ThemeBoxes().size(), 1u);
    kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
    const std::string theme = box->BoxThemeId();

    EXPECT_TRUE(static_cast<bool>(tab_->stickerCamera)) << "the page slides the sticker camera";

    // The paste mode waits in the scene, tuned by the game module's gameplay configuration.
    auto module = kyv::ConfigProvider::Assets()->TryLoad<kyv::GameModuleConfig>();
    ASSERT_TRUE(module && module->gameplayConfig);
    auto* paste = app_->scene().FindObjectOfType<kyv::PasterStickerController>(true);
    ASSERT_NE(paste, nullptr);
    EXPECT_FLOAT_EQ(paste->tolerance, module->gameplayConfig->tolerance);
    EXPECT_FLOAT_EQ(paste->stickAnimationDuration, module->gameplayConfig->stickAnimationDuration);
    EXPECT_EQ(paste->gemEarnedAfterSticker, module->gameplayConfig->gemEarnedAfterSticker);
    auto* pasteGroup = app_->scene().FindObjectOfType<kyv::StickerGameplayGroup>(true);
    ASSERT_NE(pasteGroup, nullptr);
    EXPECT_FLOAT_EQ(pasteGroup->tolerance, module->gameplayConfig->tolerance);

    // The board's debug operation finishes the theme; its celebration closes by itself.
    Level()->CheatCompleteThemeBox();
    Seconds(4.0f);
    ASSERT_EQ(box->CurrentBoxState(), kyv::BoxState::Done);

    // The Done box's tap opens the sticker page with its theme.
    TapBoard(box->BoxPosition());
    Seconds(3.5f);  // the slide, the zoom and the bar sliding in
    ASSERT_TRUE(tab_->IsSetupDone());
    const int n = tab_->GoalCount();
    ASSERT_GT(n, 0);
    ASSERT_EQ(static_cast<int>(tab_->Outlines().size()), n);

    // Every sticker dragged from the bar so that its copy, under the pointer, lands on its
    // numbered slot.
    for (int i = 0; i < n && !tab_->IsWin(); ++i) {
        kyv::StickerUI* bar = BarSticker(*tab_, i);
        ASSERT_NE(bar, nullptr) << "sticker " << i << " is in the bar";
        const float lift = bar->dragLift * tab_->transform().lossyScale().x;
        kyv::StickerImage* slot = tab_->Outlines().at(i).Get();
        ASSERT_NE(slot, nullptr);
        // The placed sticker settles, the next one shows in the bar.
        Drag(UiScreen(*bar), UiScreen(*slot) - eng::Vec2{0.0f, lift}, 45);
        EXPECT_EQ(static_cast<int>(tab_->Placed().size()), i + 1) << "sticker " << i;
    }
    ASSERT_TRUE(tab_->IsWin());
    Seconds(7.0f);  // the colour picture wipes in, then the buttons
    ASSERT_TRUE(tab_->btnClaim.Get()->gameObject().activeInHierarchy());
    ASSERT_TRUE(Picture("decorated.png"));

    const int before = Gems();
    const int claim = tab_->GemClaim();
    EXPECT_EQ(claim, n);
    Tap(UiScreen(*tab_->btnClaim.Get()));
    Seconds(3.0f);  // the gems fly, the next themes spawn 0.1 s apart
    EXPECT_EQ(Gems(), before + claim);
    const std::vector<std::string> boxes = BoardThemes();
    EXPECT_FALSE(boxes.empty()) << "the next themes came onto the board";
    for (const std::string& id : boxes) {
        EXPECT_NE(id, theme) << "the claimed theme's box left the board";
    }
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->GetCollectionState(theme),
              kyv::CollectionState::Decorated);
    EXPECT_TRUE(logs.Contains("OnCompleteThemeBox: " + theme));
    ASSERT_TRUE(Picture("board-after-claim.png"));
    const int gems = Gems();

    Relaunch();
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->GetCollectionState(theme),
              kyv::CollectionState::Decorated);
    EXPECT_EQ(BoardThemes(), boxes);
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(logs.Contains("SpawnTheme Exception"));

    // The home gallery lists the board's catalogue, with the claimed theme decorated.
    auto* home = app_->scene().FindObjectOfType<kyv::TabHome>(true);
    ASSERT_NE(home, nullptr);
    auto gallery = std::dynamic_pointer_cast<kyv::CatalogueThemeGallery>(home->collectionConfig);
    ASSERT_NE(gallery, nullptr);
    bool listed = false;
    for (int i = 0; i < gallery->ThemeCount(); ++i) {
        const kyv::GalleryTheme entry = gallery->ThemeAt(i);
        if (entry.id == theme) {
            listed = true;
            EXPECT_TRUE(entry.decorated);
        }
    }
    EXPECT_TRUE(listed) << theme << " is in the gallery";
}

}  // namespace
}  // namespace app
