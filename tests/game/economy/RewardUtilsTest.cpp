/*
 * Checks that a reward reaches the handler its id names, with the right amount and in the right
 * order. Claims go through RewardUtils to the wallet, to a module found by its role, or out as an
 * event. A fake module and the fixture's listeners write what they receive as short lines into one
 * shared log, so a test compares the whole sequence of effects at once. The last tests cover the
 * reward record itself: how it is filled, merged, shown as text and written, and how the catalogue
 * of ids is completed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EconomyFixture.h"
#include "engine/log/LogCapture.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/rewards/RewardConfig.h"
#include "game/economy/rewards/RewardTargets.h"
#include "game/economy/rewards/RewardUtils.h"
#include "tests/support/CaseNames.h"

namespace kyv::test {
namespace {

using CurrencyEvents = EventList::Currency;

// A module taking every reward role except the wallet's; it writes each call to a log
// shared with the event listeners, so the order of effects shows.
class RewardOwners : public BaseModule,
                     public IHelperRewards,
                     public INoAdsRewards,
                     public IPiggyBankRewards,
                     public IGamePassRewards,
                     public IQuickFreezeRewards,
                     public ITrashUpgradeRewards {
  public:
    // Has to be set before the first call, since Write uses it unchecked; AddOwners does so.
    std::vector<std::string>* log = nullptr;
    void AddHelper(HelperTypes, int amount) override { Write("helper " + std::to_string(amount)); }
    // Writes the type as well as the time, because both a Number and an Infinite reward arrive
    // with time 0. The type shows as its number: 0 for Number, 1 for Time, 2 for Infinite.
    void AddRewardNoAds(const RewardData& data) override {
        Write("noads " + std::to_string(static_cast<int>(data.type)) + " " +
              std::to_string(data.time));
    }
    // The piggy bank's role takes no record, while the overload below with a record belongs to the
    // quick freeze. Both share one name, so the logged word shows which role was called.
    void ClaimReward() override { Write("piggy"); }
    void ActivateTier(const std::string& id) override { Write("pass " + id); }
    void ClaimReward(const RewardData& data) override {
        Write("freeze " + std::to_string(data.time));
    }
    void ClaimTrashUpgradeReward(const RewardData& data) override {
        Write("trash " + std::to_string(data.time));
    }

  private:
    void Write(std::string line) { log->push_back(std::move(line)); }
};

class RewardUtilsTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Launching comes before listening, so updates raised during start-up stay out of the log.
        Launch();
        EventDispatcher::RegisterListener<CurrencyEvents::CurrencyUpdatedData>(
            this, CurrencyEvents::CURRENCY_UPDATED, {this, &RewardUtilsTest::OnUpdated});
        EventDispatcher::RegisterListener<CurrencyEvents::CurrencyFlyData>(
            this, CurrencyEvents::CURRENCY_FLY, {this, &RewardUtilsTest::OnFly});
        EventDispatcher::RegisterListener<EventList::Life::RequestAddInfiniteLifeData>(
            this, EventList::Life::REQUEST_ADD_INFINITE_LIFE, {this, &RewardUtilsTest::OnLife});
    }
    void TearDown() override {
        // The delegates hold the address of this fixture, so they must be gone before it is
        // destroyed.
        EventDispatcher::RemoveListenersOf(this);
        EconomyTest::TearDown();
    }
    // Called only by tests that need the roles filled. Without it the wallet, lives and energy
    // modules of the fixture still answer, but the roles of RewardOwners have no module.
    void AddOwners() {
        owners_ = &Make<RewardOwners>("RewardOwners");
        owners_->log = &log;
    }

    std::vector<std::string> log;
    RewardOwners* owners_ = nullptr;

  private:
    void OnUpdated(const CurrencyEvents::CurrencyUpdatedData& data) {
        // Currency types are logged as numbers: 0 is Coin, 1 Energy, 2 Gem and 3 FreezeBooster.
        // "updated 2 0->20" is therefore a gem balance going from 0 to 20.
        log.push_back("updated " + std::to_string(static_cast<int>(data.type)) + " " +
                      std::to_string(data.oldValue) + "->" + std::to_string(data.newValue));
    }
    void OnFly(const CurrencyEvents::CurrencyFlyData& data) {
        log.push_back("fly " + std::to_string(static_cast<int>(data.type)) + " " +
                      std::to_string(data.amount));
    }
    // Hears the same request as the real lives module, so the log shows the minutes asked for and
    // not what became of them.
    void OnLife(const EventList::Life::RequestAddInfiniteLifeData& data) {
        log.push_back("life " + std::to_string(data.duration));
    }
};

// A chest's mixed list, granted in list order: each record reaches only its own handler,
// and every effect of one grant has happened when the next begins.
TEST_F(RewardUtilsTest, AMixedListIsGrantedInOrderEachRecordByItsOwnHandler) {
    AddOwners();
    // Currencies stand first and last, with the other handlers between them, so an effect put off
    // until later would show up out of its place.
    const std::vector<RewardData> rewards = {
        {"Gem", RewardTypes::Number, 20},       {"NoAds", RewardTypes::Time, 60},
        {"None", RewardTypes::Number, 2},       {"InfiniteLife", RewardTypes::Time, 30},
        {"PiggyBank", RewardTypes::Number, 1},  {"GamePass_Premium", RewardTypes::Number, 0},
        {"QuickFreeze", RewardTypes::Time, 15}, {"TrashBin", RewardTypes::Infinite, 0},
        {"Coin", RewardTypes::Number, 5},
    };
    for (const RewardData& reward : rewards) {
        RewardUtils::ClaimReward(reward, "level_chest", true);
    }
    // Nine rewards give eleven lines, because each of the two currency rewards gives a balance
    // update and then a fly. The fly comes second, when the balance has already changed.
    EXPECT_EQ(log,
              (std::vector<std::string>{"updated 2 0->20", "fly 2 20", "noads 1 60", "helper 2",
                                        "life 30", "piggy", "pass GamePass_Premium", "freeze 15",
                                        "trash 0", "updated 0 0->5", "fly 0 5"}));
    EXPECT_EQ(Gems(), 20);
    // The real lives module acted on the request too, beside the listener that logged it.
    EXPECT_TRUE(lives_->IsInfiniteLifeActive());
    const auto earned = analytics_->Named("earn_gem");
    // Only the gem gain makes this report; the coins granted in the same list do not.
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*earned[0].Find("position")), "level_chest");
}

// Every road into the wallet ends in the one grant: the balance moves once, a gem gain is
// reported to analytics once, and a fly carries the amount granted.
TEST_F(RewardUtilsTest, EveryRoadGrantsOnceReportsOnceAndFliesTheAmountGranted) {
    // One way to grant 12 gems with the position "chest". The flag says whether a fly is expected
    // after the balance update.
    struct Road {
        const char* label;
        std::function<void()> grant;
        bool flies;
    };
    const std::vector<Road> roads = {
        {"a reward claim with its fly",
         [] {
             RewardUtils::ClaimReward(RewardData("Gem", RewardTypes::Number, 12), "chest", true);
         },
         true},
        {"a reward claim without a fly",
         [] {
             RewardUtils::ClaimReward(RewardData("Gem", RewardTypes::Number, 12), "chest", false);
         },
         false},
        {"the add event",
         [] {
             EventDispatcher::RaiseEvent(CurrencyEvents::ADD_CURRENCY,
                                         CurrencyPair{CurrencyTypes::Gem, 12, "chest"});
         },
         false},
        {"a direct grant with its fly",
         [] {
             GrantCurrency(CurrencyPair{CurrencyTypes::Gem, 12, "chest"}, CurrencyFly{});
         },
         true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.label);
        // The log is cleared for each road, but the wallet and the analytics carry on. The balance
        // starts at 0, 12, 24 and 36 in turn, so the expectations are built from values read just
        // before the grant.
        log.clear();
        const int before = Gems();
        const std::size_t reportsBefore = analytics_->Named("earn_gem").size();
        road.grant();
        EXPECT_EQ(Gems(), before + 12);
        const auto earned = analytics_->Named("earn_gem");
        // Asserted, because the next check reads the last report, which without a new one would
        // belong to the road before.
        ASSERT_EQ(earned.size(), reportsBefore + 1);
        EXPECT_EQ(std::get<std::string>(*earned.back().Find("position")), "chest");
        std::vector<std::string> expected = {"updated 2 " + std::to_string(before) + "->" +
                                             std::to_string(before + 12)};
        if (road.flies) {
            expected.push_back("fly 2 12");
        }
        EXPECT_EQ(log, expected);
    }
}

TEST_F(RewardUtilsTest, RewardsForAbsentModulesGrantNothingAndTheWalletStillPays) {
    // AddOwners is not called here, so none of these ids finds a module for its role. The claims
    // must pass without an effect and without stopping the ones after them.
    for (const char* id :
         {"None", "NoAds", "PiggyBank", "GamePass_Free", "QuickFreeze", "TrashBin"}) {
        RewardUtils::ClaimReward(RewardData(id, RewardTypes::Time, 30), "iap", false);
    }
    EXPECT_TRUE(log.empty());
    // Starts from 100, so 7 more gives 107.
    RewardUtils::ClaimReward(RewardData("Energy", RewardTypes::Number, 7), "iap", false);
    EXPECT_EQ(Energy(), 107);  // no cap on energy from rewards
    EXPECT_EQ(log, (std::vector<std::string>{"updated 1 100->107"}));
}

// A claim and the log lines it must leave. An empty list means that the id is not accepted and
// nothing happens.
struct IdCase {
    const char* id;
    RewardTypes type;
    int value;
    std::vector<std::string> effects;
};

class RewardIdTest : public RewardUtilsTest, public ::testing::WithParamInterface<IdCase> {};

// The record puts the value into its number or its time according to the type, and each handler
// reads one particular field. A value given with the other type therefore arrives as 0: NoAds as
// Number 10 logs time 0, and InfiniteLife as Number 3 asks for 0 minutes.
TEST_P(RewardIdTest, EachIdReachesItsHandlerWithTheFieldItReads) {
    AddOwners();
    const IdCase c = GetParam();
    RewardUtils::ClaimReward(RewardData(c.id, c.type, c.value), "daily_reward", false);
    EXPECT_EQ(log, c.effects) << c.id;
}

// The ids without effects mark the limits of matching. Case counts, so "coin" is not Coin; the
// number of a currency type is no id; and a pass id needs exactly one part after "GamePass_",
// which lets GamePass_Gold through but neither GamePass nor GamePass_Free_1.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, RewardIdTest,
    ::testing::Values(IdCase{"Coin", RewardTypes::Number, 50, {"updated 0 0->50"}},
                      IdCase{"Energy", RewardTypes::Number, 5, {"updated 1 100->105"}},
                      IdCase{"Gem", RewardTypes::Number, 20, {"updated 2 0->20"}},
                      IdCase{"FreezeBooster", RewardTypes::Number, 3, {"updated 3 0->3"}},
                      // A currency reward of another type adds its count, normally 0.
                      IdCase{"Gem", RewardTypes::Time, 30, {"updated 2 0->0"}},
                      IdCase{"None", RewardTypes::Number, 4, {"helper 4"}},
                      IdCase{"NoAds", RewardTypes::Infinite, 0, {"noads 2 0"}},
                      IdCase{"NoAds", RewardTypes::Number, 10, {"noads 0 0"}},
                      IdCase{"InfiniteLife", RewardTypes::Time, 60, {"life 60"}},
                      // An Infinite reward asks for no minutes: a refill, no period.
                      IdCase{"InfiniteLife", RewardTypes::Infinite, 0, {"life 0"}},
                      IdCase{"InfiniteLife", RewardTypes::Number, 3, {"life 0"}},
                      IdCase{"PiggyBank", RewardTypes::Infinite, 0, {"piggy"}},
                      IdCase{"GamePass_Free", RewardTypes::Number, 1, {"pass GamePass_Free"}},
                      IdCase{"GamePass_Gold", RewardTypes::Number, 1, {"pass GamePass_Gold"}},
                      IdCase{"GamePass", RewardTypes::Number, 1, {}},
                      IdCase{"GamePass_Free_1", RewardTypes::Number, 1, {}},
                      IdCase{"QuickFreeze", RewardTypes::Time, 45, {"freeze 45"}},
                      IdCase{"TrashBin", RewardTypes::Time, 120, {"trash 120"}},
                      IdCase{"coin", RewardTypes::Number, 50, {}},
                      IdCase{"2", RewardTypes::Number, 50, {}},
                      IdCase{"", RewardTypes::Number, 50, {}}),
    [](const ::testing::TestParamInfo<IdCase>& info) {
        // Some ids appear with more than one type, InfiniteLife with all three, and test names
        // must be unique, so the type becomes part of the name.
        const RewardTypes type = info.param.type;
        const char* kind = type == RewardTypes::Number ? "Number"
                           : type == RewardTypes::Time ? "Time"
                                                       : "Infinite";
        return eng::test::CaseName(info.param.id) + "_" + kind;
    });

// No fake stands in here: the claim has to arrive in the real energy module's save, with the
// minutes unchanged.
TEST_F(RewardUtilsTest, ASuperChargeRewardReachesTheEnergyModule) {
    RewardUtils::ClaimReward(RewardData("SuperCharge", RewardTypes::Time, 60), "iap", false);
    EXPECT_TRUE(energy_->Save()->isSuperCharge);
    EXPECT_EQ(energy_->Save()->superChargeDuration, 60);
}

TEST_F(RewardUtilsTest, ANullRecordIsReportedAndGrantsNothing) {
    // Has to exist before the claim, so that the error is caught when it is logged.
    eng::LogCapture logs;
    RewardUtils::ClaimReward(nullptr, "iap", true);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "RewardData is null"));
    EXPECT_TRUE(log.empty());
}

// Without a wallet a grant pays nothing and nothing flies, but whoever waits for the fly to
// land (the level-win popup ends the level then) is still told.
TEST_F(EconomyTest, AGrantWithoutAWalletPaysNothingAndStillEndsItsFly) {
    Heard<CurrencyEvents::CurrencyFlyData> flies(CurrencyEvents::CURRENCY_FLY);
    bool landed = false;
    // The result says that nothing was paid. The callback must have run by the time the call
    // returns, since landed is checked straight after it.
    EXPECT_FALSE(
        GrantCurrency(CurrencyPair{CurrencyTypes::Coin, 20, "level_win"},
                      CurrencyFly{nullptr, eng::Delegate<void()>([&] { landed = true; })}));
    EXPECT_TRUE(landed);
    EXPECT_TRUE(flies.payloads.empty());
}

// SetData on a used record is not a full reset. Type Number sets the number and leaves the earlier
// 30 minutes in time; only type Infinite clears both fields, and it ignores the value passed, here
// 9.
TEST(RewardDataTest, TheConstructorSetsOnlyTheAmountItsTypeReads) {
    RewardData timed("NoAds", RewardTypes::Time, 30);
    EXPECT_EQ(timed.time, 30);
    EXPECT_EQ(timed.number, 0);
    timed.SetData("Gem", RewardTypes::Number, 5);
    EXPECT_EQ(timed.number, 5);
    EXPECT_EQ(timed.time, 30);
    timed.SetData("NoAds", RewardTypes::Infinite, 9);
    EXPECT_EQ(timed.number, 0);
    EXPECT_EQ(timed.time, 0);
}

TEST(RewardDataTest, CombiningMergesOnlyEqualIdsAndTypes) {
    std::vector<RewardData> rewards;
    RewardUtils::TryCombineReward(rewards, {"Gem", RewardTypes::Number, 10});
    RewardUtils::TryCombineReward(rewards, {"Gem", RewardTypes::Number, 5});
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].number, 15);
    // Same id but another type: minutes and counts cannot be added up, so this becomes a second
    // entry.
    RewardUtils::TryCombineReward(rewards, {"Gem", RewardTypes::Time, 5});
    EXPECT_EQ(rewards.size(), 2u);
    // Infinite rewards have no amount to add, so two equal ones remain a single entry with number
    // 0.
    RewardUtils::TryCombineReward(rewards, {"NoAds", RewardTypes::Infinite, 0});
    RewardUtils::TryCombineReward(rewards, {"NoAds", RewardTypes::Infinite, 0});
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[2].number, 0);
    // A new id goes to the end, here to index 3, and its minutes add up there: 30 + 90 = 120.
    RewardUtils::TryCombineReward(rewards, {"QuickFreeze", RewardTypes::Time, 30});
    RewardUtils::TryCombineReward(rewards, {"QuickFreeze", RewardTypes::Time, 90});
    EXPECT_EQ(rewards[3].time, 120);

    // The sum comes back as a pointer, because two records that do not match have no sum; the
    // result is then null and must be checked before use.
    const auto sum =
        RewardData("Gem", RewardTypes::Number, 2) + RewardData("Gem", RewardTypes::Number, 3);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->number, 5);
    EXPECT_EQ(
        RewardData("Gem", RewardTypes::Number, 2) + RewardData("Coin", RewardTypes::Number, 3),
        nullptr);
}

TEST(RewardDataTest, TheTextOfEachType) {
    // Counts get an "x" in front. Times stay in minutes up to 59 and turn into hours from 60, with
    // a fraction where needed: 90 / 60 gives 1.5h and 1440 / 60 gives 24h. An infinite reward has
    // no text.
    const std::pair<RewardData, const char*> cases[] = {
        {{"Gem", RewardTypes::Number, 50}, "x50"},  {{"Gem", RewardTypes::Number, 0}, "x0"},
        {{"NoAds", RewardTypes::Time, 0}, "0m"},    {{"NoAds", RewardTypes::Time, 30}, "30m"},
        {{"NoAds", RewardTypes::Time, 59}, "59m"},  {{"NoAds", RewardTypes::Time, 60}, "1h"},
        {{"NoAds", RewardTypes::Time, 90}, "1.5h"}, {{"NoAds", RewardTypes::Time, 1440}, "24h"},
        {{"NoAds", RewardTypes::Infinite, 0}, ""},
    };
    for (const auto& [reward, text] : cases) {
        EXPECT_EQ(reward.GetDisplayText(), text) << reward.time;
    }
}

// The type is written as its number, and both amounts are written even when the type reads only
// one of them.
TEST(RewardDataTest, TheRecordIsWrittenWithItsFieldsInOrder) {
    EXPECT_EQ(json::ToJsonText(RewardData("NoAds", RewardTypes::Time, 90)),
              R"({"id":"NoAds","type":1,"number":0,"time":90})");
}

// The authoring tool completes the catalogue with the whole vocabulary in its order and
// never drops or reorders what authors listed.
TEST(RewardConfigTest, ValidationAppendsTheMissingIdsAndKeepsTheListed) {
    RewardConfig config;
    // One id that the code knows and one that it does not. TrashBin must not be added a second
    // time, and Custom must stay although no handler belongs to it.
    config.listDefinitions = {{"TrashBin"}, {"Custom"}};
    config.OnValidate();
    EXPECT_EQ(
        config.GetRewardIds(),
        (std::vector<std::string>{"TrashBin", "Custom", "Coin", "Energy", "Gem", "FreezeBooster",
                                  "None", "GamePass_Free", "GamePass_Premium", "NoAds",
                                  "InfiniteLife", "PiggyBank", "QuickFreeze", "SuperCharge"}));
    // A second run finds nothing missing, so the list stays at the 2 listed and 12 added ids.
    config.OnValidate();
    EXPECT_EQ(config.listDefinitions.size(), 14u);
}

}  // namespace
}  // namespace kyv::test
