/*
 * Exercises the wallet through direct calls and through its events, and follows a change into the
 * balance, the used and burned counters, the update event and the gem analytics. The fixture
 * starts the default modules first, so the wallet has loaded or created its record before a test
 * body runs. Where a test sets a starting balance, its listener is created afterwards and hears
 * just the change under test. Saved records are compared as whole texts, which fixes key order as
 * well as values.
 */
#include <gtest/gtest.h>

#include <variant>

#include "EconomyFixture.h"
#include "tests/support/CaseNames.h"

namespace kyv::test {
namespace {

using CurrencyEvents = EventList::Currency;
using Updated = CurrencyEvents::CurrencyUpdatedData;

constexpr const char* kFreshRecord =
    R"({"dictCurrencies":{"Coin":0,"Energy":100,"Gem":0,"FreezeBooster":0},)"
    R"("dictUsedCurrencies":{"Coin":0,"Energy":0,"Gem":0,"FreezeBooster":0},)"
    R"("dictBurnedCurrencies":{"Coin":0,"Energy":0,"Gem":0,"FreezeBooster":0},)"
    R"("Key":"_KYV.CurrencyModule"})";

// Gives -1 when the event has no such parameter. A value stored as another type makes std::get
// throw, so a wrong type fails the test too.
int IntParameter(const KYV::AnalyticEventData& event, const std::string& key) {
    const auto* value = event.Find(key);
    return value ? std::get<int>(*value) : -1;
}
std::string TextParameter(const KYV::AnalyticEventData& event, const std::string& key) {
    const auto* value = event.Find(key);
    return value ? std::get<std::string>(*value) : "";
}

class CurrencyModuleTest : public EconomyTest {
  protected:
    void SetUp() override {
        // The base setup installs the data source, which must be in place before Launch() makes
        // the modules that load from it.
        EconomyTest::SetUp();
        Launch();
    }
};

TEST_F(CurrencyModuleTest, AFirstRunHoldsOnlyTheEnergyCapAndSavesTheExactRecord) {
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Coin), 0);
    EXPECT_EQ(Energy(), 100);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::FreezeBooster), 0);
    EXPECT_EQ(wallet_->GetSaveData()->GetValue(), kFreshRecord);
}

TEST_F(CurrencyModuleTest, TheRecordComesBackAfterARestartAndAnnouncesEachBalanceInOrder) {
    wallet_->AddCurrency(CurrencyTypes::Gem, 40, "decor");
    wallet_->AddCurrency(CurrencyTypes::Gem, -15, "unfreeze_box");
    wallet_->AddCurrency(CurrencyTypes::Coin, 7, "level_win");
    const std::string saved = wallet_->GetSaveData()->GetValue();

    Heard<Updated> updates(CurrencyEvents::CURRENCY_UPDATED);
    // The callback runs on the new process state before the modules are made, so the updates
    // raised while the wallet loads are heard.
    Relaunch([&] { updates.Listen(); });

    EXPECT_EQ(wallet_->GetSaveData()->GetValue(), saved);
    EXPECT_EQ(Gems(), 25);
    EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Gem), 15);
    EXPECT_EQ(wallet_->GetBurnedCurrency(CurrencyTypes::Gem), 15);
    // At least four, since just the first four are checked; stopping here keeps the indexing below
    // in range.
    ASSERT_GE(updates.payloads.size(), 4u);
    const CurrencyTypes order[] = {CurrencyTypes::Coin, CurrencyTypes::Energy, CurrencyTypes::Gem,
                                   CurrencyTypes::FreezeBooster};
    const int values[] = {7, 100, 25, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(updates.payloads[i].type, order[i]);
        EXPECT_EQ(updates.payloads[i].oldValue, 0);
        EXPECT_EQ(updates.payloads[i].newValue, values[i]);
        EXPECT_EQ(updates.payloads[i].animType, TextAnimTypes::Instant);
    }
}

TEST_F(CurrencyModuleTest, AStoredRecordWithoutAMapOrWithUnknownNamesIsCompletedWithZeros) {
    // The record lacks the used and burned maps and names a currency the game does not have.
    // Energy comes back as 0, not 100: the starting cap is for a first run without a record.
    Store(CurrencySaveData::kKey,
          R"({"dictCurrencies":{"Gem":12,"Ruby":5},"Key":"_KYV.CurrencyModule"})");
    // A second wallet takes the first one's place, as at the next launch.
    wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
    EXPECT_EQ(Gems(), 12);
    EXPECT_EQ(wallet_->GetSaveData()->GetValue(),
              R"({"dictCurrencies":{"Coin":0,"Energy":0,"Gem":12,"FreezeBooster":0},)"
              R"("dictUsedCurrencies":{"Coin":0,"Energy":0,"Gem":0,"FreezeBooster":0},)"
              R"("dictBurnedCurrencies":{"Coin":0,"Energy":0,"Gem":0,"FreezeBooster":0},)"
              R"("Key":"_KYV.CurrencyModule"})");
}

TEST_F(CurrencyModuleTest, AddingBelowZeroGoesNegativeCountsTheSpendAndReportsTheBurn) {
    wallet_->SetCurrency(CurrencyTypes::Gem, 3);
    Heard<Updated> updates(CurrencyEvents::CURRENCY_UPDATED);
    // AddCurrency does not check the balance: 3 - 5 leaves -2, and the counters and the report
    // take the whole 5, not the 3 that were held.
    wallet_->AddCurrency(CurrencyTypes::Gem, -5, "remove_theme_box");

    EXPECT_EQ(Gems(), -2);
    EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Gem), 5);
    EXPECT_EQ(wallet_->GetBurnedCurrency(CurrencyTypes::Gem), 5);
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_EQ(updates.payloads[0].oldValue, 3);
    EXPECT_EQ(updates.payloads[0].newValue, -2);
    const auto burns = analytics_->Named("burn_gem");
    ASSERT_EQ(burns.size(), 1u);
    EXPECT_EQ(IntParameter(burns[0], "burn_gem"), 5);
    EXPECT_EQ(TextParameter(burns[0], "position"), "remove_theme_box");
}

TEST_F(CurrencyModuleTest, GemGainsReportEarnGemAndOtherCurrenciesReportNothing) {
    wallet_->AddCurrency(CurrencyTypes::Gem, 20, "decor");
    wallet_->AddCurrency(CurrencyTypes::Coin, 500, "level_win");
    wallet_->AddCurrency(CurrencyTypes::Energy, -3, "minus");
    // An added zero is neither a gain nor a burn, so the event count stays at one.
    wallet_->AddCurrency(CurrencyTypes::Gem, 0, "decor");

    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0].eventName, "earn_gem");
    EXPECT_EQ(IntParameter(analytics_->events[0], "earned_gem"), 20);
    EXPECT_EQ(TextParameter(analytics_->events[0], "position"), "decor");
    EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Energy), 3);
}

TEST_F(CurrencyModuleTest, AddingZeroAndSettingAnnounceOnceAndLeaveTheCounters) {
    Heard<Updated> updates(CurrencyEvents::CURRENCY_UPDATED);
    // Adding zero still announces 0 to 0; setting 50 announces 0 to 50 but counts as no spend.
    wallet_->AddCurrency(CurrencyTypes::Coin, 0, "cheat");
    wallet_->SetCurrency(CurrencyTypes::Coin, 50);
    ASSERT_EQ(updates.payloads.size(), 2u);
    EXPECT_EQ(updates.payloads[0].oldValue, 0);
    EXPECT_EQ(updates.payloads[0].newValue, 0);
    EXPECT_EQ(updates.payloads[1].oldValue, 0);
    EXPECT_EQ(updates.payloads[1].newValue, 50);
    EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Coin), 0);
    EXPECT_EQ(wallet_->GetBurnedCurrency(CurrencyTypes::Coin), 0);
    EXPECT_TRUE(analytics_->events.empty());
}

struct ConsumeCase {
    int balance;
    int amount;
    bool paid;
    int after;
    int updates;
    int burnReports;
};

class ConsumeTest : public CurrencyModuleTest, public ::testing::WithParamInterface<ConsumeCase> {};

// Through the event, as views spend: the result arrives after the update and the report.
TEST_P(ConsumeTest, TheEventPaysOnlyFromAnEnoughBalanceAndAnswersLast) {
    const ConsumeCase c = GetParam();
    wallet_->SetCurrency(CurrencyTypes::Gem, c.balance);
    Heard<Updated> updates(CurrencyEvents::CURRENCY_UPDATED);
    // Empty until the callback runs, which tells no answer from a refusal.
    std::optional<bool> answer;
    std::size_t updatesBeforeAnswer = 0;
    std::size_t reportsBeforeAnswer = 0;
    auto onResult = [&](bool paid) {
        // Counts taken at the moment of the answer; if they equal the final counts, nothing was
        // raised after it.
        answer = paid;
        updatesBeforeAnswer = updates.payloads.size();
        reportsBeforeAnswer = analytics_->events.size();
    };
    EventDispatcher::RaiseEvent(CurrencyEvents::CONSUME_CURRENCY,
                                CurrencyEvents::ConsumeCurrencyData(
                                    {CurrencyTypes::Gem, c.amount, "unfreeze_box"}, onResult));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.paid);
    EXPECT_EQ(Gems(), c.after);
    EXPECT_EQ(static_cast<int>(updates.payloads.size()), c.updates);
    EXPECT_EQ(static_cast<int>(analytics_->Named("burn_gem").size()), c.burnReports);
    EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Gem), c.paid ? c.amount : 0);
    EXPECT_EQ(wallet_->GetBurnedCurrency(CurrencyTypes::Gem), c.paid ? c.amount : 0);
    EXPECT_EQ(static_cast<int>(updatesBeforeAnswer), c.updates);
    EXPECT_EQ(static_cast<int>(reportsBeforeAnswer), c.burnReports);
}

// With 9 a price of 10 is refused, and with exactly 10 it is paid. A price of 0 from 5 counts as
// paid and still raises one update and one burn report, while from -2 it is refused because -2 is
// below 0.
INSTANTIATE_TEST_SUITE_P(Balances, ConsumeTest,
                         ::testing::Values(ConsumeCase{9, 10, false, 9, 0, 0},
                                           ConsumeCase{10, 10, true, 0, 1, 1},
                                           ConsumeCase{5, 0, true, 5, 1, 1},
                                           ConsumeCase{-2, 0, false, -2, 0, 0}),
                         [](const ::testing::TestParamInfo<ConsumeCase>& info) {
                             // Test names allow letters, digits and underscores only, so a value
                             // such as -2 has to be turned into a name part.
                             return "Balance" + eng::test::NamePart(info.param.balance) + "Price" +
                                    eng::test::NamePart(info.param.amount);
                         });

TEST_F(CurrencyModuleTest, TheAddEventAddsWithItsPlacement) {
    EventDispatcher::RaiseEvent(CurrencyEvents::ADD_CURRENCY,
                                CurrencyPair{CurrencyTypes::Gem, 8, "x2_level_win"});
    EXPECT_EQ(Gems(), 8);
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(TextParameter(analytics_->events[0], "position"), "x2_level_win");
}

TEST_F(CurrencyModuleTest, BalancesStopAtTheEdgeOfTheirRangeInsteadOfWrapping) {
    // Only 47 more fit below 2147483647, so 953 of the 1000 added are dropped.
    wallet_->SetCurrency(CurrencyTypes::Coin, 2147483600);
    wallet_->AddCurrency(CurrencyTypes::Coin, 1000, "iap");
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Coin), 2147483647);
}

}  // namespace
}  // namespace kyv::test
