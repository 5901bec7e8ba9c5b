#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/list/ListCellView.h"
#include "engine/ui/list/RecyclingListView.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/registry/Pool.h"
#include "game/features/rating/PopupRating.h"
#include "game/persistence/records/BoxState.h"
#include "game/sticker/gallery/TabStickerPreview.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerUI.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/home/TabHome.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/level/LevelPopups.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/tabs/BaseTabController.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The game's own configuration, copied into the test's folder with one value changed, and
// pointed at for as long as the copy lives; the generated theme content stays the build's.
class ConfiguredAssets {
  public:
    ConfiguredAssets(const fs::path& root, int rewardWinLevel) {
        content_ = fs::absolute(kyv::AssetPaths::ContentDirectory());
        const fs::path source = kyv::AssetPaths::Root();
        fs::create_directories(root);
        fs::copy(source, root / "assets", fs::copy_options::recursive);
        const fs::path module = root / "assets" / "config" / "GameModuleConfig.json";
        nlohmann::json config = nlohmann::json::parse(std::ifstream(module));
        config["rewardWinLevel"] = rewardWinLevel;
        std::ofstream(module) << config.dump(2);
        setenv("MERGEJAR_ASSETS", (root / "assets").c_str(), 1);
        setenv("MERGEJAR_CONTENT", content_.c_str(), 1);
    }
    ~ConfiguredAssets() {
        unsetenv("MERGEJAR_ASSETS");
        unsetenv("MERGEJAR_CONTENT");
    }

  private:
    fs::path content_;
};

// The screens a player meets, in the assembled game with its real configuration (the win
// reward set to 30), headless and drawn off screen, played through the real input: the home
// list scrolled to its first and last theme, PLAY back to the board, a finished theme
// decorated with each sticker's picture under the pointer while it is dragged, the colour
// reveal, the win popup and its coins, and what a restart finds in the saved data.
class ScreensScenarioTest : public test::AssembledGameTest {
  protected:
    ScreensScenarioTest() : AssembledGameTest({2025, 6, 2, 10, 0, 0}) {}
    void SetUp() override {
        AssembledGameTest::SetUp();
        assets_.emplace(buildFolder.Path(), 30);
        DrawFrames();
    }
    void TearDown() override {
        AssembledGameTest::TearDown();
        assets_.reset();
    }
    void AfterLaunch() override {
        tab_ = app_->scene().FindObjectOfType<kyv::TabSticker>(true);
        ASSERT_NE(tab_, nullptr);
    }

    // The screen rectangle of a UI element: lower-left and upper-right corners.
    static std::pair<eng::Vec2, eng::Vec2> ScreenRect(const eng::RectTransform& rect) {
        const auto corners = rect.GetWorldCorners();
        return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
    }
    static bool Holds(const eng::RectTransform& rect, eng::Vec2 point) {
        const auto [low, high] = ScreenRect(rect);
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
    }

    eng::test::TempFolder buildFolder;  // the configuration's copy
    std::optional<ConfiguredAssets> assets_;
    kyv::TabSticker* tab_ = nullptr;
};

TEST_F(ScreensScenarioTest, HomeListStickerBookAndWinPopupAsAPlayerMeetsThem) {
    LaunchToBoard(34, 120);  // the pieces come to rest, the loading popup closes
    auto* ingame = UI()->GetScreen<kyv::ScreenInGame>();
    ASSERT_NE(ingame, nullptr);

    // Home: the theme list scrolls by hand to its first card (the newest theme) and its last
    // (the first theme of the catalogue).
    TapButton(ingame->btnHome);
    Seconds(1.0f);
    auto* home = app_->scene().FindObjectOfType<kyv::TabHome>(true);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->gameObject().activeInHierarchy());
    eng::RecyclingListView* list = home->myScroller.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->ScrollSize(), 0.0f) << "more themes than the list shows at once";
    const auto* viewport = dynamic_cast<const eng::RectTransform*>(list->transform().parent());
    ASSERT_NE(viewport, nullptr);
    const auto [low, high] = ScreenRect(*viewport);
    const eng::Vec2 middle = (low + high) * 0.5f;
    const float reach = (high.y - low.y) * 0.4f;
    const eng::Vec2 upper = middle + eng::Vec2{0, reach};
    const eng::Vec2 lower = middle - eng::Vec2{0, reach};
    // The pointer moved down pulls the list down, showing what is above.
    for (int i = 0; i < 20 && list->ScrollPosition() > 0.0f; ++i) {
        Drag(upper, lower, 60);
    }
    EXPECT_EQ(list->ScrollPosition(), 0.0f);
    ASSERT_TRUE(Picture("home-first-theme.png"));
    for (int i = 0; i < 20 && list->ScrollPosition() < list->ScrollSize(); ++i) {
        Drag(lower, upper, 60);
    }
    EXPECT_EQ(list->ScrollPosition(), list->ScrollSize());
    ASSERT_TRUE(Picture("home-last-theme.png"));
    // The card at the end of the list is the catalogue's first theme, unlocked and named.
    kyv::GalleryCellUI* last = nullptr;
    for (eng::ListCellView* cell : list->ActiveCellViews()) {
        if (cell->dataIndex == list->NumberOfCells() - 1) {
            last = cell->gameObject().GetComponent<kyv::GalleryCellUI>();
        }
    }
    ASSERT_NE(last, nullptr) << "the last card is shown";
    const auto* lastRect = dynamic_cast<const eng::RectTransform*>(&last->transform());
    ASSERT_NE(lastRect, nullptr);
    EXPECT_GE(ScreenRect(*lastRect).first.y, low.y - 1.0f) << "the last card is not cut off";

    // The Stickers tab shows the theme the player is on, not an empty frame.
    auto* screenHome = UI()->GetScreen<kyv::ScreenHome>();
    ASSERT_NE(screenHome, nullptr);
    kyv::HomeTabController* homeTabs = screenHome->homeTabController.Get();
    ASSERT_NE(homeTabs, nullptr);
    auto* preview = homeTabs->GetTabStickerPreview();
    ASSERT_NE(preview, nullptr);
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME_TAB,
                                     kyv::EventList::UI::ShowScreenTabData(1));
    Seconds(1.0f);
    ASSERT_NE(preview->Data(), nullptr);
    EXPECT_FALSE(preview->txtStickerName.Get()->text().empty());
    ASSERT_TRUE(Picture("home-stickers-tab.png"));
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME_TAB,
                                     kyv::EventList::UI::ShowScreenTabData(0));
    Seconds(0.5f);

    // PLAY goes back to the board.
    TapButton(home->btnPlay);
    Seconds(1.5f);
    ASSERT_TRUE(ingame->gameObject().activeInHierarchy());
    EXPECT_FALSE(tab_->gameObject().activeInHierarchy()) << "no empty sticker page";

    // A finished theme's Done box opens the sticker book.
    ASSERT_FALSE(Level()->ThemeBoxes().empty());
    kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
    Level()->CheatCompleteThemeBox();
    Seconds(4.0f);
    ASSERT_EQ(box->CurrentBoxState(), kyv::BoxState::Done);
    TapBoard(box->BoxPosition());
    Seconds(3.5f);  // the slide, the zoom and the bar sliding in
    ASSERT_TRUE(tab_->IsSetupDone());
    const int n = tab_->GoalCount();
    ASSERT_GT(n, 0);
    ASSERT_TRUE(Picture("sticker-book.png"));
    // Every slot lies inside the page, zoomed in as it is.
    const auto* page = dynamic_cast<const eng::RectTransform*>(&tab_->transform());
    ASSERT_NE(page, nullptr);
    const auto [pageLow, pageHigh] = ScreenRect(*page);
    for (int i = 0; i < n; ++i) {
        const auto [slotLow, slotHigh] =
            ScreenRect(*tab_->Outlines().at(i).Get()->rectTransform.Get());
        EXPECT_GE(slotLow.x, pageLow.x - 1.0f) << "slot " << i;
        EXPECT_LE(slotHigh.x, pageHigh.x + 1.0f) << "slot " << i;
    }

    // Each sticker is dragged onto its slot; while held, its picture is under the pointer.
    for (int i = 0; i < n && !tab_->IsWin(); ++i) {
        kyv::StickerUI* bar = BarSticker(*tab_, i);
        ASSERT_NE(bar, nullptr) << "sticker " << i << " is in the bar";
        kyv::StickerImage* slot = tab_->Outlines().at(i).Get();
        ASSERT_NE(slot, nullptr);
        const eng::Vec2 target = UiScreen(*slot);
        DragAndHold(UiScreen(*bar), target);
        kyv::StickerImage* copy = bar->MovingSticker();
        ASSERT_NE(copy, nullptr) << "sticker " << i << " is being dragged";
        EXPECT_TRUE(Holds(*copy->rectTransform.Get(), target)) << "sticker " << i;
        if (i == 0) {
            ASSERT_TRUE(Picture("sticker-dragged.png"));
        }
        Input().InjectPointerUp(target);
        Frames(45);
        EXPECT_EQ(static_cast<int>(tab_->Placed().size()), i + 1) << "sticker " << i;
    }
    ASSERT_TRUE(tab_->IsWin());
    Seconds(2.9f);  // the picture has zoomed out; the colour wipes in under the fireworks
    ASSERT_TRUE(Picture("sticker-reveal.png"));
    Seconds(3.8f);
    ASSERT_TRUE(tab_->btnClaim.Get()->gameObject().activeInHierarchy());
    const int gemsBefore = Balance(kyv::CurrencyTypes::Gem);
    TapButton(tab_->btnClaim);
    Seconds(3.0f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gemsBefore + n);
    // The day's first claim asks for a rating; the player answers and closes it.
    auto* rating = UI()->GetScreen<kyv::PopupRating>();
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(rating->gameObject().activeInHierarchy());
    TapButton(rating->btnLike);
    Seconds(0.5f);
    TapButton(rating->listBtnOks.front());
    Seconds(1.0f);
    EXPECT_FALSE(rating->gameObject().activeInHierarchy());

    // The level's win popup offers the configured 30 coins, and grants them.
    auto* win = UI()->GetScreen<kyv::PopupLevelWin>();
    ASSERT_NE(win, nullptr);
    const int coinsBefore = Balance(kyv::CurrencyTypes::Coin);
    kyv::Pool::Get<kyv::GamePlayGroup>()->SetFinishPlay();
    Seconds(1.5f);
    ASSERT_TRUE(win->gameObject().activeInHierarchy());
    EXPECT_EQ(win->txtRewardValue.Get()->text(), "x30");
    ASSERT_TRUE(Picture("win-popup.png"));
    const eng::WeakRef<eng::Button> next =
        win->btnContinue.Get()->gameObject().activeSelf() ? win->btnContinue : win->btnContinueNoBG;
    TapButton(next);
    Seconds(3.0f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coinsBefore + 30);
    const int coins = Balance(kyv::CurrencyTypes::Coin);
    const int gems = Balance(kyv::CurrencyTypes::Gem);

    // A restart finds the coins and gems in the saved data.
    Relaunch();
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems);
    EXPECT_FALSE(logs.Contains("SpawnTheme Exception"));
}

}  // namespace
}  // namespace app
