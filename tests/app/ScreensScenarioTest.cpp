#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/list/ListCellView.h"
#include "engine/ui/list/RecyclingListView.h"
#include "game/audio/AudioModule.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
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
#include "tests/app/FirstSteps.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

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
class ScreensScenarioTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        kyv::AudioModule::ResetSharedTables();
        assets_.emplace(dataFolder.Path() / "build", 30);
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path() / "data");
        eng::Clock::FreezeLocal({2025, 6, 2, 10, 0, 0});
    }
    void TearDown() override {
        app_.reset();
        platform_.reset();
        eng::Clock::Unfreeze();
        kyv::AudioModule::ResetSharedTables();
        assets_.reset();
        ProcessStateTest::TearDown();
    }

    void Launch() {
        eng::Random::Seed(34);
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        platform_ = std::make_unique<PlatformSetup>();
        ASSERT_TRUE(platform_->Install(app_->scene(), true, true));
        app_->scene().GetOrAddSystem<eng::InputSystem>();
        app_->scene().GetOrAddSystem<eng::EventSystem>();
        AssembleGameScene(app_->scene());
        for (int i = 0; i < 900 && !(Level() && Level()->IsCreatedLevel()); ++i) {
            Frames(1);
        }
        ASSERT_NE(Level(), nullptr);
        ASSERT_TRUE(Level()->IsCreatedLevel());
        test::FinishFirstSteps();
        Frames(120);  // the pieces come to rest, the loading popup is gone
        tab_ = app_->scene().FindObjectOfType<kyv::TabSticker>(true);
        ASSERT_NE(tab_, nullptr);
    }
    void Relaunch() {
        const std::int64_t now = eng::Clock::UtcNowTicks();
        app_.reset();
        platform_.reset();
        ResetAll();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path() / "data");
        eng::Clock::Freeze(now);
        Launch();
    }

    static kyv::LevelController* Level() { return kyv::Pool::Get<kyv::LevelController>(); }
    static kyv::UIModule& UI() { return *kyv::ModuleProvider::Get<kyv::UIModule>(); }
    static int Wallet(kyv::CurrencyTypes type) {
        return kyv::ModuleProvider::Get<kyv::CurrencyModule>()->GetCurrency(type);
    }
    void Frames(int count) { app_->RunFrames(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame)); }
    eng::InputSystem& Input() { return *app_->scene().GetSystem<eng::InputSystem>(); }
    eng::Vec2 BoardScreen(eng::Vec3 world) const {
        const eng::Vec3 screen = eng::Camera::Main(app_->scene())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    static eng::Vec2 UiScreen(const eng::Component& component) {
        const eng::Vec3 p = component.transform().position();
        return {p.x, p.y};
    }
    void Tap(eng::Vec2 at) {
        Input().InjectPointerDown(at);
        Frames(2);
        Input().InjectPointerUp(at);
        Frames(2);
    }
    void TapButton(const eng::WeakRef<eng::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        ASSERT_TRUE(button.Get()->gameObject().activeInHierarchy());
        Tap(UiScreen(*button.Get()));
    }
    // A finger drag from `from` to `to` and a release there; the list glides to a stop.
    void Drag(eng::Vec2 from, eng::Vec2 to) {
        DragAndHold(from, to, 8);
        Input().InjectPointerUp(to);
        Frames(60);
    }
    // Presses at `from`, moves to `to` in steps and stays there, still pressed. The first
    // move goes up, as a finger lifting a sticker out of the bar does (a sideways one would
    // scroll the bar).
    void DragAndHold(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
        Input().InjectPointerDown(from);
        Frames(1);
        Input().InjectPointerMove(from + eng::Vec2{0.0f, to.y >= from.y ? 30.0f : -30.0f});
        Frames(1);
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            Input().InjectPointerMove(from + (to - from) * t);
            Frames(1);
        }
    }
    kyv::StickerUI* Bar(int number) const {
        for (const auto& entry : tab_->BarStickers()) {
            if (kyv::StickerUI* bar = entry.Get();
                bar != nullptr && bar->StickerCount() == number) {
                return bar;
            }
        }
        return nullptr;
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
    void Picture(const std::string& name) {
        const fs::path file = dataFolder.Path() / name;
        ASSERT_TRUE(platform_->WriteScreenshot(file));
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        }
    }

    eng::test::TempFolder dataFolder;
    eng::LogCapture logs;
    std::optional<ConfiguredAssets> assets_;
    std::unique_ptr<PlatformSetup> platform_;
    std::unique_ptr<eng::Application> app_;
    kyv::TabSticker* tab_ = nullptr;
};

TEST_F(ScreensScenarioTest, HomeListStickerBookAndWinPopupAsAPlayerMeetsThem) {
    Launch();
    auto* ingame = UI().GetScreen<kyv::ScreenInGame>();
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
        Drag(upper, lower);
    }
    EXPECT_EQ(list->ScrollPosition(), 0.0f);
    Picture("home-first-theme.png");
    for (int i = 0; i < 20 && list->ScrollPosition() < list->ScrollSize(); ++i) {
        Drag(lower, upper);
    }
    EXPECT_EQ(list->ScrollPosition(), list->ScrollSize());
    Picture("home-last-theme.png");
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
    auto* screenHome = UI().GetScreen<kyv::ScreenHome>();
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
    Picture("home-stickers-tab.png");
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
    Tap(BoardScreen(box->BoxPosition()));
    Seconds(3.5f);  // the slide, the zoom and the bar sliding in
    ASSERT_TRUE(tab_->IsSetupDone());
    const int n = tab_->GoalCount();
    ASSERT_GT(n, 0);
    Picture("sticker-book.png");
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
        kyv::StickerUI* bar = Bar(i);
        ASSERT_NE(bar, nullptr) << "sticker " << i << " is in the bar";
        kyv::StickerImage* slot = tab_->Outlines().at(i).Get();
        ASSERT_NE(slot, nullptr);
        const eng::Vec2 target = UiScreen(*slot);
        DragAndHold(UiScreen(*bar), target);
        kyv::StickerImage* copy = bar->MovingSticker();
        ASSERT_NE(copy, nullptr) << "sticker " << i << " is being dragged";
        EXPECT_TRUE(Holds(*copy->rectTransform.Get(), target)) << "sticker " << i;
        if (i == 0) {
            Picture("sticker-dragged.png");
        }
        Input().InjectPointerUp(target);
        Frames(45);
        EXPECT_EQ(static_cast<int>(tab_->Placed().size()), i + 1) << "sticker " << i;
    }
    ASSERT_TRUE(tab_->IsWin());
    Seconds(2.9f);  // the picture has zoomed out; the colour wipes in under the fireworks
    Picture("sticker-reveal.png");
    Seconds(3.8f);
    ASSERT_TRUE(tab_->btnClaim.Get()->gameObject().activeInHierarchy());
    const int gemsBefore = Wallet(kyv::CurrencyTypes::Gem);
    TapButton(tab_->btnClaim);
    Seconds(3.0f);
    EXPECT_EQ(Wallet(kyv::CurrencyTypes::Gem), gemsBefore + n);
    // The day's first claim asks for a rating; the player answers and closes it.
    auto* rating = UI().GetScreen<kyv::PopupRating>();
    ASSERT_NE(rating, nullptr);
    ASSERT_TRUE(rating->gameObject().activeInHierarchy());
    TapButton(rating->btnLike);
    Seconds(0.5f);
    TapButton(rating->listBtnOks.front());
    Seconds(1.0f);
    EXPECT_FALSE(rating->gameObject().activeInHierarchy());

    // The level's win popup offers the configured 30 coins, and grants them.
    auto* win = UI().GetScreen<kyv::PopupLevelWin>();
    ASSERT_NE(win, nullptr);
    const int coinsBefore = Wallet(kyv::CurrencyTypes::Coin);
    kyv::Pool::Get<kyv::GamePlayGroup>()->SetFinishPlay();
    Seconds(1.5f);
    ASSERT_TRUE(win->gameObject().activeInHierarchy());
    EXPECT_EQ(win->txtRewardValue.Get()->text(), "x30");
    Picture("win-popup.png");
    const eng::WeakRef<eng::Button> next =
        win->btnContinue.Get()->gameObject().activeSelf() ? win->btnContinue : win->btnContinueNoBG;
    TapButton(next);
    Seconds(3.0f);
    EXPECT_EQ(Wallet(kyv::CurrencyTypes::Coin), coinsBefore + 30);
    const int coins = Wallet(kyv::CurrencyTypes::Coin);
    const int gems = Wallet(kyv::CurrencyTypes::Gem);

    // A restart finds the coins and gems in the saved data.
    Relaunch();
    EXPECT_EQ(Wallet(kyv::CurrencyTypes::Coin), coins);
    EXPECT_EQ(Wallet(kyv::CurrencyTypes::Gem), gems);
    EXPECT_FALSE(logs.Contains("SpawnTheme Exception"));
}

}  // namespace
}  // namespace app
