/*
 * Drives purchases and timed offers through the shop module and checks what reaches the player:
 * gems, energy, buy counts, events, log lines and analytics. A test fills the catalogue first and
 * then calls Launch, which hands that catalogue to the module. A store purchase starts from a
 * view's click or from Buy, which raises BUY_PRODUCT without a view. The store answers on a later
 * frame, so the tests run two frames before they look at the result. Offers follow the local
 * clock, which the offer test freezes and moves by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/log/LogCapture.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/json/JsonText.h"

namespace kyv::test {
namespace {

using IAP = EventList::IAP;

class IAPModuleTest : public ShopTest {};

// The view's callback reads the buy count and the gems at the moment it runs, so its recorded text
// shows that both were written before the view heard of the success. The general bought event has
// to come after it.
TEST_F(IAPModuleTest, AnApprovedPurchaseIsGrantedOnALaterFrameInTheGrantsOrder) {
    auto pack = Product("gem_pack", {GemReward(100), RewardData("Energy", RewardTypes::Number, 5)});
    catalogue->listProductDatas = {pack};
    Launch();
    IAPProductUI& view = View(pack, IAPPositions::ShopHome);
    std::vector<std::string> order;
    view.RegisterOnSuccess([&] {
        order.push_back("view: count " +
                        std::to_string(shop_->saveData()->GetProductBuyCount("gem_pack")) +
                        " gems " + std::to_string(Gems()));
    });
    int bought = 0;
    EventDispatcher::Callback onBought = [&] {
        ++bought;
        order.push_back("bought");
    };
    EventDispatcher::RegisterListener(this, IAP::ON_BUY_SUCCESS, onBought);
    view.OnBtnPurchaseClick();
    EXPECT_TRUE(order.empty()) << "the store answers on a later frame";
    EXPECT_TRUE(shop_->isPurchasePending());
    app().RunFrames(2, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"view: count 1 gems 100", "bought"}));
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(bought, 1);
    // The event takes its name from the product's eventAttribution, which the fixture builds as
    // "iap_" plus the id. The size is asserted because the next check indexes the first entry.
    const auto attribution = analytics_->Named("iap_gem_pack");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_FLOAT_EQ(attribution[0].value, 1.0f);
    EXPECT_EQ(analytics_->Named("purchase_iap").size(), 1u);
    EXPECT_EQ(analytics_->Named("earn_gem").size(), 1u);
    EXPECT_FALSE(shop_->isPurchasePending());
}

TEST_F(IAPModuleTest, PurchaseLimitsHoldAndABuyPastThemIsRefused) {
    auto once = Product("once", {GemReward(10)}, 1);
    auto zero = Product("zero", {GemReward(10)}, 0);
    auto minus = Product("minus", {GemReward(10)}, -1);
    catalogue->listProductDatas = {once, zero, minus};
    Launch();
    // Each product is bought once, which gives 3 x 10 = 30 gems. That single purchase reaches a
    // limit of 1, while limits of 0 and -1 still count as not reached.
    for (const auto& product : {once, zero, minus}) {
        Buy(product);
        app().RunFrames(2, kFrame);
    }
    EXPECT_TRUE(shop_->IsProductReachLimit("once"));
    EXPECT_FALSE(shop_->IsProductReachLimit("zero"));
    EXPECT_FALSE(shop_->IsProductReachLimit("minus"));
    // An id the catalogue does not know reads as having reached its limit, so a failed lookup
    // closes a sale instead of opening it.
    EXPECT_TRUE(shop_->IsProductReachLimit("not_in_catalogue"));
    // Capturing starts after the three accepted purchases, so the message found below belongs to
    // the refused one. The count of 1 and the unchanged 30 gems show that the refusal granted
    // nothing.
    eng::LogCapture log;
    Buy(once);
    app().RunFrames(2, kFrame);
    EXPECT_TRUE(log.Contains("[IAP] Product once cannot be bought now"));
    EXPECT_EQ(shop_->saveData()->GetProductBuyCount("once"), 1);
    EXPECT_EQ(Gems(), 30);
}

// Offers of 30 minutes and of 3 days on the local calendar (the clock is UTC here).
TEST_F(IAPModuleTest, TimedOffersRunOncePerLocalDateAcrossMidnight) {
    auto lucky = Product("lucky", {GemReward(10)}, -1, 30);
    auto long_offer = Product("long", {GemReward(10)}, -1, 3 * 24 * 60);
    auto always = Product("always", {GemReward(10)});
    catalogue->listProductDatas = {lucky, long_offer, always};
    // Starting at 23:50, a 30-minute run ends at 00:20, so it is still running on a date other
    // than the one it started on. The checks below depend on that difference.
    eng::Clock::FreezeLocal({2024, 5, 10, 23, 50, 0});
    Launch();
    Heard<IAP::OnOfferStartData> starts(IAP::ON_OFFER_START);

    EXPECT_FALSE(shop_->IsProductOfferActive("lucky")) << "never started";
    shop_->StartOffer(lucky.get());
    EXPECT_TRUE(shop_->IsProductOfferActive("lucky"));
    EXPECT_TRUE(shop_->HasStartOfferToday("lucky"));
    Advance(Minutes(5));  // 23:55: running, a start does nothing
    shop_->StartOffer(lucky.get());
    EXPECT_EQ(starts.payloads.size(), 1u);
    Advance(Minutes(24));  // 00:19 next day: still running
    EXPECT_TRUE(shop_->IsProductOfferActive("lucky"));
    // The question is about the date of the start, not about the run: 29 minutes in, the offer is
    // active although it started yesterday.
    EXPECT_FALSE(shop_->HasStartOfferToday("lucky"));
    EXPECT_EQ(shop_->GetOfferRemainingTime("lucky"), Minutes(1));
    Advance(Minutes(1));  // 00:20: over (the end is not part of the run)
    EXPECT_FALSE(shop_->IsProductOfferActive("lucky"));
    EXPECT_EQ(shop_->GetOfferRemainingTime("lucky"), Minutes(0));
    Advance(Minutes(10));  // 00:30: its start lies on the day before, so a fresh run
    shop_->StartOffer(lucky.get());
    EXPECT_TRUE(shop_->IsProductOfferActive("lucky"));
    ASSERT_EQ(starts.payloads.size(), 2u);
    EXPECT_EQ(starts.payloads[1].productId, "lucky");

    // Bought on the day it started: over, and no new start that day; a fresh one the next.
    shop_->BuyOffer(lucky.get());
    EXPECT_FALSE(shop_->IsProductOfferActive("lucky"));
    EXPECT_TRUE(shop_->HasBoughtToday("lucky"));
    // At 01:30 the run that began at 00:30 would be over by time alone, so the start is refused
    // because the date is still the same.
    Advance(Minutes(60));
    shop_->StartOffer(lucky.get());
    EXPECT_FALSE(shop_->IsProductOfferActive("lucky"));
    Advance(TimeSpan::FromDays(1));
    shop_->StartOffer(lucky.get());
    EXPECT_TRUE(shop_->IsProductOfferActive("lucky"));
    // The new run also drops the bought mark of the day before.
    EXPECT_FALSE(shop_->saveData()->GetProductOfferBoughtState("lucky"));

    // A three-day offer still running the next day is not restarted; once over it is.
    shop_->StartOffer(long_offer.get());
    Advance(TimeSpan::FromDays(1));
    // The start date is already yesterday, but a running offer keeps its start. The remaining time
    // proves it: 3 days less 1 leaves 2, where a restart would show 3 again.
    shop_->StartOffer(long_offer.get());
    const std::int64_t firstStart = shop_->saveData()->GetProductOfferStartTicks("long");
    EXPECT_EQ(shop_->GetOfferRemainingTime("long"), TimeSpan::FromDays(2));
    Advance(TimeSpan::FromDays(2));
    EXPECT_FALSE(shop_->IsProductOfferActive("long"));
    shop_->StartOffer(long_offer.get());
    EXPECT_GT(shop_->saveData()->GetProductOfferStartTicks("long"), firstStart);

    // Not an offer: always on, never started, no time.
    const std::size_t before = starts.payloads.size();
    shop_->StartOffer(always.get());
    EXPECT_TRUE(shop_->IsProductOfferActive("always"));
    EXPECT_EQ(starts.payloads.size(), before);
    EXPECT_EQ(shop_->GetOfferRemainingTime("always"), TimeSpan::Zero());
}

// Saves a bought product, a running offer and a count for an id outside the catalogue, then
// restarts the game and compares them. The offer must keep its original start tick, or a restart
// would lengthen it.
TEST_F(IAPModuleTest, CountsAndOffersSurviveARestartAndRunningOffersAreAnnounced) {
    auto pack = Product("pack", {GemReward(10)});
    auto lucky = Product("lucky", {GemReward(10)}, -1, 30);
    catalogue->listProductDatas = {pack, lucky};
    Launch();
    Buy(pack);
    app().RunFrames(2, kFrame);
    shop_->StartOffer(lucky.get());
    const std::int64_t started = TimeUtils::NowTicks();
    shop_->saveData()->AddProductBuyCount("retired", 3);  // no longer in the catalogue
    Heard<IAP::OnOfferStartData> announced(IAP::ON_OFFER_START);
    // Listening again inside the relaunch lets the test hear the event raised while the shop comes
    // up. The one payload is that announcement, since the listener was made after the offer's
    // first start.
    Relaunch([&announced] { announced.Listen(); });
    EXPECT_EQ(shop_->saveData()->GetProductBuyCount("pack"), 1);
    EXPECT_EQ(shop_->saveData()->GetProductBuyCount("retired"), 3);
    EXPECT_EQ(shop_->saveData()->GetProductOfferStartTicks("lucky"), started);
    EXPECT_TRUE(shop_->IsProductOfferActive("lucky"));
    ASSERT_EQ(announced.payloads.size(), 1u);
    EXPECT_EQ(announced.payloads[0].productId, "lucky");
    const std::string stored = Stored("_KYV.IAPModule");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // record begins with this text. A product not yet bought has an entry of 0, and the text stops
    // before the start tick, which is compared above.
    EXPECT_EQ(
        stored.rfind(R"({"isInit":true,"dictProductBuyCount":{"pack":1,"lucky":0,"retired":3},)"
                     R"("dictProductOfferStart":{"lucky":{"startTicks":)",
                     0),
        0u)
        << stored;
    // The closing brace in the searched text makes Key the last field of its object.
    EXPECT_NE(stored.find(R"("Key":"_KYV.IAPModule"})"), std::string::npos) << stored;
}

TEST_F(IAPModuleTest, ADuplicateIdSellsTheFirstAndAnAssetListedTwiceHasOneRecord) {
    auto first = Product("same", {GemReward(10)});
    auto second = Product("same", {GemReward(999)});
    auto twice = Product("twice", {GemReward(1)});
    catalogue->listProductDatas = {first, second, twice, twice};
    Launch();
    EXPECT_EQ(shop_->ThisConfig().GetProductById("same"), first.get());
    EXPECT_NE(shop_->GetProduct(twice.get()), nullptr);
    // The asset passed here is worth 999 gems, yet 10 arrive: the sale goes by id and pays the
    // first catalogue entry.
    Buy(second);
    app().RunFrames(2, kFrame);
    EXPECT_EQ(Gems(), 10);
    // One gem is added to the 10, so being listed twice does not pay twice.
    Buy(twice);
    app().RunFrames(2, kFrame);
    EXPECT_EQ(Gems(), 11);
}

TEST_F(IAPModuleTest, ProductsOutsideTheCatalogueAreRefusedWithTheirErrors) {
    catalogue->listProductDatas = {Product("sold", {GemReward(1)})};
    Launch();
    auto stranger = Product("stranger", {GemReward(50)});
    // The capture must exist before the view is made, because waking a view of an unknown product
    // already logs the first error. The click then logs a second, different one.
    eng::LogCapture log;
    IAPProductUI& view = View(stranger, IAPPositions::Home);
    EXPECT_TRUE(log.Contains("[IAP] Cannot find product stranger"));
    view.OnBtnPurchaseClick();
    app().RunFrames(2, kFrame);
    EXPECT_TRUE(log.Contains("[IAP] Cannot find product data stranger"));
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(view.isPurchasing()) << "stays set until a grant at its placement";
}

// Two views share a placement and a third shows the same product elsewhere. One click must run
// both callbacks at that placement, yet send a single purchase report.
TEST_F(IAPModuleTest, OnlyViewsAtTheBuyersPlacementReactAndOnlyTheClickedOneReports) {
    auto pack = Product("pack", {GemReward(10)});
    catalogue->listProductDatas = {pack};
    Launch();
    IAPProductUI& shopView = View(pack, IAPPositions::ShopHome);
    IAPProductUI& homeView = View(pack, IAPPositions::Home);
    IAPProductUI& shopTwin = View(pack, IAPPositions::ShopHome);
    int shopRan = 0;
    int homeRan = 0;
    int twinRan = 0;
    shopView.RegisterOnSuccess([&shopRan] { ++shopRan; });
    homeView.RegisterOnSuccess([&homeRan] { ++homeRan; });
    shopTwin.RegisterOnSuccess([&twinRan] { ++twinRan; });
    shopView.OnBtnPurchaseClick();
    app().RunFrames(2, kFrame);
    EXPECT_EQ(shopRan, 1);
    EXPECT_EQ(twinRan, 1);
    EXPECT_EQ(homeRan, 0);
    const auto reports = analytics_->Named("purchase_iap");
    ASSERT_EQ(reports.size(), 1u);
    // The getters name the exact type held by each parameter, so a position sent as a number
    // instead of text would fail the test.
    EXPECT_EQ(std::get<std::string>(*reports[0].Find("iap_pack")), "pack");
    EXPECT_EQ(std::get<std::string>(*reports[0].Find("position")), "ShopHome");
    EXPECT_EQ(std::get<bool>(*reports[0].Find("buy_result")), true);
    EXPECT_EQ(std::get<std::string>(*reports[0].Find("user_type")), "");
    ASSERT_NE(reports[0].Find("gem"), nullptr) << "the player's state comes first";
}

TEST_F(IAPModuleTest, AProductOfAFeatureThatIsOffIsHiddenAndNeverSold) {
    auto piggy = Product("piggy", {RewardData(RewardUtils::PIGGY_BANK, RewardTypes::Number, 1)});
    auto gems = Product("gems", {GemReward(5)});
    catalogue->listProductDatas = {piggy, gems};
    Launch();
    IAPProductUI& piggyView = View(piggy, IAPPositions::ShopHome);
    IAPProductUI& gemView = View(gems, IAPPositions::ShopHome);
    // Visibility is checked after the loading screen's closing event, raised here by hand since
    // the fixture shows no such screen.
    EventDispatcher::RaiseEvent(nullptr, EventList::Service::CLOSE_LOADING_SCREEN);
    EXPECT_FALSE(piggyView.gameObject().activeSelf());
    EXPECT_TRUE(gemView.gameObject().activeSelf());
    EXPECT_FALSE(IAPModule::IsProductAvailable(*piggy));
    // Buy goes around the hidden view, so the refusal has to come from behind it and not merely
    // from a button nobody can press.
    Buy(piggy);
    app().RunFrames(2, kFrame);
    EXPECT_EQ(shop_->saveData()->GetProductBuyCount("piggy"), 0);
    EXPECT_TRUE(store_->ReadLedger().unacknowledged.empty()) << "nothing was charged";
}

// The price is a float, and 4.99f is not exactly 4.99, so widening it and printing many digits
// would show the error. The cases also fix that trailing zeros are dropped: 19.9 gives "$19.9" and
// 5.0 gives "$5".
TEST(IAPProductUIPrice, ReadsAsDollarsAndTheShortestNumber) {
    const std::pair<float, const char*> cases[] = {
        {4.99f, "$4.99"}, {5.0f, "$5"}, {0.99f, "$0.99"}, {19.9f, "$19.9"}, {0.0f, "$0"}};
    for (const auto& [price, text] : cases) {
        EXPECT_EQ(IAPProductUI::PriceText(price), text) << price;
    }
}

}  // namespace
}  // namespace kyv::test
