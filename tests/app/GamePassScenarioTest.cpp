#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/shop/ads/AdsPopups.h"
#include "tests/app/OffersScenarioTest.h"

namespace app {
namespace {

// The game pass as a player meets it: the home bar shows locked below the pass's level,
// unlocks at it (the tester's level row), starts its season on the home screen, opens the
// pass with its info popup the first time, pays a claim, sells Premium from its offer, and
// a restart keeps Premium, the claims and the once-only info popup.
TEST_F(GamePassScenarioTest,
       TheHomeBarOpensThePassWhichPaysItsLevelsSellsPremiumAndKeepsThemAfterARestart) {
    LaunchToBoard(36, 120);
    auto* pass = kyv::ModuleProvider::Get<kyv::GamePassModule>();
    ASSERT_NE(pass, nullptr) << "its flag is on when the loading popup closes";
    ASSERT_NE(Object("GamePassHomeProgressBar"), nullptr);
    EXPECT_FALSE(Object("GamePassHomeProgressBar")->activeSelf()) << "revealed from 10 themes";
    // A player with twelve decorated themes, one level below the pass's.
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    for (int i = 0; i < 12; ++i) {
        player->collectionStateDict["decorated_" + std::to_string(i)] =
            kyv::CollectionState::Decorated;
    }
    Cheat("Set Level?39");
    Relaunch();
    ASSERT_TRUE(pass = kyv::ModuleProvider::Get<kyv::GamePassModule>());
    EXPECT_TRUE(Object("GamePassHomeProgressBar")->activeSelf())
        << "revealed before the home screen first shows";
    GoHome();
    if (IsOpen<kyv::PopupNoAdsPromotion>()) {
        Close<kyv::PopupNoAdsPromotion>();
    }
    ASSERT_TRUE(Object("GamePassHomeProgressBar")->activeInHierarchy());
    EXPECT_FALSE(PartOfBar("Reward")->gameObject().activeSelf()) << "no reward while locked";
    eng::Transform* unlock = PartOfBar("UnlockLevel");
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->gameObject().activeSelf());
    EXPECT_EQ(unlock->gameObject().GetComponent<eng::Text>()->text(), "Unlock at Lvl.40");
    EXPECT_TRUE(PartOfBar("Lock")->gameObject().activeSelf());
    EXPECT_FALSE(pass->saveData()->isSeasonStarted) << "locked below its level";
    EXPECT_TRUE(Picture("pass-home-locked.png"));
    Tap(Object("GamePassHomeProgressBar")->transform());
    Seconds(1.0f);
    EXPECT_FALSE(IsOpen<kyv::PopupGamePass>()) << "a locked bar does not open the pass";

    // At the pass's level the bar unlocks at its next start; the home screen starts the
    // season, whose level 0 costs nothing, so its free reward waits at once.
    Cheat("Set Level?40");
    Relaunch();
    GoHome();
    ASSERT_TRUE(pass = kyv::ModuleProvider::Get<kyv::GamePassModule>());
    ASSERT_TRUE(pass->saveData()->isSeasonStarted);
    EXPECT_FALSE(PartOfBar("UnlockLevel")->gameObject().activeSelf());
    EXPECT_FALSE(PartOfBar("Lock")->gameObject().activeSelf());
    EXPECT_TRUE(PartOfBar("Noti")->gameObject().activeSelf()) << "something to claim";
    Seconds(1.5f);  // a tick of the season's countdown
    EXPECT_EQ(BarTimer(), "30d 00h") << "the clock stands still at the season's start";
    // Level 0 is reached at once; the bar shows what level 1 pays on the free track.
    ASSERT_TRUE(PartOfBar("Reward")->gameObject().activeSelf());
    EXPECT_EQ(BarRewardText(), "x15");
    EXPECT_TRUE(Picture("pass-home-unlocked.png"));

    // The first opening brings the info popup on top, once.
    Tap(Object("GamePassHomeProgressBar")->transform());
    Seconds(1.5f);
    ASSERT_TRUE(IsOpen<kyv::PopupGamePass>());
    EXPECT_TRUE(IsOpen<kyv::PopupGamePassInfo>());
    EXPECT_TRUE(pass->saveData()->hasShowedPopupFirstTime);
    Close<kyv::PopupGamePassInfo>();
    EXPECT_TRUE(IsOpen<kyv::PopupGamePass>());
    EXPECT_TRUE(Picture("pass-popup.png"));

    // Claiming from the row pays every claimable slot; the claim popup lists it.
    eng::Transform* row = PartOf<kyv::PopupGamePass>("Level_0");
    ASSERT_NE(row, nullptr);
    eng::Transform* claim = kyv::uiparts::FindByName(*row, "BtnClaim");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->gameObject().activeInHierarchy());
    const int coins = Balance(kyv::CurrencyTypes::Coin);
    Tap(*claim);
    Seconds(1.0f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 50);
    ASSERT_TRUE(IsOpen<kyv::PopupClaimRewardGamePass>());
    Seconds(2.5f);
    Tap(*PartOf<kyv::PopupClaimRewardGamePass>("BtnTapToClaim"));
    Seconds(1.0f);
    EXPECT_FALSE(claim->gameObject().activeInHierarchy()) << "claimed";
    EXPECT_FALSE(PartOfBar("Noti")->gameObject().activeSelf());

    ASSERT_NE(ShopEntry(), nullptr);
    EXPECT_TRUE(ShopEntry()->activeSelf()) << "offered from the pass's level on";

    // Premium from its offer: bought, the offer leaves through the popup stack, the pass
    // resumes under it and the premium slot of the reached level waits to be claimed.
    Tap(*PartOf<kyv::PopupGamePass>("BtnPremium"));
    Seconds(1.0f);
    ASSERT_TRUE(IsOpen<kyv::PopupGamePassPromotion>());
    EXPECT_TRUE(Picture("pass-premium-offer.png"));
    eng::Transform* card = PartOf<kyv::PopupGamePassPromotion>("Product_game_pass_premium");
    ASSERT_NE(card, nullptr);
    Tap(*kyv::uiparts::FindByName(*card, "BtnPurchase"));
    Seconds(3.0f);
    EXPECT_TRUE(logs.Contains("[IAP] Grant game_pass_premium"));
    EXPECT_TRUE(pass->IsActivatePremium());
    EXPECT_FALSE(IsOpen<kyv::PopupGamePassPromotion>());
    EXPECT_TRUE(IsOpen<kyv::PopupGamePass>()) << "the pass resumes under it";
    eng::Transform* premium = kyv::uiparts::FindByName(*row, "Premium");
    ASSERT_NE(premium, nullptr);
    ASSERT_TRUE(kyv::uiparts::FindByName(*premium, "BtnClaim")->gameObject().activeInHierarchy());
    EXPECT_FALSE(PartOf<kyv::PopupGamePass>("BtnPremium")->gameObject().activeInHierarchy());
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LifeModule>()->GetMaxLife(), 8);
    EXPECT_FALSE(ShopEntry()->activeSelf()) << "Premium is active";
    EXPECT_TRUE(Picture("pass-premium.png"));
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    Tap(*kyv::uiparts::FindByName(*premium, "BtnClaim"));
    Seconds(3.5f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 40);
    Tap(*PartOf<kyv::PopupClaimRewardGamePass>("BtnTapToClaim"));
    Seconds(1.0f);

    // Three level wins (the tester's row) reach level 1: both tracks wait there.
    for (int win = 0; win < 3; ++win) {
        Cheat("Set LEVEL_WIN");
    }
    EXPECT_EQ(pass->GetCurrentTargetLevel(), 2);
    EXPECT_TRUE(PartOfBar("Noti")->gameObject().activeSelf());
    Seconds(1.5f);
    EXPECT_EQ(BarRewardText(), "x100") << "level 2's free reward";

    // A restart keeps Premium, the claims, the wallet and the info popup's once.
    const int coinsBefore = Balance(kyv::CurrencyTypes::Coin);
    const int gemsBefore = Balance(kyv::CurrencyTypes::Gem);
    Relaunch();
    pass = kyv::ModuleProvider::Get<kyv::GamePassModule>();
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->IsActivatePremium());
    EXPECT_EQ(pass->GetCurrentTargetLevel(), 2);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coinsBefore);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gemsBefore);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LifeModule>()->GetMaxLife(), 8);
    GoHome();
    // The three wins also filled the level chest's first row, which the home screen pays.
    if (IsOpen<kyv::PopupClaimRewardLevelChest>()) {
        Seconds(2.5f);
        Tap(*PartOf<kyv::PopupClaimRewardLevelChest>("BtnTapToClaim"));
        Seconds(1.0f);
    }
    Tap(Object("GamePassHomeProgressBar")->transform());
    Seconds(1.5f);
    ASSERT_TRUE(IsOpen<kyv::PopupGamePass>());
    EXPECT_FALSE(IsOpen<kyv::PopupGamePassInfo>()) << "shown once, for good";
    row = PartOf<kyv::PopupGamePass>("Level_0");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(kyv::uiparts::FindByName(*row, "Claimed")->gameObject().activeInHierarchy());
    eng::Transform* next = PartOf<kyv::PopupGamePass>("Level_1");
    ASSERT_NE(next, nullptr);
    const int gemsAtHome = Balance(kyv::CurrencyTypes::Gem);
    Tap(*kyv::uiparts::FindByName(*next, "BtnClaim"));
    Seconds(1.0f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gemsAtHome + 15 + 40) << "both tracks, merged";
    EXPECT_TRUE(Picture("pass-after-restart.png"));
    Tap(*PartOf<kyv::PopupClaimRewardGamePass>("BtnTapToClaim"));
    Seconds(1.0f);
    Close<kyv::PopupGamePass>();

    // Past the last level the bar shows the last level's cost out of itself, however much
    // experience piles up.
    Cheat("Add Game Pass Exp?1000");
    const kyv::GamePassModuleConfig& config = pass->ThisConfig();
    EXPECT_EQ(pass->GetCurrentTargetLevel(), config.GetMaxLevel() + 1);
    Cheat("Add Game Pass Exp?50");
    Seconds(1.5f);
    const int last = config.GetRewardExp(config.GetMaxLevel());
    EXPECT_EQ(BarProgress(), std::to_string(last) + "/" + std::to_string(last));
    EXPECT_TRUE(Picture("pass-home-last-level.png"));
}

// The pass's views over the real game and its configuration, at the pass's level with a
// season started on the home screen: the bars between the rows and the current-level marker
// follow the reached levels, the home bar shows the target level's free reward, and the
// views keep their places at another window shape.
class GamePassViewsTest : public GamePassScenarioTest {
  protected:
    // A player at the pass's level with the themes that reveal the bar; the home screen
    // starts the season.
    void LaunchAtThePassLevel() {
        LaunchToBoard(36, 120);
        auto player = kyv::Pool::Get<kyv::PlayerSecret>();
        for (int i = 0; i < 10; ++i) {
            player->collectionStateDict["decorated_" + std::to_string(i)] =
                kyv::CollectionState::Decorated;
        }
        Cheat("Set Level?40");
        Relaunch();
        GoHome();
        // The home screen offers no-ads to a player of this level; it is closed.
        if (IsOpen<kyv::PopupNoAdsPromotion>()) {
            Close<kyv::PopupNoAdsPromotion>();
        }
        ASSERT_NE(Pass(), nullptr);
        ASSERT_TRUE(Pass()->saveData()->isSeasonStarted);
        ASSERT_TRUE(Object("GamePassHomeProgressBar")->activeInHierarchy());
        Seconds(1.5f);  // a tick of the season's countdown
    }
    static kyv::GamePassModule* Pass() { return kyv::ModuleProvider::Get<kyv::GamePassModule>(); }
    kyv::GamePassHomeProgressBar& Bar() {
        return *Object("GamePassHomeProgressBar")->GetComponent<kyv::GamePassHomeProgressBar>();
    }
    static kyv::PopupGamePass& Popup() { return *UI()->GetScreen<kyv::PopupGamePass>(); }
    // Opens the pass from the home bar and closes the info popup of the first opening.
    void OpenPass() {
        Tap(Bar().transform());
        Seconds(1.5f);
        ASSERT_TRUE(IsOpen<kyv::PopupGamePass>());
        if (IsOpen<kyv::PopupGamePassInfo>()) {
            Close<kyv::PopupGamePassInfo>();
        }
    }
    void ClosePass() { Close<kyv::PopupGamePass>(); }
    // The fill of every row's bar, in table order.
    static std::vector<float> RowFills() {
        std::vector<float> fills;
        for (const auto& row : Popup()._listRewardRows) {
            kyv::GamePassProgressBar* bar = row.Get()->progressBar.Get();
            fills.push_back(bar != nullptr ? bar->progress.Get()->fillAmount() : -1.0f);
        }
        return fills;
    }
    // The row under which the marker stands, from where it is drawn: on the lower edge of
    // that row, halfway to the next; -1 when it is hidden or elsewhere.
    static int MarkedRow() {
        eng::RectTransform* marker = Popup().imgUnlockBar.Get();
        if (marker == nullptr || !marker->gameObject().activeInHierarchy()) {
            return -1;
        }
        const auto& rows = Popup()._listRewardRows;
        const float step =
            rows[0].Get()->transform().position().y - rows[1].Get()->transform().position().y;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const float edge = rows[i].Get()->transform().position().y - step / 2;
            if (std::abs(marker->position().y - edge) < 0.5f) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// The bars are filled up to the player's level: half of the last reached row (to its badge),
// all of the rows before it, none ahead; the last row's half-height bar is full once it is
// reached. The marker stands under the last reached row and moves there after a level up.
TEST_F(GamePassViewsTest, TheRowBarsAndTheMarkerFollowTheReachedLevels) {
    LaunchAtThePassLevel();
    ASSERT_FALSE(HasFatalFailure());
    const int maxLevel = Pass()->ThisConfig().GetMaxLevel();
    const auto rowsOf = [maxLevel](std::vector<float> head) {
        head.resize(static_cast<std::size_t>(maxLevel) + 1, 0.0f);
        return head;
    };
    struct Case {
        const char* name;
        const char* cheat;  // the debug row that moves the pass there, none for the start
        int targetLevel;
        std::vector<float> fills;
    };
    const Case cases[] = {
        {"season start: level 0 costs nothing", nullptr, 1, rowsOf({0.5f})},
        {"mid-table", "Add Game Pass Exp?7", 3, rowsOf({1, 1, 0.5f})},
        {"past the last level", "Add Game Pass Exp?1000", maxLevel + 1,
         std::vector<float>(static_cast<std::size_t>(maxLevel) + 1, 1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cheat != nullptr) {
            Cheat(c.cheat);
        }
        ASSERT_EQ(Pass()->GetCurrentTargetLevel(), c.targetLevel);
        OpenPass();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(RowFills(), c.fills);
        EXPECT_EQ(MarkedRow(), std::min(c.targetLevel, maxLevel + 1) - 1);
        if (c.targetLevel == 3) {
            EXPECT_TRUE(Picture("pass-rows-mid.png"));
        }
        ClosePass();
    }
    const auto& rows = Popup()._listRewardRows;
    const float fullHeight = rows.front().Get()->progressBar.Get()->RectTransform()->rect().height;
    EXPECT_FLOAT_EQ(rows.back().Get()->progressBar.Get()->RectTransform()->rect().height,
                    fullHeight / 2)
        << "the last bar ends at its badge";
}

// The pass opens laid out at full size but unseen for one frame, then plays its show from
// scale 0 with the rows refreshed.
TEST_F(GamePassViewsTest, ThePassIsLaidOutUnseenForAFrameBeforeItsShow) {
    LaunchAtThePassLevel();
    ASSERT_FALSE(HasFatalFailure());
    Tap(Bar().transform(), 1);
    kyv::PopupGamePass& popup = Popup();
    ASSERT_TRUE(popup.gameObject().activeInHierarchy());
    ASSERT_NE(popup.GetComponent<eng::CanvasGroup>(), nullptr);
    EXPECT_EQ(popup.GetComponent<eng::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_EQ(popup.groupAnimate.Get()->localScale().x, 1.0f);
    EXPECT_EQ(RowFills().front(), 0.0f) << "refreshed after the layout frame";
    Frames(1);
    EXPECT_LT(popup.groupAnimate.Get()->localScale().x, 0.5f) << "the show starts from 0";
    EXPECT_EQ(RowFills().front(), 0.5f);
    Seconds(1.0f);
    EXPECT_EQ(popup.groupAnimate.Get()->localScale().x, 1.0f);
    EXPECT_EQ(popup.GetComponent<eng::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(MarkedRow(), 0);
}

// The home bar shows the target level's free track: one reward as its icon and amount, several
// as the row's chest; locked, neither shows and the pass's star stands there.
TEST_F(GamePassViewsTest, TheHomeBarShowsTheTargetLevelsFreeReward) {
    LaunchAtThePassLevel();
    ASSERT_FALSE(HasFatalFailure());
    kyv::GamePassHomeProgressBar& bar = Bar();
    const kyv::GamePassIcons& icons = *bar.icons;
    const auto single = [&bar] { return bar.rewardUI.Get(); };
    const auto chest = [&bar] { return bar.iconChest.Get(); };
    const kyv::GamePassModuleConfig& config = Pass()->ThisConfig();
    struct Case {
        int targetLevel;
        const char* shot;
    };
    for (const Case c :
         {Case{1, "pass-home-reward.png"}, Case{5, "pass-home-chest.png"}, Case{6, nullptr}}) {
        SCOPED_TRACE(c.targetLevel);
        Cheat("Set Game Pass Exp?" + std::to_string(c.targetLevel));
        Seconds(1.5f);  // the next tick of the season's countdown
        const std::vector<kyv::RewardData>& free =
            config.GetReward(c.targetLevel)->dictRewards.at(kyv::GamePassTiers::Free);
        EXPECT_FALSE(bar.iconPass.Get()->activeSelf());
        if (free.size() == 1) {
            ASSERT_TRUE(single()->gameObject().activeSelf());
            EXPECT_FALSE(chest()->gameObject().activeSelf());
            EXPECT_EQ(single()->icon.Get()->sprite(), icons.RewardIcon(free[0].id).sprite);
            EXPECT_EQ(single()->txtReward.Get()->text(), free[0].GetDisplayText());
        } else {
            EXPECT_FALSE(single()->gameObject().activeSelf());
            ASSERT_TRUE(chest()->gameObject().activeSelf());
            EXPECT_EQ(chest()->sprite(), icons.ChestIcon("chest_small").sprite);
            EXPECT_EQ(chest()->color(), icons.ChestIcon("chest_small").tint);
        }
        if (c.shot != nullptr) {
            EXPECT_TRUE(Picture(c.shot));
        }
    }
    ASSERT_NE(icons.ChestIcon("chest_small").tint, icons.ChestIcon("").tint);
    EXPECT_EQ(icons.ChestIcon("no_such_chest").tint, icons.ChestIcon("").tint)
        << "an unknown chest id shows the default chest";
    EXPECT_EQ(icons.RewardIcon("NoSuchReward").sprite, nullptr);

    // Below the pass's level the bar locks at its next start: no reward picture.
    Cheat("Set Level?39");
    Relaunch();
    GoHome();
    Seconds(1.5f);
    kyv::GamePassHomeProgressBar& locked = Bar();
    EXPECT_TRUE(locked.iconPass.Get()->activeSelf());
    EXPECT_FALSE(locked.rewardUI.Get()->gameObject().activeSelf());
    EXPECT_FALSE(locked.iconChest.Get()->gameObject().activeSelf());
}

// At a 3:4 window the pass keeps its rows, bars and marker inside the interface's frame, the
// marker on the last reached row's lower edge.
TEST_F(GamePassViewsTest, AtAnotherWindowShapeTheMarkerStillSitsUnderTheReachedRow) {
    DrawFrames(std::make_pair(720, 960));
    LaunchAtThePassLevel();
    ASSERT_FALSE(HasFatalFailure());
    Cheat("Add Game Pass Exp?3");
    ASSERT_EQ(Pass()->GetCurrentTargetLevel(), 2);
    OpenPass();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(MarkedRow(), 1);
    const float frameLeft = (720.0f - 540.0f) / 2;
    const float frameRight = frameLeft + 540.0f;
    eng::RectTransform* marker = Popup().imgUnlockBar.Get();
    const eng::Transform* firstBar =
        &Popup()._listRewardRows.front().Get()->progressBar.Get()->transform();
    for (const eng::Transform* part : {static_cast<const eng::Transform*>(marker), firstBar}) {
        EXPECT_GT(part->position().x, frameLeft);
        EXPECT_LT(part->position().x, frameRight);
    }
    EXPECT_TRUE(Picture("pass-popup-3x4.png"));
}

}  // namespace
}  // namespace app
