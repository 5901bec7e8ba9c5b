/*
 * Drives the win, retry and difficulty popups inside the game's UI tree and checks what they show,
 * what they grant and which level events they raise. The fixture fills the level settings, sets up
 * a wallet, listens to the level and coin fly events, and builds the popups in the in-game layer.
 * Tests open a popup through the UI module or an event, click its buttons and compare the journal
 * of events. The order in the journal matters, since coins must be granted and flown before the
 * level ends, and quitting must come before restarting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/level/LevelPopups.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

using Names = std::vector<std::string>;

// The game's UI tree with the level popups in the in-game layer, and a journal of the
// level events they raise.
class LevelPopupsTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // The settings are filled before the UI is built, because the popups already read them
        // when they wake.
        Pool::Get<LevelPopupSettings>()->rewardWinLevel = 20;
        Pool::Get<LevelPopupSettings>()->levelShowX2Reward = 5;
        for (const char* name :
             {EventList::GamePlay::PAUSE_GAME, EventList::GamePlay::RESUME_GAME,
              EventList::GamePlay::LEVEL_QUIT, EventList::GamePlay::LEVEL_RESTART,
              EventList::GamePlay::LEVEL_END}) {
            EventDispatcher::RegisterListener(
                this, name, EventDispatcher::Callback([this, name] { events.push_back(name); }));
        }
        wallet = &scene().CreateGameObject("Wallet").AddComponent<CurrencyModule>();
        auto walletConfig = std::make_shared<BaseModuleConfig>();
        walletConfig->moduleName = CurrencyModule::kTypeName;
        // The wallet is a real currency module, set up before any popup exists, so a granted
        // reward can be read back as a balance.
        wallet->Init(walletConfig);
        EventDispatcher::RegisterListener<EventList::Currency::CurrencyFlyData>(
            this, EventList::Currency::CURRENCY_FLY,
            EventDispatcher::TypedCallback<EventList::Currency::CurrencyFlyData>(
                [this](const EventList::Currency::CurrencyFlyData& fly) {
                    events.push_back("fly");
                    flyAmounts.push_back(fly.amount);
                    // The completion callback is kept instead of being called, so the test decides
                    // when the coins land and can look at the state in between.
                    flyDone = fly.onComplete;
                }));
        Build([this](eng::GameObject& root) {
            eng::Transform* layer = Find(root.transform(), "IngameGroup");
            win = &Popup<PopupLevelWin>(layer, "Win");
            win->txtRewardValue = Label(*win, "Reward");
            win->txtRewardValueX2 = Label(*win, "RewardX2");
            win->btnContinue = MakeButton(*win, "Continue");
            win->btnContinueNoBG = MakeButton(*win, "ContinueLink");
            win->btnNextX2 = MakeButton(*win, "NextX2");
            retry = &Popup<PopupRetry>(layer, "Retry");
            retry->txtCoin = Label(*retry, "Coin");
            retry->btnRetry = MakeButton(*retry, "RetryButton");
            banner = &Popup<PopupLevelDifficulty>(layer, "Difficulty");
            banner->imgDarkBG = eng::WeakRef<eng::Image>(
                &Child(banner->transform(), "Dark").AddComponent<eng::Image>());
            eng::GameObject& hard = Child(banner->transform(), "Hard");
            eng::GameObject& superHard = Child(banner->transform(), "SuperHard");
            banner->groupHard = eng::WeakRef<eng::GameObject>(&hard);
            banner->groupSuperHard = eng::WeakRef<eng::GameObject>(&superHard);
            for (eng::GameObject* group : {&hard, &superHard}) {
                // The skulls of both groups go into one flat list: indices 0 to 2 belong to Hard,
                // 3 and 4 to SuperHard. The differing counts give the two banners different
                // lengths, so a mix-up of the groups shows in the duration.
                const int skulls = group == &hard ? 3 : 2;
                for (int i = 0; i < skulls; ++i) {
                    banner->listImgSkulls.emplace_back(
                        &Child(group->transform(), "Skull").AddComponent<eng::Image>());
                }
                banner->listCanvasGroups.emplace_back(
                    &Child(group->transform(), "Part").AddComponent<eng::CanvasGroup>());
            }
        });
    }

    void TearDown() override {
        // The listeners capture this fixture and write to its members, so they go before the scene
        // is taken down.
        EventDispatcher::RemoveListenersOf(this);
        UiTestScene::TearDown();
    }

    template <typename T>
    T& Popup(eng::Transform* layer, const std::string& name) {
        eng::GameObject& object = scene().CreateGameObjectWith<eng::RectTransform>(name, layer);
        // The popup is returned inactive, which gives the caller time to assign its labels and
        // buttons before it wakes.
        object.SetActive(false);
        object.AddComponent<eng::Canvas>();
        object.AddComponent<eng::CanvasGroup>();
        return object.AddComponent<T>();
    }
    eng::GameObject& Child(eng::Transform& parent, const std::string& name) {
        return scene().CreateGameObjectWith<eng::RectTransform>(name, &parent);
    }
    eng::WeakRef<eng::Text> Label(eng::Component& owner, const std::string& name) {
        return eng::WeakRef<eng::Text>(&Child(owner.transform(), name).AddComponent<eng::Text>());
    }
    eng::WeakRef<eng::Button> MakeButton(eng::Component& owner, const std::string& name) {
        return eng::WeakRef<eng::Button>(
            &Child(owner.transform(), name).AddComponent<eng::Button>());
    }
    static bool Shown(const eng::WeakRef<eng::Button>& button) {
        return button.Get()->gameObject().activeSelf();
    }
    // Rounds to the nearest whole number of frames, so a small floating-point error does not drop
    // one.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    PopupLevelWin* win = nullptr;
    PopupRetry* retry = nullptr;
    PopupLevelDifficulty* banner = nullptr;
    Names events;
    CurrencyModule* wallet = nullptr;
    std::vector<int> flyAmounts;
    eng::Delegate<void()> flyDone;
};

TEST_F(LevelPopupsTest, WinShowsTheRewardAndOffersTheDoubleFromTheTrackedLevel) {
    // The texts are checked before the popup has been shown, so they come from its waking: the
    // reward of 20, and 2 × 20 = 40 for the double.
    EXPECT_EQ(win->txtRewardValue.Get()->text(), "x20");
    EXPECT_EQ(win->txtRewardValueX2.Get()->text(), "40 <sprite=0>");
    struct Case {
        int levelTracking;
        bool offersX2;
    };
    // The threshold is 5: level 4 lies just below it, 5 is the first to offer the double, and 9
    // shows that the offer stays.
    for (const Case& c : {Case{4, false}, Case{5, true}, Case{9, true}}) {
        SCOPED_TRACE(c.levelTracking);
        Pool::Get<PlayerSecret>()->levelTracking = c.levelTracking;
        EventDispatcher::RaiseEvent(this,
                                    EventList::GamePlay::LEVEL_WIN);  // the UI module opens it
        Frames(2);
        ASSERT_TRUE(win->gameObject().activeSelf());
        EXPECT_EQ(Shown(win->btnNextX2), c.offersX2);
        // The two continue buttons exclude each other: the link accompanies the double offer, and
        // the full button stands in when there is none.
        EXPECT_EQ(Shown(win->btnContinueNoBG), c.offersX2);
        EXPECT_EQ(Shown(win->btnContinue), !c.offersX2);
        // Closing the popup makes the next case open it anew and choose its buttons for the new
        // level.
        ui->DismissPopup<PopupLevelWin>(false, ScreenGroupTypes::Base);
    }
}

TEST_F(LevelPopupsTest, NextGrantsTheCoinsThenFliesThemAndEndsTheLevelWhenTheyLand) {
    ui->ShowPopup<PopupLevelWin>(false, ShowActions::DismissCurrent, {}, ScreenGroupTypes::Ingame);
    win->btnContinue.Get()->onClick().Invoke();
    // Both buttons are gone as soon as one has been used, which keeps a second click from granting
    // the reward again while the coins fly.
    EXPECT_FALSE(Shown(win->btnContinue));
    EXPECT_FALSE(Shown(win->btnNextX2));
    // The balance is already 20 while the fly is still under way, so the coins do not depend on
    // the animation finishing.
    EXPECT_EQ(wallet->GetCurrency(CurrencyTypes::Coin), 20);
    EXPECT_EQ(events, Names{"fly"});
    EXPECT_EQ(flyAmounts, std::vector<int>{20}) << "the fly carries the coins granted";
    // Calling the kept callback plays the landing of the coins, and LEVEL_END appears in the
    // journal after this and not before.
    flyDone();
    EXPECT_EQ(events, (Names{"fly", "GamePlay.LEVEL_END"}));
    EXPECT_TRUE(win->gameObject().activeSelf()) << "the popup stays open";
}

// The popups wake with the UI, before the game module fills the level values from its
// configuration: a reward configured afterwards is what they show and grant.
TEST_F(LevelPopupsTest, AConfiguredRewardFilledAfterWakingIsShownAndGranted) {
    // The labels were already written as 20 while the UI was being built, so x30 can appear only
    // if showing the popup reads the settings again.
    Pool::Get<LevelPopupSettings>()->rewardWinLevel = 30;
    ui->ShowPopup<PopupLevelWin>(false, ShowActions::DismissCurrent, {}, ScreenGroupTypes::Ingame);
    EXPECT_EQ(win->txtRewardValue.Get()->text(), "x30");
    EXPECT_EQ(win->txtRewardValueX2.Get()->text(), "60 <sprite=0>");
    win->btnContinue.Get()->onClick().Invoke();
    EXPECT_EQ(wallet->GetCurrency(CurrencyTypes::Coin), 30);
    EXPECT_EQ(flyAmounts, std::vector<int>{30});
    ui->DismissPopup<PopupLevelWin>(false, ScreenGroupTypes::Base);

    ui->ShowPopup<PopupRetry>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    // The retry popup takes its coin label from the same reward setting, so it follows the later
    // value too.
    EXPECT_EQ(retry->txtCoin.Get()->text(), "x30");
}

TEST_F(LevelPopupsTest, DoubleWithoutAWatchedAdvertisementGrantsNothing) {
    // Level 5 meets the threshold, so the double button is on offer.
    Pool::Get<PlayerSecret>()->levelTracking = 5;
    ui->ShowPopup<PopupLevelWin>(false, ShowActions::DismissCurrent, {}, ScreenGroupTypes::Ingame);
    win->btnNextX2.Get()->onClick().Invoke();
    EXPECT_EQ(wallet->GetCurrency(CurrencyTypes::Coin), 0);
    EXPECT_TRUE(flyAmounts.empty());
    // Both choices remain after the failed attempt, so the player can try again or continue
    // without the double.
    EXPECT_TRUE(Shown(win->btnNextX2));
    EXPECT_TRUE(Shown(win->btnContinueNoBG));
}

TEST_F(LevelPopupsTest, RetryPausesThenQuitsClosesAndRestarts) {
    ui->ShowPopup<PopupRetry>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    EXPECT_EQ(events, Names{"Gameplay.PAUSE_GAME"});
    EXPECT_EQ(retry->txtCoin.Get()->text(), "x20");
    // Lets the opening animation finish before the button is clicked.
    Seconds(0.3f);
    // A start value of -1 tells a restart that was never heard apart from one heard with an empty
    // stack, which gives 0.
    int openWhenRestarting = -1;
    // This second listener joins the journal's own for the same event, and both run. It captures a
    // local by reference, which works because the click raises the restart before the test
    // returns.
    EventDispatcher::RegisterListener(
        this, EventList::GamePlay::LEVEL_RESTART, EventDispatcher::Callback([&] {
            openWhenRestarting =
                static_cast<int>(ui->GetPopupController(ScreenGroupTypes::Ingame)->Stack().size());
        }));
    retry->btnRetry.Get()->onClick().Invoke();
    // The strings are compared exactly, and the pause and resume names are spelled with a small p
    // in Gameplay, unlike the level events.
    EXPECT_EQ(events,
              (Names{"Gameplay.PAUSE_GAME", "GamePlay.LEVEL_QUIT", "GamePlay.LEVEL_RESTART"}));
    EXPECT_EQ(openWhenRestarting, 0) << "the popup left the stack before the restart";
}

TEST_F(LevelPopupsTest, RetryClosedResumesTheGameAndNothingElse) {
    ui->ShowPopup<PopupRetry>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    retry->Close();
    Seconds(0.3f);
    // Closing without the retry button raises neither a quit nor a restart, so the level in
    // progress carries on.
    EXPECT_EQ(events, (Names{"Gameplay.PAUSE_GAME", "Gameplay.RESUME_GAME"}));
    EXPECT_FALSE(retry->gameObject().activeSelf());
}

// Three skulls and one part of the Hard group: 3 x 0.6 + 0.5 + 0.2 = 2.5 s after the show.
TEST_F(LevelPopupsTest, DifficultyBannerLastsItsSkullsFadesAndBackground) {
    ui->ShowPopup<PopupLevelDifficulty>(true, ShowActions::PauseCurrent, LevelDifficulties::Hard,
                                        ScreenGroupTypes::Base);
    EXPECT_TRUE(banner->groupHard.Get()->activeSelf());
    EXPECT_FALSE(banner->groupSuperHard.Get()->activeSelf());
    EXPECT_FLOAT_EQ(banner->BannerSeconds(), 2.5f);
    // The clock stands at 2.6 s, and the banner, which begins after the show of 0.2 s, ends at 2.7
    // s.
    Seconds(0.2f + 2.4f);  // the popup's own show, then nearly the whole banner
    EXPECT_TRUE(banner->gameObject().activeSelf());
    // This reaches 3.0 s, which leaves 0.3 s after the end of the banner for the closing.
    Seconds(0.1f + 0.3f);  // the end of the banner and the popup's close
    EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST_F(LevelPopupsTest, SuperHardAnimatesOnlyItsOwnSkulls) {
    ui->ShowPopup<PopupLevelDifficulty>(false, ShowActions::PauseCurrent,
                                        LevelDifficulties::SuperHard, ScreenGroupTypes::Base);
    EXPECT_FALSE(banner->groupHard.Get()->activeSelf());
    // Two skulls give 1.2 + 0.5 + 0.2 = 1.9 s. Counting the whole list of five would give 3.7 s.
    EXPECT_FLOAT_EQ(banner->BannerSeconds(), 2 * 0.6f + 0.5f + 0.2f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(banner->listImgSkulls[0].Get()->transform().localScale().x, 0.0f)
        << "a Hard skull stays put";
    // Index 3 is the first SuperHard skull. After one second it has grown past half size, while
    // the Hard skull at index 0 is still at zero.
    EXPECT_GT(banner->listImgSkulls[3].Get()->transform().localScale().x, 0.5f);
}

}  // namespace
}  // namespace kyv::test
