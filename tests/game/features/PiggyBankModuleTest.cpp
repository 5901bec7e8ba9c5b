/*
 * Checks how completed themes turn into coins, steps, popup flags and gem payouts of the piggy
 * bank. A test edits the shared config first, because Launch hands it to the module; after that it
 * drives the bank with CompleteTheme or with direct calls and reads the outcome from the save
 * data. Coins rise by the current tier's coinPerLevel up to the tier's last step, and a payout
 * empties them and moves the bank one tier on. The last test feeds in tier lists that the module
 * must refuse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/events/list/PiggyBankEvents.h"
#include "game/economy/rewards/RewardReceivers.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/features/piggy/PiggyBankModule.h"
#include "tests/game/features/FeaturesFixture.h"

namespace kyv::test {
namespace {

using Piggy = EventList::PiggyBank;

// Steps are running totals in ascending order, so the last one is the capacity: {300, 600, 1000}
// holds 1000 coins, not 1900.
std::shared_ptr<PiggyBankTierData> Tier(int index, int coinPerLevel, std::vector<int> steps) {
    auto tier = std::make_shared<PiggyBankTierData>();
    tier->iapProduct = "piggy_bank";
    tier->index = index;
    tier->coinPerLevel = coinPerLevel;
    tier->listCoinStep = std::move(steps);
    return tier;
}

// The wallet and the piggy bank as the module provider makes it when its flag is on.
class PiggyBankTest : public FeaturesTest {
  protected:
    // The piggy bank is looked up after a frame instead of being taken from Make, since the lookup
    // can give null, as it does for a refused configuration.
    void Launch() override {
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        Make<PiggyBankModule, PiggyBankModuleConfig>(PiggyBankModule::kTypeName, config);
        app().RunFrame(kFrame);
        piggy_ = ModuleProvider::Get<PiggyBankModule>();
    }
    // DecorateThemes takes a total, hence the count plus one. The total must rise before the
    // event, because the bank compares it with unlockLevel; the event alone would not bring a
    // locked bank nearer to its unlock.
    void CompleteTheme() {
        DecorateThemes(Player().GetDecoratedCollectionCount() + 1);
        EventDispatcher::RaiseEvent(this, EventList::GamePlay::COMPLETE_THEME);
    }
    // Needs a piggy_ that was found, as there is no null check here.
    PiggyBankSaveData& Save() { return *piggy_->saveData(); }

    // An unlockLevel of 1 lets the very first completed theme fill the bank; tests that need a
    // locked phase or other tiers change these values before they launch.
    std::shared_ptr<PiggyBankModuleConfig> config = [] {
        auto made = std::make_shared<PiggyBankModuleConfig>();
        made->unlockLevel = 1;
        made->listTiers = {Tier(1, 200, {300, 600, 1000}), Tier(2, 250, {500, 1000}),
                           Tier(3, 300, {800})};
        return made;
    }();
    PiggyBankModule* piggy_ = nullptr;
};

TEST_F(PiggyBankTest, EachCompletedThemeFillsTheBankStepByStepUpToItsCapacity) {
    // Listens before Launch, since the update raised during the start is counted below.
    Heard<Piggy::UpdatePiggyBankData> updates(Piggy::UPDATE_PIGGY_BANK);
    Launch();
    ASSERT_NE(piggy_, nullptr);
    ASSERT_EQ(updates.payloads.size(), 1u) << "the start shows the saved bank";
    struct Expected {
        int coins;
        int step;
    };
    // Tier 1 gives 200 coins a theme against steps 300, 600 and 1000. 400 has passed the first
    // step, 600 lands exactly on the second, 800 reaches nothing new, and the sixth theme leaves a
    // full bank at 1000.
    const Expected afterTheme[] = {{200, 0}, {400, 1}, {600, 2}, {800, 2}, {1000, 3}, {1000, 3}};
    for (const Expected& expected : afterTheme) {
        CompleteTheme();
        EXPECT_EQ(Save().currentCoin, expected.coins);
        EXPECT_EQ(piggy_->GetCurrentStep(), expected.step);
        EXPECT_EQ(updates.payloads.back().currentCoin, expected.coins);
        EXPECT_EQ(updates.payloads.back().currentStep, expected.step);
        EXPECT_EQ(updates.payloads.back().currentTierData, piggy_->GetCurrentTierData());
    }
    piggy_->AddCoin(-5000);
    EXPECT_EQ(Save().currentCoin, 0) << "never below empty";
    piggy_->AddCoin(300);
    EXPECT_EQ(piggy_->GetCurrentStep(), 1) << "coins equal to a step reach it";
}

TEST_F(PiggyBankTest, BelowTheUnlockCountNothingFillsAndOneCompletionShowsOnePopupAtMost) {
    config->unlockLevel = 3;
    config->levelShowFullInterval = 5;
    // One theme is worth exactly one step here, so the two themes from the unlock on each have a
    // popup to show, and the second of them also fills the bank.
    config->listTiers = {Tier(1, 300, {300, 600})};
    Launch();
    // Sets the total to 1, so the next completion makes 2, one short of the unlock level of 3.
    DecorateThemes(1);
    CompleteTheme();  // 2 decorated
    EXPECT_EQ(Save().currentCoin, 0);
    EXPECT_FALSE(Save().hasShowedFirstTime);

    // The theme that reaches the unlock count already fills; the introduction wins over
    // the first step, which comes with the next completion.
    CompleteTheme();
    EXPECT_EQ(Save().currentCoin, 300);
    EXPECT_TRUE(Save().hasShowedFirstTime);
    EXPECT_FALSE(Save().hasShowedMeetProgress);
    CompleteTheme();
    EXPECT_EQ(Save().currentCoin, 600);
    EXPECT_TRUE(Save().hasShowedMeetProgress);
    EXPECT_EQ(Save().lastLevelShowFullProgress, 1) << "one popup per completion";

    // Full: a reminder once the player has gone up the interval's levels since the last.
    Player().level = 5;
    // Level 5 is 4 above the mark of 1, short of the interval of 5. Level 6 is 5 above it, so the
    // mark moves to 6, and level 10 is then again 4 above.
    CompleteTheme();
    EXPECT_EQ(Save().lastLevelShowFullProgress, 1);
    Player().level = 6;
    CompleteTheme();
    EXPECT_EQ(Save().lastLevelShowFullProgress, 6);
    Player().level = 10;
    CompleteTheme();
    EXPECT_EQ(Save().lastLevelShowFullProgress, 6);
}

TEST_F(PiggyBankTest, APayoutGrantsTheCoinsAsGemsAndStartsTheNextTierEmptyUpToTheLast) {
    Launch();
    CompleteTheme();
    CompleteTheme();
    ASSERT_EQ(Save().currentCoin, 400);
    // Set by hand so that the check below proves the payout clears it, whatever the two themes did
    // to it.
    Save().hasShowedMeetProgress = true;
    const int gems = Gems();
    // The gems granted are the 400 coins saved up; the reward's own amount of 1 does not set the
    // payout.
    RewardUtils::ClaimReward(RewardData(RewardUtils::PIGGY_BANK, RewardTypes::Number, 1), "iap",
                             false);
    EXPECT_EQ(Gems(), gems + 400);
    EXPECT_EQ(Save().currentTier, 2);
    EXPECT_EQ(Save().currentCoin, 0);
    EXPECT_FALSE(Save().hasShowedMeetProgress);
    EXPECT_EQ(piggy_->GetCoinPerLevel(), 250);

    // The first claim goes from tier 2 to 3, the second has no tier to go to.
    piggy_->ClaimReward();
    piggy_->ClaimReward();
    EXPECT_EQ(Save().currentTier, 3) << "the last tier stays the last";
    struct Clamp {
        int asked;
        int tier;
    };
    for (const Clamp& c : {Clamp{0, 1}, Clamp{-4, 1}, Clamp{2, 2}, Clamp{99, 3}}) {
        // Coins go in before the change so that the reset to 0 shows in each case.
        piggy_->AddCoin(100);
        piggy_->SetPiggyBankTier(c.asked);
        EXPECT_EQ(Save().currentTier, c.tier) << c.asked;
        EXPECT_EQ(Save().currentCoin, 0);
    }

    // The bank survives a restart.
    piggy_->AddCoin(120);
    // The last clamp case left the bank on tier 3, so the saved state cannot be confused with a
    // fresh bank on tier 1.
    Relaunch();
    piggy_ = ModuleProvider::Get<PiggyBankModule>();
    EXPECT_EQ(Save().currentTier, 3);
    EXPECT_EQ(Save().currentCoin, 120);
}

TEST_F(PiggyBankTest, TiersThatCouldNeverFillAreRefusedAndThePiggyBankStaysOff) {
    struct Case {
        const char* problem;
        std::vector<std::shared_ptr<PiggyBankTierData>> tiers;
    };
    // The number in a message is the tier's index, not its place in the list. In the last row a
    // single step of 0 is enough for a refusal, although 300 follows it.
    const Case cases[] = {
        {"no tiers", {}},
        {"tier 2 has no coin steps above 0", {Tier(1, 200, {300}), Tier(2, 200, {})}},
        {"no tier numbered 1", {Tier(2, 200, {300})}},
        {"tier 1 has no coin steps above 0", {Tier(1, 200, {0, 300})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Made anew for each case, so that a message from an earlier case cannot satisfy a later
        // one.
        eng::LogCapture logs;
        config->listTiers = c.tiers;
        Relaunch();
        EXPECT_EQ(piggy_, nullptr);
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                                  std::string("PiggyBankModule: configuration refused (") +
                                      c.problem + "), the piggy bank stays off"));
        EXPECT_FALSE(HasRewardReceiver(RewardData(RewardUtils::PIGGY_BANK, RewardTypes::Number, 1)))
            << "its product is neither shown nor sold";
    }
}

}  // namespace
}  // namespace kyv::test
