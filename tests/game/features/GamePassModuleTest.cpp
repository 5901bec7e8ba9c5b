/*
 * Plays through the life of a game pass season: locked below a player level, started by a home
 * showing, filled by wins, claimed by hand, then ended by time and settled at the next home
 * showing. Launch builds the pass from the config object in the fixture, and a relaunch keeps the
 * saved season, so tests can change the player level, the configuration or the time between two
 * runs. Rewards are checked in the wallet, and the slots through their saved state. Premium
 * arrives as an ordinary reward grant, the path a purchase takes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/events/list/GamePassEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/economy/rewards/RewardReceivers.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/features/pass/GamePassModule.h"
#include "tests/game/features/FeaturesFixture.h"

namespace kyv::test {
namespace {

using Pass = EventList::GamePass;

// Both tracks get an entry even when a list is empty, so a level has two slots whatever it pays.
GamePassRewardData PassLevel(int level, int cost, std::vector<RewardData> free,
                             std::vector<RewardData> premium) {
    GamePassRewardData row;
    row.level = level;
    row.expRequired = cost;
    row.dictRewards[GamePassTiers::Free] = std::move(free);
    row.dictRewards[GamePassTiers::Premium] = std::move(premium);
    return row;
}

// Counts "GamePass.ACTIVATE_PREMIUM" while it lives.
struct Activations {
    int count = 0;
    Activations() {
        // The object registers under its own address, so it must stay where it was made, and the
        // destructor must unregister it before that address goes stale.
        EventDispatcher::RegisterListener(this, Pass::ACTIVATE_PREMIUM, {this, &Activations::On});
    }
    ~Activations() { EventDispatcher::RemoveListenersOf(this); }
    void On() { ++count; }
};

RewardData Coins(int count) {
    return RewardData("Coin", RewardTypes::Number, count);
}

// The wallet and the game pass as the module provider makes it when its flag is on, for a
// player at the pass's unlock level unless a test says otherwise.
class GamePassTest : public FeaturesTest {
  protected:
    void Launch() override {
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        Make<GamePassModule, GamePassModuleConfig>(GamePassModule::kTypeName, config);
        app().RunFrame(kFrame);
        // Looked up after a frame and not kept from Make, so a refused configuration leaves this
        // null.
        pass_ = ModuleProvider::Get<GamePassModule>();
    }
    void RelaunchAtLevel(int level) {
        // The level is set before the pass starts, so the module sees it from its first frame.
        Relaunch([level] { Player().level = level; });
    }
    static void ShowHome() {
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_SCREEN_HOME_SHOW);
    }
    static void WinLevels(int count) {
        for (int i = 0; i < count; ++i) {
            EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::LEVEL_WIN);
        }
    }
    RewardClaimStates State(int level, GamePassTiers tier) {
        GamePassRewardState* state = pass_->saveData()->GetRewardState(level, tier);
        // A missing slot reads as Locked too, so a Locked result alone does not prove the slot
        // exists; the count of six reward states checks that.
        return state != nullptr ? state->state : RewardClaimStates::Locked;
    }
    static void Grant(const std::string& id) {
        RewardUtils::ClaimReward(RewardData(id, RewardTypes::Number, 1), "iap", false);
    }

    // Level 0 costs nothing, so a season starts with it reached; level 2's premium slot is
    // empty.
    std::shared_ptr<GamePassModuleConfig> config = [] {
        auto made = std::make_shared<GamePassModuleConfig>();
        // A win is worth one point, so the costs 0, 3 and 5 below are numbers of wins. The season
        // length is in days.
        made->levelUnlock = 40;
        made->seasonDuration = 30;
        made->listRewards = {PassLevel(0, 0, {GemsReward(10)}, {GemsReward(50)}),
                             PassLevel(1, 3, {GemsReward(20)}, {Coins(100), GemsReward(5)}),
                             PassLevel(2, 5, {Coins(30)}, {})};
        made->endSeasonRewards = {GemsReward(200)};
        return made;
    }();
    GamePassModule* pass_ = nullptr;
};

TEST_F(GamePassTest, RewardIdsNameTheirTrackAndBadOnesFallBackToFreeWithTheirError) {
    struct Case {
        const char* id;
        GamePassTiers tier;
        const char* error;
    };
    // An id must have exactly two parts around one underscore, and the second must match a track
    // name with its case. Too few or too many parts give the "Invalid" message, an unknown second
    // part the "Cant pass" one. Both fall back to Free, so a bad id cannot hand out Premium.
    const Case cases[] = {
        {"GamePass_Free", GamePassTiers::Free, nullptr},
        {"GamePass_Premium", GamePassTiers::Premium, nullptr},
        {"GamePass_Gold", GamePassTiers::Free, "Cant pass game pass reward ID: GamePass_Gold"},
        {"GamePass_premium", GamePassTiers::Free,
         "Cant pass game pass reward ID: GamePass_premium"},
        {"Gem", GamePassTiers::Free, "Invalid reward ID: Gem"},
        {"GamePass_Premium_2", GamePassTiers::Free, "Invalid reward ID: GamePass_Premium_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        eng::LogCapture logs;
        EXPECT_EQ(GamePassUtils::GetTierFromRewardId(c.id), c.tier);
        if (c.error != nullptr) {
            EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, c.error));
        } else {
            // A good Free id and a failed one return the same tier, so the empty error log is what
            // tells them apart.
            EXPECT_TRUE(logs.Messages(eng::LogLevel::Error).empty());
        }
    }
    EXPECT_EQ(GamePassUtils::GetRewardIds(),
              (std::vector<std::string>{"GamePass_Free", "GamePass_Premium"}));
}

TEST_F(GamePassTest, BelowItsLevelNothingMovesThenAHomeShowingStartsASeasonAndWinsFillLevels) {
    // One level short of the unlock level of 40.
    RelaunchAtLevel(39);
    ASSERT_NE(pass_, nullptr);
    EXPECT_FALSE(pass_->saveData()->isSeasonStarted);
    // Three levels with two tracks each. The slots are laid out before any season has started.
    EXPECT_EQ(pass_->saveData()->listRewardStates.size(), 6u) << "every slot, Locked";
    // Four wins would fill level 1 if they counted. They are dropped for good, since the season
    // below starts from nothing.
    WinLevels(4);
    ShowHome();
    EXPECT_EQ(pass_->saveData()->currentExp, 0);
    EXPECT_FALSE(pass_->saveData()->isSeasonStarted);

    Heard<Pass::UpdateGamePassData> updates(Pass::UPDATE_GAME_PASS);
    // Raised without a relaunch: the home showing alone notices the new level and starts the
    // season.
    Player().level = 40;
    ShowHome();
    ASSERT_TRUE(pass_->saveData()->isSeasonStarted);
    EXPECT_EQ(pass_->GetTimeToEndSeason(), TimeSpan::FromDays(30));
    EXPECT_EQ(pass_->GetCurrentTargetLevel(), 1) << "level 0 costs nothing";
    EXPECT_EQ(State(0, GamePassTiers::Free), RewardClaimStates::Claimable);
    // Reaching a level opens its free slot; the premium slot stays Locked until Premium is active.
    EXPECT_EQ(State(0, GamePassTiers::Premium), RewardClaimStates::Locked);
    EXPECT_FALSE(updates.payloads.empty());

    WinLevels(2);
    EXPECT_EQ(pass_->GetCurrentTargetLevel(), 1);
    EXPECT_EQ(pass_->saveData()->currentExp, 2);
    WinLevels(6);  // 8 in all: levels 1 (3) and 2 (5) at once
    // The first 3 wins pay for level 1 and the other 5 for level 2. The target then stands one
    // past the last row, where there is no level 3, so the target reward data stays on level 2.
    EXPECT_EQ(pass_->GetCurrentTargetLevel(), 3);
    EXPECT_EQ(pass_->saveData()->currentExp, 5) << "past the last level: its cost";
    EXPECT_EQ(pass_->GetTargetRewardData()->level, 2);
    WinLevels(2);
    EXPECT_EQ(pass_->saveData()->currentExp, 7) << "later wins add without a cap";
    EXPECT_EQ(pass_->GetCurrentTargetLevel(), 3);
}

TEST_F(GamePassTest, AClaimPaysEveryClaimableSlotMergedAndPremiumOpensTheReachedLevels) {
    RelaunchAtLevel(40);
    ShowHome();
    WinLevels(3);  // levels 0 and 1 reached
    const int gems = Gems();
    pass_->ClaimRewards();
    // The free gems of levels 0 and 1, 10 + 20. The premium gems of those levels are not paid yet.
    EXPECT_EQ(Gems(), gems + 30);
    EXPECT_EQ(State(0, GamePassTiers::Free), RewardClaimStates::Claimed);
    EXPECT_EQ(State(1, GamePassTiers::Free), RewardClaimStates::Claimed);

    // Made before the first grant, so it hears both.
    Activations activations;
    Grant("GamePass_Premium");
    Grant("GamePass_Premium");
    EXPECT_EQ(activations.count, 1) << "a second grant activates nothing new";
    EXPECT_TRUE(pass_->IsActivatePremium());
    EXPECT_EQ(pass_->BonusMaxLife(), 8);
    // Activating Premium opens the premium slots of levels reached earlier, so a late purchase
    // loses nothing.
    EXPECT_EQ(State(0, GamePassTiers::Premium), RewardClaimStates::Claimable);
    EXPECT_EQ(State(1, GamePassTiers::Premium), RewardClaimStates::Claimable);
    const int coins = wallet_->GetCurrency(CurrencyTypes::Coin);
    // The free slots are already Claimed, so this second claim pays the premium ones alone.
    pass_->ClaimRewards();
    EXPECT_EQ(Gems(), gems + 30 + 55) << "50 and 5 merged";
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Coin), coins + 100);

    // Level 2's premium slot is empty: reached, it is done at once and never waits.
    WinLevels(5);
    // Progress was back at 0 after level 1, so the five wins above exactly cover the cost of level
    // 2.
    EXPECT_EQ(State(2, GamePassTiers::Free), RewardClaimStates::Claimable);
    EXPECT_EQ(State(2, GamePassTiers::Premium), RewardClaimStates::Claimed);
}

TEST_F(GamePassTest, ASeasonEndPaysWhatIsLeftOnTheHomeScreenAndStartsAFreeSeason) {
    RelaunchAtLevel(40);
    ShowHome();
    WinLevels(3);
    Grant("GamePass_Premium");
    // The debug row ends the season ten seconds from now.
    std::vector<CheatRow> rows = pass_->CheatRows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[2].label, "End Game Pass Season");
    // The end is ten seconds away, so the season is still open after 9 seconds and over after 11.
    rows[2].apply(0);
    PlaySeconds(9);
    EXPECT_FALSE(pass_->saveData()->isPendingEndSeason);
    PlaySeconds(2);
    ASSERT_TRUE(pass_->saveData()->isPendingEndSeason) << "away from the home screen: it waits";
    // Read after the season has ended and before the home showing, so the difference is the
    // settlement and nothing else.
    const int gems = Gems();
    ShowHome();
    // Free 10 + 20, premium 50 + 5, the end-of-season 200.
    EXPECT_EQ(Gems(), gems + 285);
    EXPECT_FALSE(pass_->saveData()->isPendingEndSeason);
    EXPECT_FALSE(pass_->IsActivatePremium()) << "Premium ends with its season";
    // The new season runs from the settlement, so its full 30 days are left, and level 0 is
    // reached again at once.
    EXPECT_EQ(pass_->GetTimeToEndSeason(), TimeSpan::FromDays(30));
    EXPECT_EQ(pass_->GetCurrentTargetLevel(), 1);

    // A season that ended while the game was closed is found at the start and settled at
    // the next home showing, once; the next season starts then.
    Advance(TimeSpan::FromDays(75));
    RelaunchAtLevel(40);
    // The 75 days cover two and a half seasons, yet a single one is waiting to be settled.
    EXPECT_TRUE(pass_->saveData()->isPendingEndSeason);
    const int before = Gems();
    ShowHome();
    // The end-of-season 200 is not part of this payment. The season settled earlier had Premium
    // and level 1 reached; this one has neither.
    EXPECT_EQ(Gems(), before + 10) << "the free level 0 left unclaimed";
    EXPECT_EQ(pass_->GetTimeToEndSeason(), TimeSpan::FromDays(30));
}

TEST_F(GamePassTest, PremiumBoughtBeforeTheFirstSeasonCarriesIntoIt) {
    RelaunchAtLevel(12);
    // Level 12 is far below the unlock level, so no season is running, yet the grant is accepted
    // and saved.
    Grant("GamePass_Premium");
    EXPECT_TRUE(pass_->IsActivatePremium());
    Relaunch([] { Player().level = 40; });
    ShowHome();
    ASSERT_TRUE(pass_->saveData()->isSeasonStarted);
    // Starting the first season must keep Premium, whereas settling a finished season clears it.
    // The relaunch in between shows that it comes from the save.
    EXPECT_TRUE(pass_->IsActivatePremium());
    EXPECT_EQ(State(0, GamePassTiers::Premium), RewardClaimStates::Claimable);
}

TEST_F(GamePassTest, ALevelTableItCannotRunIsRefusedAndThePassStaysOff) {
    struct Case {
        const char* problem;
        std::vector<GamePassRewardData> rows;
        int seasonDuration;
    };
    // Rows are counted from 1 in the messages but levels from 0, so row 2 has to be level 1. The
    // second case skips that level, and the third starts at 1 where 0 is due. The texts are
    // compared with the log, so they must match the module's wording exactly.
    const Case cases[] = {
        {"no levels", {}, 30},
        {"row 2 is level 2, not 1", {PassLevel(0, 0, {}, {}), PassLevel(2, 3, {}, {})}, 30},
        {"row 1 is level 1, not 0", {PassLevel(1, 0, {}, {})}, 30},
        {"a season of 0 days", {PassLevel(0, 0, {}, {})}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Created before the relaunch, since the refusal is logged during the start.
        eng::LogCapture logs;
        config->listRewards = c.rows;
        config->seasonDuration = c.seasonDuration;
        RelaunchAtLevel(40);
        EXPECT_EQ(pass_, nullptr);
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                                  std::string("GamePassModule: configuration refused (") +
                                      c.problem + "), the game pass stays off"));
        // With the pass off, nothing is registered to take a Premium grant, including anything
        // from the launch before.
        EXPECT_FALSE(HasRewardReceiver(RewardData("GamePass_Premium", RewardTypes::Number, 1)));
    }
}

}  // namespace
}  // namespace kyv::test
