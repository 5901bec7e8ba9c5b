/*
 * Checks the daily gifts from the configuration through the claim to the saved record and the
 * views that show them. Launch builds the services and the gift module, View assembles a card by
 * hand, and Tap claims through the card's button. The claimed state lives in the module's record
 * by gift id, so views of the same gift have to agree and a restart has to keep it. The day
 * change, noticed on a tick, opens the daily gifts again. Time starts at noon, which is why a
 * countdown first reads 12:00:00.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/ConfigReader.h"
#include "game/core/events/list/ShopDailyRewardEvents.h"
#include "game/economy/views/RewardUI.h"
#include "game/shop/daily/ShopDailyRewardModule.h"
#include "game/shop/daily/ShopDailyRewardUI.h"
#include "tests/game/economy/EconomyFixture.h"

namespace kyv::test {
namespace {

using Claim = ShopDailyRewardClaimTypes;
using Countdown = ShopDailyRewardCountdownTypes;

// The id and the reward are taken by value and moved into the gift, so callers can pass
// temporaries.
ShopDailyRewardData Gift(std::string id, Claim claim, Countdown countdown, RewardData reward) {
    ShopDailyRewardData gift;
    gift.id = std::move(id);
    gift.claimType = claim;
    gift.countdownType = countdown;
    gift.reward = std::move(reward);
    return gift;
}

// The time service, the ad answer, the wallet and the daily gifts, made as the module
// provider makes them, at noon local time (the clock is frozen; TZ is UTC).
class ShopDailyRewardTest : public EconomyTest {
  protected:
    void Launch() override {
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        ads_ = &Make<FakeRewardAds>("_KYV.AdsModule");
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        // The gift module receives the fixture's shared configuration, the same one View reads, so
        // cards and module agree on the gifts, also after a relaunch.
        gifts_ = &Make<ShopDailyRewardModule, ShopDailyRewardModuleConfig>(
            ShopDailyRewardModule::kTypeName, config);
        // One frame is run before a test looks at anything; the first day change happens in this
        // start, and without it the daily gifts would not yet be open.
        app().RunFrame(kFrame);
    }

    // A gift view with its parts, started as the UI module starts the shop's views.
    ShopDailyRewardUI& View(const std::string& id) {
        eng::GameObject& card = app().scene().CreateGameObject("Gift_" + id);
        // Makes a scene object parented to the card. The scene creates the objects and the view
        // gets weak references to them, so the parts have to stay in the scene while the view is
        // used.
        const auto child = [&card, this](const std::string& name) -> eng::GameObject& {
            eng::GameObject& object = app().scene().CreateGameObject(name);
            object.transform().SetParent(&card.transform());
            return object;
        };
        auto& view = card.AddComponent<ShopDailyRewardUI>();
        // GetData returns null for an id that is not listed, and the result is dereferenced here,
        // so View may only be asked for a gift in the configuration.
        view.dailyRewardData = *config->GetData(id);
        view.rewardUI = eng::WeakRef<RewardUI>(&child("Reward").AddComponent<RewardUI>());
        view.rewardUI.Get()->txtReward =
            eng::WeakRef<eng::Text>(&child("Amount").AddComponent<eng::Text>());
        view.btnClaim = eng::WeakRef<eng::Button>(&child("BtnClaim").AddComponent<eng::Button>());
        view.groupFakeBtn = eng::WeakRef<eng::GameObject>(&child("GroupFakeBtn"));
        eng::GameObject& countdown = child("GroupCountdown");
        view.groupCountdown = eng::WeakRef<eng::GameObject>(&countdown);
        view.txtGroupCountdown = eng::WeakRef<eng::Text>(&countdown.AddComponent<eng::Text>());
        // The gift data and the parts are set before these calls, and awake comes before start, so
        // the view finds its button and texts when it sets itself up.
        view.ForceInitAwake({});
        view.ForceInitStart({});
        return view;
    }
    // Raises the button's click event directly, without pointer input or a frame.
    static void Tap(ShopDailyRewardUI& view) { view.btnClaim.Get()->onClick().Invoke(); }
    // The claimed look: the countdown instead of the button's label, the button off.
    static bool ShowsClaimed(ShopDailyRewardUI& view) {
        // The countdown decides the answer, and the two checks make the other parts agree with it.
        // If it is shown, the label group must be hidden and the button off; if it is hidden, both
        // must be the other way round. A half-updated card therefore fails in whichever test asks.
        const bool claimed = view.groupCountdown.Get()->activeSelf();
        EXPECT_NE(claimed, view.groupFakeBtn.Get()->activeSelf());
        EXPECT_NE(claimed, view.btnClaim.Get()->interactable());
        return claimed;
    }
    static std::string CountdownText(ShopDailyRewardUI& view) {
        return std::string(view.txtGroupCountdown.Get()->text());
    }
    nlohmann::json StoredGifts() {
        // Indexing yields a reference into the parsed temporary, and returning by value copies it
        // before that temporary is gone. A missing key gives a null value, which then fails the
        // comparison.
        return nlohmann::json::parse(
            Stored(ShopDailyRewardSaveData::kKey))["dictClaimedRewardToday"];
    }

    // Three gifts cover the cases the tests need: free with a daily reset, paid by an
    // advertisement with a daily reset, and free without a daily reset. The different amounts show
    // which gift was paid.
    std::shared_ptr<ShopDailyRewardModuleConfig> config = [] {
        auto made = std::make_shared<ShopDailyRewardModuleConfig>();
        made->listDatas = {
            Gift("free_coins", Claim::Free, Countdown::Daily, {"Coin", RewardTypes::Number, 100}),
            Gift("ad_gems", Claim::RewardAds, Countdown::Daily, {"Gem", RewardTypes::Number, 5}),
            Gift("welcome", Claim::Free, Countdown::Time, {"Gem", RewardTypes::Number, 50})};
        return made;
    }();
    ShopDailyRewardModule* gifts_ = nullptr;
};

TEST_F(ShopDailyRewardTest, AFreshInstallOffersEveryDailyGiftAndAnUnknownIdReadsAsClaimed) {
    Launch();
    ASSERT_NE(ModuleProvider::Get<ShopDailyRewardModule>(), nullptr);
    EXPECT_TRUE(gifts_->Save()->isInit);
    // The first start of the time service runs the day change.
    EXPECT_FALSE(gifts_->GetRewardState("free_coins"));
    EXPECT_FALSE(gifts_->GetRewardState("ad_gems"));
    // A gift without a daily reset, or one the record has never seen (added by an update),
    // counts as claimed, and the record keeps it so.
    EXPECT_TRUE(gifts_->GetRewardState("welcome"));
    // Asking is enough to add the id: the stored record below contains it although nothing else in
    // the test wrote it.
    EXPECT_TRUE(gifts_->GetRewardState("added_later"));
    Relaunch();
    // JSON objects compare by key and value, so the order in which the four gifts are listed here
    // does not matter.
    EXPECT_EQ(
        StoredGifts(),
        (nlohmann::json{
            {"free_coins", false}, {"ad_gems", false}, {"welcome", true}, {"added_later", true}}));
    ShopDailyRewardUI& later = View("welcome");
    EXPECT_TRUE(ShowsClaimed(later));
    EXPECT_EQ(CountdownText(later), "12:00:00") << "the time to midnight";
}

// Two cards show the same gift and a third shows another. A tap on one must turn its twin at once
// and leave the third alone.
TEST_F(ShopDailyRewardTest, AFreeClaimPaysOnceTurnsEveryViewOfTheGiftAndAsksForASave) {
    Launch();
    ShopDailyRewardUI& shopTab = View("free_coins");
    ShopDailyRewardUI& shopPopup = View("free_coins");
    ShopDailyRewardUI& other = View("ad_gems");
    EXPECT_FALSE(ShowsClaimed(shopTab));
    EXPECT_EQ(shopTab.rewardUI.Get()->txtReward.Get()->text(), "x100");
    HeardPlain claimed(EventList::ShopDailyReward::ON_SHOP_DAILY_REWARD_CLAIMED);
    HeardPlain saves(EventList::SAVE_DATA);
    // The payment is measured against the balance before the claim, so the test does not depend on
    // how many coins a new player has.
    const int coins = wallet_->GetCurrency(CurrencyTypes::Coin);

    Tap(shopTab);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Coin), coins + 100);
    EXPECT_EQ(claimed.count, 1);
    // Only a lower bound is set for save requests, while the claimed event must come exactly once.
    EXPECT_GE(saves.count, 1);
    EXPECT_TRUE(ShowsClaimed(shopTab));
    EXPECT_TRUE(ShowsClaimed(shopPopup)) << "every view of the gift at once";
    EXPECT_FALSE(ShowsClaimed(other));
    EXPECT_EQ(CountdownText(shopPopup), "12:00:00");
    // Two seconds off 12:00:00 leave 11:59:58, so an open card has to keep its text moving without
    // being tapped again.
    PlaySeconds(2);
    EXPECT_EQ(CountdownText(shopTab), "11:59:58");

    // A claimed gift pays nothing more, from either view.
    Tap(shopTab);
    Tap(shopPopup);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Coin), coins + 100);
    EXPECT_EQ(claimed.count, 1);
    Relaunch();
    EXPECT_TRUE(gifts_->GetRewardState("free_coins")) << "the same day after a restart";
    EXPECT_TRUE(ShowsClaimed(View("free_coins")));
}

TEST_F(ShopDailyRewardTest, AnAdvertisementGiftPaysOnlyAWatchedAdvertisement) {
    Launch();
    ShopDailyRewardUI& view = View("ad_gems");
    // Neither a skipped nor an unavailable advertisement may pay or mark the gift. The same card
    // is used again afterwards, so a failed attempt must leave it claimable.
    for (FakeRewardAds::Answer answer :
         {FakeRewardAds::Answer::Skipped, FakeRewardAds::Answer::NotReady}) {
        ads_->answer = answer;
        Tap(view);
        EXPECT_EQ(Gems(), 0);
        EXPECT_FALSE(ShowsClaimed(view));
    }
    ads_->answer = FakeRewardAds::Answer::Watched;
    Tap(view);
    EXPECT_EQ(Gems(), 5);
    EXPECT_TRUE(ShowsClaimed(view));
    // Three taps give three requests at the same placement, including the two that paid nothing.
    EXPECT_EQ(ads_->placements,
              (std::vector<std::string>(3, ShopDailyRewardModule::kAdsPlacement)));
}

TEST_F(ShopDailyRewardTest, TheDayChangeResetsTheDailyGiftsWhileRunningAndAcrossAPause) {
    Launch();
    ShopDailyRewardUI& coins = View("free_coins");
    ads_->answer = FakeRewardAds::Answer::Watched;
    Tap(coins);
    // The advertisement gift has to be claimed as well, or finding it open after midnight would
    // prove nothing about the reset.
    Tap(View("ad_gems"));
    gifts_->Save()->SetRewardState("welcome", true);
    ASSERT_TRUE(ShowsClaimed(coins));

    // Running over midnight: the first tick on the new date resets them.
    Advance(TimeSpan(11, 59, 59));
    Ticks(1);
    EXPECT_TRUE(ShowsClaimed(coins));
    PlaySeconds(1);
    EXPECT_FALSE(gifts_->GetRewardState("free_coins"));
    EXPECT_FALSE(gifts_->GetRewardState("ad_gems"));
    EXPECT_TRUE(gifts_->GetRewardState("welcome")) << "a gift without a daily reset stays";
    EXPECT_FALSE(ShowsClaimed(coins)) << "the view refreshed with the day";

    // Claimed again, then a day away in the background: the first tick after the resume.
    Tap(coins);
    ASSERT_TRUE(ShowsClaimed(coins));
    // Coming back from the background does not reset anything by itself: the card still shows the
    // old claim until a tick notices the new date.
    PauseFor(Days(1));
    EXPECT_TRUE(ShowsClaimed(coins));
    Ticks(1);
    EXPECT_FALSE(gifts_->GetRewardState("free_coins"));
    EXPECT_FALSE(ShowsClaimed(coins));
}

// The 1:01:01 case fixes the two-digit padding of each part, and the negative span shows that a
// countdown that has run out stays at zero instead of printing a minus sign.
TEST_F(ShopDailyRewardTest, TheCountdownTextShowsHoursMinutesAndSecondsAndNeverBelowZero) {
    const struct {
        TimeSpan remaining;
        const char* text;
    } cases[] = {{TimeSpan(23, 59, 59), "23:59:59"},
                 {TimeSpan(1, 1, 1), "01:01:01"},
                 {TimeSpan(0, 0, 0), "00:00:00"},
                 {TimeSpan(0, 0, -5), "00:00:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShopDailyRewardUI::CountdownText(c.remaining), c.text);
    }
}

TEST_F(ShopDailyRewardTest, TheConfigurationReadsItsGiftsAndLooksThemUpInListOrder) {
    // The enums are stored as numbers: claim type 1 is read as RewardAds and 0 as Free, and
    // countdown type 0 as Daily. The id "a" appears twice with different rewards so that the
    // lookups can be told apart.
    const nlohmann::json json = nlohmann::json::parse(R"({
        "moduleName": "_KYV.ShopDailyRewardModule",
        "listDatas": [
            {"id": "a", "claimType": 1, "countdownType": 0,
             "reward": {"id": "Gem", "type": 0, "number": 5, "time": 0}},
            {"id": "b", "claimType": 0, "countdownType": 1,
             "reward": {"id": "Coin", "type": 0, "number": 20, "time": 0}},
            {"id": "a", "claimType": 0, "countdownType": 0,
             "reward": {"id": "Energy", "type": 0, "number": 9, "time": 0}}
        ]})");
    ShopDailyRewardModuleConfig read;
    read.Read(ConfigReader(json, nullptr, "ShopDailyRewardModuleConfig"));
    ASSERT_EQ(read.listDatas.size(), 3u);
    const ShopDailyRewardData* first = read.GetData("a");
    ASSERT_NE(first, nullptr);
    // Comparing addresses shows that the lookup returns the list's own element and not an equal
    // one from elsewhere.
    EXPECT_EQ(first, &read.listDatas[0]) << "the first of a repeated id";
    EXPECT_EQ(first->claimType, Claim::RewardAds);
    EXPECT_EQ(first->reward.id, "Gem");
    EXPECT_EQ(first->reward.number, 5);
    EXPECT_EQ(read.GetData("c"), nullptr);
    // Joins id and amount, because the id alone cannot tell the two "a" gifts apart: they become
    // "a5" and "a9".
    const auto ids = [](const std::vector<const ShopDailyRewardData*>& gifts) {
        std::vector<std::string> out;
        for (const ShopDailyRewardData* gift : gifts) {
            out.push_back(gift->id + std::to_string(gift->reward.number));
        }
        return out;
    };
    // Unlike the lookup by id, the filters keep both entries of a repeated id, in list order. "b"
    // is missing here because its countdown type is 1.
    EXPECT_EQ(ids(read.GetDatasByCountdownType(Countdown::Daily)),
              (std::vector<std::string>{"a5", "a9"}));
    // The first "a" needs an advertisement, so the free gifts are "b" and the second "a".
    EXPECT_EQ(ids(read.GetDatasByClaimTypes(Claim::Free)), (std::vector<std::string>{"b20", "a9"}));
}

}  // namespace
}  // namespace kyv::test
