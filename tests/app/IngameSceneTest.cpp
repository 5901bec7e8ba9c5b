#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/ingame/IngameContent.h"
#include "game/board/ingame/RecycleBin.h"
#include "game/board/ingame/TrashField.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/effects/FlyText.h"
#include "game/ui/grid/ScreenFitting.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/level/LevelPopups.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// At 60 frames a second this is four seconds of game time, spent before the screen is first looked
// up.
constexpr int kFramesPastLoading = 240;
// ShownPopup looks in the Global layer by default, so popups of the in-game layer need this passed
// explicitly.
constexpr kyv::ScreenGroupTypes kIngame = kyv::ScreenGroupTypes::Ingame;

// The level being played, as the in-game screen sees it.
class FakeLevel : public eng::Component, public kyv::IIngameLevel {
  public:
    kyv::LevelDifficulties difficulty = kyv::LevelDifficulties::Normal;
    // One entry per call, holding its isCheat argument, so a single comparison checks both the
    // number of calls and how they were made.
    std::vector<bool> mergeAllCalls;
    kyv::LevelDifficulties IngameLevelDifficulty() const override { return difficulty; }
    void MergeAllPossible(bool isCheat) override { mergeAllCalls.push_back(isCheat); }
    void ResumeGameplay() override { ++resumed; }
    int resumed = 0;
};

// Counts one event without payload.
class Count {
  public:
    // The dispatcher keeps this object's address, so a Count has to stay where it was built and
    // take itself off in the destructor. Events raised before construction are not counted, which
    // lets a test start counting just before the step it checks.
    explicit Count(const char* name) {
        kyv::EventDispatcher::RegisterListener(this, name, {this, &Count::On});
    }
    ~Count() { kyv::EventDispatcher::RemoveListenersOf(this); }
    int count = 0;

  private:
    void On() { ++count; }
};

// The assembled game, headless, with the game field placed as the board's scene wiring
// places it: a board camera, the jar's boxes and the field connected to the in-game screen.
class IngameSceneTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // The data directory and the clock are set before the application exists, so nothing it
        // reads or writes while starting uses the real folder or today's date.
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::FreezeLocal({2025, 3, 1, 9, 0, 0});
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        AssembleGameScene(app_->scene());
        // The field is added before the first frame runs, so loading and the first layout already
        // find it.
        AddGameField();
        Frames(kFramesPastLoading);
        ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        // A fatal failure in SetUp makes gtest skip the test body, which is why the tests use ui
        // and screen without checking them for null.
        ASSERT_NE(ui, nullptr);
        screen = ui->GetScreen<kyv::ScreenInGame>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->gameObject().activeInHierarchy());
    }
    void TearDown() override {
        // The application goes first, while the frozen clock and the process state it was started
        // with are still in place. The fixture's raw pointers dangle from here on.
        app_.reset();
        eng::Clock::Unfreeze();
        ProcessStateTest::TearDown();
    }

    void AddGameField() {
        eng::Scene& scene = app_->scene();
        eng::GameObject& cameraObject = scene.CreateGameObject("BoardCamera");
        camera = &cameraObject.AddComponent<eng::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        eng::GameObject& root = scene.CreateGameObject("GamePlay");
        field = &root.AddComponent<kyv::GamePlayGroup>();
        field->mainCamera = camera;
        // The loop runs over the addresses of the field's pointers, so each wall gets its own
        // object and is stored in the matching member.
        for (eng::BoxCollider2D** box : {&field->upperBox, &field->leftBox, &field->rightBox}) {
            *box = &scene.CreateGameObject("Wall", &root.transform())
                        .AddComponent<eng::BoxCollider2D>();
        }
        eng::GameObject& ground = scene.CreateGameObject("Ground", &root.transform());
        field->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
        // A kinematic body is not pulled down by gravity or pushed by pieces, so the ground stays
        // where the layout puts it.
        field->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        field->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
        // Connected before the level is set, so the field already has the screen's rectangles to
        // lay the jar out from.
        kyv::ConnectIngameScreen(*field);
        field->SetNewLevel(1);
    }

    FakeLevel& AddLevel(kyv::LevelDifficulties difficulty) {
        auto& level = app_->scene().CreateGameObject("Level").AddComponent<FakeLevel>();
        level.difficulty = difficulty;
        // The key is the concrete FakeLevel type, so another call sets the same pool entry again.
        // The difficulty test relies on this to change levels between its cases.
        kyv::Pool::Set(typeid(FakeLevel), &level);
        return level;
    }

    // The step is fixed and does not depend on real time: 30 frames are half a second of game time
    // on any machine.
    void Frames(int count) { app_->RunFrames(count, kFrame); }
    // Invokes the click handler directly, with no pointer, hit test or interactable check, so it
    // does not show that a player could reach the button. The assertion leaves only this helper:
    // after a missing button the test itself goes on.
    static void Click(const eng::WeakRef<eng::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button.Get()->onClick().Invoke();
    }
    // Gives null in three cases alike: the layer has no popup controller, the controller has no
    // such popup, or the popup exists but is not active in the hierarchy. A null result therefore
    // means "not showing", not "not built".
    template <typename T>
    T* ShownPopup(kyv::ScreenGroupTypes layer = kyv::ScreenGroupTypes::Global) const {
        kyv::BasePopupController* popups = ui->GetPopupController(layer);
        T* popup = popups != nullptr ? popups->GetPopup<T>() : nullptr;
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
    // The messages of the floating texts showing under the in-game screen.
    std::vector<std::string> FlyTexts() const {
        std::vector<std::string> texts;
        for (kyv::FlyText* fly : screen->gameObject().GetComponentsInChildren<kyv::FlyText>()) {
            if (eng::Text* text = fly->text.Get()) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }
    // Dereferences without a check, so the screen must have its tab controller.
    kyv::IngameTabController& Tabs() const { return *screen->ingameTabController.Get(); }
    // The game's screen shown again, as a new game shows it.
    void ShowScreenAgain() {
        // Going home first makes the next event a real showing and not a repeat on a visible
        // screen. No frame runs after the second event, so the caller can still look at the
        // showing frame itself.
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME);
        Frames(30);
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_INGAME);
    }

    eng::test::TempFolder dataFolder;
    eng::LogCapture logs;
    std::unique_ptr<eng::Application> app_;
    // Borrowed from the scene inside app_; the fixture never deletes them.
    eng::Camera* camera = nullptr;
    kyv::GamePlayGroup* field = nullptr;
    kyv::UIModule* ui = nullptr;
    kyv::ScreenInGame* screen = nullptr;
};

TEST_F(IngameSceneTest, ButtonsOpenTheirPopupsTabsAndTheHomeScreen) {
    EXPECT_EQ(screen->txtLevel.Get()->text(), "LEVEL 1");
    auto* bar = screen->gameObject().GetComponentInChildren<kyv::CurrencyContainer>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isSetup()) << "the showing set the currency bar up";

    Click(screen->btnSettings);
    Frames(30);
    ASSERT_NE(ShownPopup<kyv::PopupSettingsIngame>(kIngame), nullptr);
    // Each popup is closed before the next button is clicked, so it cannot cover or hold back the
    // one that follows.
    ShownPopup<kyv::PopupSettingsIngame>(kIngame)->Dismiss(false, {});
    Frames(10);

    Click(screen->btnRestart);
    Frames(30);
    ASSERT_NE(ShownPopup<kyv::PopupRetry>(kIngame), nullptr);
    ShownPopup<kyv::PopupRetry>(kIngame)->Dismiss(false, {});
    Frames(10);

    Click(screen->btnShop);
    Frames(30);
    // The shop is a tab of this screen, not a popup, so the tab index is what shows that the
    // button worked.
    EXPECT_EQ(Tabs().CurrentTabIndex(), static_cast<int>(kyv::IngameTabs::IAPShop));
    // The event from anywhere does the same, and asking for the current tab changes nothing.
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                     kyv::EventList::UI::ShowScreenTabData(0));
    Frames(30);
    EXPECT_EQ(Tabs().CurrentTabIndex(), 0);
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                     kyv::EventList::UI::ShowScreenTabData(0));
    EXPECT_EQ(Tabs().CurrentTabIndex(), 0);

    // Created only now, so the count covers the home button alone.
    Count home(kyv::EventList::UI::SHOW_SCREEN_HOME);
    Click(screen->btnHome);
    Frames(30);
    EXPECT_EQ(home.count, 1);
    EXPECT_TRUE(ui->IsShowingScreenGroup(kyv::ScreenGroupTypes::Home));
}

// A paid revive from the lose popup puts the level back in play: the revive is announced,
// the level's state goes back to Gameplay and the popup closes.
TEST_F(IngameSceneTest, APaidReviveFromTheLosePopupPutsTheLevelBackInPlay) {
    FakeLevel& level = AddLevel(kyv::LevelDifficulties::Normal);
    auto* lose = ui->GetScreen<kyv::PopupLevelLose>();
    ASSERT_NE(lose, nullptr);
    Count revived(kyv::EventList::GamePlay::REVIVE_GAME);
    ui->ShowPopup<kyv::PopupLevelLose>(false, kyv::ShowActions::DismissCurrent, {},
                                       kyv::ScreenGroupTypes::Base);
    Frames(2);
    ASSERT_TRUE(lose->gameObject().activeInHierarchy());
    // No frame runs before the next check, so a level resumed by the refused attempt would be seen
    // at once.
    lose->TryRevive(false);  // too few coins: the shop opens, the level stays lost
    EXPECT_EQ(level.resumed, 0);
    lose->TryRevive(true);
    Frames(30);
    // One event over both attempts: the refused revive announced nothing, and the paid one
    // announced itself once.
    EXPECT_EQ(revived.count, 1);
    EXPECT_EQ(level.resumed, 1);
    // Reads activeSelf, so the popup itself must be switched off; being hidden by an inactive
    // parent would not pass.
    EXPECT_FALSE(lose->gameObject().activeSelf());
}

TEST_F(IngameSceneTest, MergeAllCheatIsHiddenUntilTheDebugRowShowsItAndReachesTheLevel) {
    FakeLevel& level = AddLevel(kyv::LevelDifficulties::Normal);
    eng::Button* cheat = screen->btnCheatMerge.Get();
    ASSERT_NE(cheat, nullptr);
    EXPECT_FALSE(cheat->gameObject().activeSelf());
    screen->ToggleBtnCheat();
    EXPECT_TRUE(cheat->gameObject().activeInHierarchy());
    Click(screen->btnCheatMerge);
    // Exactly one call, and it is marked as a cheat.
    EXPECT_EQ(level.mergeAllCalls, std::vector<bool>{true});
    screen->ToggleBtnCheat();
    EXPECT_FALSE(cheat->gameObject().activeSelf());
}

TEST_F(IngameSceneTest, DifficultyPopupFollowsOneFrameAfterTheScreenForHardLevelsOnly) {
    struct Case {
        kyv::LevelDifficulties difficulty;
        bool popup;
    };
    for (const Case& c :
         {Case{kyv::LevelDifficulties::Normal, false}, Case{kyv::LevelDifficulties::Hard, true},
          Case{kyv::LevelDifficulties::SuperHard, true}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        FakeLevel& level = AddLevel(c.difficulty);
        // Lives inside the loop, so the count starts from zero for each difficulty.
        Count shown(kyv::EventList::UI::ON_SCREEN_INGAME_SHOW);
        ShowScreenAgain();
        EXPECT_EQ(ShownPopup<kyv::PopupLevelDifficulty>(kIngame), nullptr)
            << "not on the showing frame";
        // The event is held back together with the popup: both are absent on the showing frame and
        // present two frames later.
        EXPECT_EQ(shown.count, 0);
        Frames(2);
        EXPECT_EQ(shown.count, 1);
        auto* popup = ShownPopup<kyv::PopupLevelDifficulty>(kIngame);
        EXPECT_EQ(popup != nullptr, c.popup);
        if (popup != nullptr) {
            // Checks both groups against the difficulty, so a popup showing the two at once, or
            // the wrong one, fails.
            EXPECT_EQ(popup->groupHard.Get()->activeSelf(),
                      c.difficulty == kyv::LevelDifficulties::Hard);
            EXPECT_EQ(popup->groupSuperHard.Get()->activeSelf(),
                      c.difficulty == kyv::LevelDifficulties::SuperHard);
            popup->Dismiss(false, {});
        }
        Frames(10);
        // The level is removed before the next case adds its own, and one more frame lets the
        // destruction take effect, so two levels never stand in the scene together.
        app_->scene().Destroy(level.gameObject());
        Frames(1);
    }
}

TEST_F(IngameSceneTest, TrashFieldTapOffersTheUpgradeOnlyWhenOnSaleAndNotOwnedForEver) {
    auto* trash = dynamic_cast<kyv::TrashField*>(screen->trashField.Get());
    ASSERT_NE(trash, nullptr);
    auto game = kyv::Pool::Get<kyv::Game>();

    // Not on sale: the tap answers with the hint alone.
    game->isHaveTrashBinUpgrade = false;
    Click(trash->trashFieldBtn);
    Frames(2);
    EXPECT_EQ(FlyTexts(), std::vector<std::string>{kyv::TrashField::kHint});
    EXPECT_EQ(ShownPopup<kyv::PopupTrashBinUpgrade>(), nullptr);
    // Three seconds for the hint to fade. If it were still up, the check for no floating text
    // beside the offer would fail.
    Frames(180);

    game->isHaveTrashBinUpgrade = true;
    Click(trash->trashFieldBtn);
    Frames(30);
    auto* offer = ShownPopup<kyv::PopupTrashBinUpgrade>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(FlyTexts().empty());
    offer->Dismiss(false, {});
    Frames(10);

    // The upgrade stays on sale here, so owning it for ever is the one thing that turns the offer
    // back into the hint.
    kyv::RewardUtils::ClaimReward(kyv::RewardData("TrashBin", kyv::RewardTypes::Infinite, 0),
                                  "shop", false);
    ASSERT_TRUE(kyv::ModuleProvider::Get<kyv::TrashBinModule>()->IsInfiniteTrashUpgrade());
    Click(trash->trashFieldBtn);
    Frames(2);
    EXPECT_EQ(FlyTexts(), std::vector<std::string>{kyv::TrashField::kHint});
    EXPECT_EQ(ShownPopup<kyv::PopupTrashBinUpgrade>(), nullptr);
}

TEST_F(IngameSceneTest, TrashFieldToggleSwapsTheBinAndShowingTheScreenResetsIt) {
    auto* trash = dynamic_cast<kyv::TrashField*>(screen->trashField.Get());
    ASSERT_NE(trash, nullptr);
    screen->ToggleTrashField(true);
    EXPECT_TRUE(trash->redTrash.Get()->activeSelf());
    EXPECT_FALSE(trash->normalTrash.Get()->activeSelf());
    ShowScreenAgain();
    // Checked without running a frame, so the reset has to happen during the showing itself.
    EXPECT_FALSE(trash->currentState());
    EXPECT_FALSE(trash->redTrash.Get()->activeSelf());
    EXPECT_TRUE(trash->normalTrash.Get()->activeSelf());
}

// The jar is laid out from the screen's rectangles: at the reference layout (80 pixels to a
// unit) the jar spans x -6 to 6, new pieces drop from y 6, the full line is at 4.625 and the
// bin sits at the trash field's centre. A relayout while the camera is slid aside reads the
// same places.
TEST_F(IngameSceneTest, GameFieldLaysOutFromTheScreensRectangles) {
    ASSERT_TRUE(field->isDoneSetupWall);
    // Pieces drop 0.2 units inside each wall: the range is -5.8 to 5.8 for a jar from -6 to 6.
    EXPECT_NEAR(field->spawnPosXMin(), -6.0f + 0.2f, 1e-3f);
    EXPECT_NEAR(field->spawnPosXMax(), 6.0f - 0.2f, 1e-3f);
    EXPECT_NEAR(field->SpawnPosY(), 6.0f, 1e-3f);
    EXPECT_NEAR(field->fullField()[2].y, 4.625f, 1e-3f);
    // The box's centre lies 5 units outside the jar's edge, at -11, since a collider is placed by
    // its middle and not by its inner face.
    EXPECT_NEAR(field->leftBox->transform().position().x, -6.0f - 5.0f, 1e-3f);
    // Pixels become units by taking off the screen's middle and dividing by 80: (290 - 960) / 80 =
    // -8.375. The ground's centre is 5 units lower, at -13.375.
    EXPECT_NEAR(field->bottomBox->transform().position().y, (290.0f - 960.0f) / 80.0f - 5.0f,
                1e-3f);
    const eng::Vec3 bin = field->recycleBin->position();
    // The middle of the field's pixel rectangle: x is (928 - 540) / 80 = 4.85, and y is (1556 -
    // 960) / 80 = 7.45.
    EXPECT_NEAR(bin.x, ((836.0f + 1020.0f) / 2 - 540.0f) / 80.0f, 1e-3f);
    EXPECT_NEAR(bin.y, ((1462.0f + 1650.0f) / 2 - 960.0f) / 80.0f, 1e-3f);

    screen->ShowTab(
        kyv::EventList::UI::ShowScreenTabData(static_cast<int>(kyv::IngameTabs::Sticker)));
    Frames(30);
    // Makes sure the camera really is aside; with the camera at zero, the relayout below would
    // prove nothing.
    ASSERT_GT(camera->transform().position().x, 1.0f);
    field->SetupGameplayWall();
    Frames(3);
    ASSERT_TRUE(field->isDoneSetupWall);
    EXPECT_NEAR(field->spawnPosXMin(), -6.0f + 0.2f, 1e-3f);
    EXPECT_NEAR(field->SpawnPosY(), 6.0f, 1e-3f);
}

TEST_F(IngameSceneTest, BoardCameraIsBackAtZeroAfterARoundTripToTheStickerTab) {
    // The width of the board camera's view in units: twice the half height, times width over
    // height. A half height of 12 on a 1080 by 1920 screen gives 24 * 0.5625 = 13.5.
    const float visible = 2.0f * camera->orthographicSize() * eng::Screen::width() /
                          static_cast<float>(eng::Screen::height());
    screen->ShowTab(
        kyv::EventList::UI::ShowScreenTabData(static_cast<int>(kyv::IngameTabs::Sticker)));
    Frames(5);
    const float midway = camera->transform().position().x;
    // After five frames the camera is strictly between its two ends, so the move is a slide and
    // not a jump.
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, visible);
    Frames(30);
    EXPECT_FLOAT_EQ(camera->transform().position().x, visible) << "the board slid left";
    screen->ShowTab(
        kyv::EventList::UI::ShowScreenTabData(static_cast<int>(kyv::IngameTabs::Gameplay)));
    Frames(30);
    // Compared exactly, not within a tolerance: a small remainder would stay in the board's
    // position and could add up over further trips.
    EXPECT_EQ(camera->transform().position().x, 0.0f);
    EXPECT_EQ(camera->transform().position().y, 0.0f);
    // The depth given in AddGameField must survive the slide, which moves the camera sideways
    // only.
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
}

TEST_F(IngameSceneTest, RecycleBinPlaysTheRemovalAndFollowsTheUpgrade) {
    // The field holds the view by a more general type, and the cast gives the test access to the
    // bin's own parts.
    auto* bin = dynamic_cast<kyv::RecycleBin*>(field->recycleBinView);
    ASSERT_NE(bin, nullptr);
    eng::SpriteRenderer* removing = bin->removingObject.Get();
    EXPECT_FALSE(removing->gameObject().activeSelf());
    kyv::UiArt art;
    field->RemoveItem(art.StarIcon(), {0.5f, 0.5f, 1.0f});
    EXPECT_TRUE(removing->gameObject().activeSelf());
    EXPECT_EQ(removing->sprite(), art.StarIcon());
    Frames(15);
    // A second removal while the first plays restarts it; only its own end hides the picture.
    field->RemoveItem(art.GiftIcon(), {0.7f, 0.7f, 1.0f});
    // This is 35 frames after the first removal and 20 after the second, and the picture must
    // still show. After the next 20 frames it must be gone, so one removal lasts between 20 and 40
    // frames.
    Frames(20);
    EXPECT_TRUE(removing->gameObject().activeSelf());
    EXPECT_EQ(removing->sprite(), art.GiftIcon());
    // The scale comes from the second removal, so the restart replaced the size as well as the
    // picture.
    EXPECT_FLOAT_EQ(removing->transform().localScale().x, 0.7f);
    Frames(20);
    EXPECT_FALSE(removing->gameObject().activeSelf());

    kyv::RewardUtils::ClaimReward(kyv::RewardData("TrashBin", kyv::RewardTypes::Time, 90), "shop",
                                  false);
    Frames(70);
    EXPECT_TRUE(bin->upgradeContainer.Get()->activeSelf());
    EXPECT_TRUE(bin->countdownContainer.Get()->activeSelf());
    // The reward's 90 counts minutes, so the countdown starts from 01:30:00. The 70 frames last
    // about 1.17 seconds, and the text has to be two seconds down by then.
    EXPECT_EQ(bin->upgradeCountdown.Get()->text(), "01:29:58") << "the module's second ticks";
    kyv::RewardUtils::ClaimReward(kyv::RewardData("TrashBin", kyv::RewardTypes::Infinite, 0),
                                  "shop", false);
    Frames(70);
    EXPECT_TRUE(bin->upgradeContainer.Get()->activeSelf());
    // The unlimited upgrade replaces the running one: the bin keeps its upgraded look while the
    // countdown goes away, although most of the 90 minutes are left.
    EXPECT_FALSE(bin->countdownContainer.Get()->activeSelf());
    using TrashBin = kyv::EventList::TrashBin;
    // Sent by hand with five seconds left, to show that the text for an unlimited upgrade wins
    // over the remaining time. The text is read without a frame in between, so the listener must
    // update it within the call.
    kyv::EventDispatcher::RaiseEvent(
        nullptr, TrashBin::ON_TRASH_UPGRADE_TIMER_UPDATED,
        TrashBin::TrashUpgradeTimerUpdateData(true, true, kyv::TimeSpan::FromSeconds(5)));
    EXPECT_EQ(bin->upgradeCountdown.Get()->text(), kyv::RecycleBin::kInfinite);
}

}  // namespace
}  // namespace app
