/*
 * Checks timed shop offers from both ends: the offers module starts them, and the offer view or
 * the shop's records show the result. Each test may first swap a product, then calls Launch(),
 * which puts the products into the catalogue and makes the module. Views from OfferView() follow
 * the start and countdown of their own product, while played seconds and pauses move the clock.
 * The last test leaves the module aside and asks two popups whether they are due for given
 * balances and purchases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shop/offers/IAPOfferUI.h"
#include "game/shop/offers/OfferPopups.h"
#include "game/shop/offers/TimedOffersModule.h"
#include "tests/game/shop/ShopFixture.h"

namespace kyv::test {
namespace {

// The shop with the two timed offers of its catalogue, the module through which the board
// starts them, and offer views woken as the UI wakes them.
class TimedOffersTest : public ShopTest {
  protected:
    // The catalogue is filled before the base launch, so the shop starts with these products. A
    // test that wants another product must replace the member before it calls this.
    void Launch() override {
        catalogue->listProductDatas = {lucky, super, starter};
        catalogue->productLuckyPack = lucky;
        catalogue->productSuperPack = super;
        catalogue->listStarterPackDatas = {starter};
        ShopTest::Launch();
        offers_ = &Make<TimedOffersModule>(TimedOffersModule::kTypeName);
    }

    // The view holds a bare pointer to the product, so the caller's shared pointer has to outlive
    // it. Product, position and label are all set before the forced awake, which is the point
    // where the view begins to work with them.
    IAPOfferUI& OfferView(const std::shared_ptr<IAPProductData>& product) {
        eng::GameObject& object = app().scene().CreateGameObject("Offer_" + product->productId);
        eng::GameObject& label = app().scene().CreateGameObject("Countdown", &object.transform());
        auto& view = object.AddComponent<IAPOfferUI>();
        view.productData = product.get();
        view.productPosition = IAPPositions::Home;
        view.txtCountdown = eng::WeakRef<eng::Text>(&label.AddComponent<eng::Text>());
        // A marker text: as long as the label still reads this, no countdown tick has written to
        // it.
        view.txtCountdown.Get()->SetText("authored");
        view.ForceInitAwake({});
        return view;
    }
    static std::string Label(IAPOfferUI& view) { return view.txtCountdown.Get()->text(); }

    // The last argument is the time limit in minutes: 60 makes the label read 00:59:59 after one
    // second.
    std::shared_ptr<IAPProductData> lucky = Product("lucky_pack", {GemReward(400)}, -1, 60);
    std::shared_ptr<IAPProductData> super = Product("super_pack", {GemReward(800)}, -1, 60);
    std::shared_ptr<IAPProductData> starter = Product("starter_pack", {GemReward(300)}, 1);
    TimedOffersModule* offers_ = nullptr;
};

TEST_F(TimedOffersTest, AnOfferViewShowsOnItsStartCountsDownAndHidesAtTheEnd) {
    Launch();
    IAPOfferUI& view = OfferView(lucky);
    IAPOfferUI& other = OfferView(super);
    int starts = 0;
    int ends = 0;
    view.RegisterOfferStartAction([&] { ++starts; });
    view.RegisterOfferEndAction([&] { ++ends; });
    EXPECT_FALSE(view.gameObject().activeSelf()) << "hidden until its offer starts";

    ASSERT_TRUE(offers_->StartLuckyPackOffer());
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_FALSE(other.gameObject().activeSelf()) << "another offer's start is not its own";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Label(view), "authored") << "the first tick writes the label";
    PlaySeconds(1);
    EXPECT_EQ(Label(view), "00:59:59");
    PlaySeconds(2);
    EXPECT_EQ(Label(view), "00:59:57");

    // A start while it runs changes nothing; the time away counts on the countdown.
    EXPECT_TRUE(offers_->StartLuckyPackOffer());
    EXPECT_EQ(starts, 1);
    // Three seconds have been played, so 59:57 is left. The pause takes 59:55 of it, which leaves
    // two seconds, and the next played second brings the label to 00:00:01.
    PauseFor(Minutes(59) + TimeSpan(0, 0, 55));
    PlaySeconds(1);
    EXPECT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(Label(view), "00:00:01");
    PlaySeconds(1);
    EXPECT_FALSE(view.gameObject().activeSelf()) << "the time is up";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(offers_->StartLuckyPackOffer()) << "once a day";
}

TEST_F(TimedOffersTest, ABuyFromTheOfferViewEndsTheOfferButTheCountdownRunsOn) {
    Launch();
    IAPOfferUI& view = OfferView(super);
    int dismissed = 0;
    view.RegisterOnSuccess([&] { ++dismissed; });
    offers_->StartSuperPackOffer();
    ASSERT_TRUE(offers_->IsSuperPackOfferActive());
    view.OnBtnPurchaseClick();
    app().RunFrames(3, kFrame);  // the store answers on a later frame
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(Gems(), 800);
    EXPECT_FALSE(offers_->IsSuperPackOfferActive()) << "bought";
    EXPECT_TRUE(shop_->HasBoughtToday("super_pack"));
    offers_->StartSuperPackOffer();
    EXPECT_FALSE(offers_->IsSuperPackOfferActive()) << "not again on the day it was bought";
    Ticks(1);
    EXPECT_TRUE(view.gameObject().activeSelf()) << "the countdown runs to its end";
    EXPECT_EQ(Label(view), "00:59:59");
}

TEST_F(TimedOffersTest, AnOfferWithoutTimeLimitIsAlwaysOnAndItsViewStaysInSight) {
    // Replaced before Launch(), which copies the pointer into the catalogue; a limit of 0 means no
    // countdown at all.
    lucky = Product("lucky_pack", {GemReward(400)}, -1, 0);
    Launch();
    IAPOfferUI& view = OfferView(lucky);
    EXPECT_TRUE(view.gameObject().activeSelf());
    // A timed offer refuses a new start once it has run out; this one accepts each of the three.
    for (int pop = 0; pop < 3; ++pop) {
        EXPECT_TRUE(offers_->StartLuckyPackOffer());
    }
    Ticks(2);
    EXPECT_EQ(Label(view), "authored") << "no countdown runs";
}

TEST_F(TimedOffersTest, WelcomeOfferAndUltimateBundleAtLoadingClose) {
    struct Case {
        const char* name;
        int energy;
        int gems;
        bool boughtStarter;
        bool welcome;
        bool ultimate;
    };
    // The welcome offer is due when energy is below 30 or gems are below 60, as long as no starter
    // pack was bought: 59 gems is low, 30 and 60 together are enough. With a starter pack bought
    // the ultimate bundle is due instead, at low and high balances alike.
    const Case cases[] = {
        {"well stocked", 40, 100, false, false, false},
        {"low on energy", 10, 300, false, true, false},
        {"low on gems", 50, 59, false, true, false},
        {"edges are enough", 30, 60, false, false, false},
        {"low but a starter pack bought", 10, 10, true, false, true},
        {"stocked with a starter pack", 100, 500, true, false, true},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet_->SetCurrency(CurrencyTypes::Energy, c.energy);
        wallet_->SetCurrency(CurrencyTypes::Gem, c.gems);
        const int bought = shop_->saveData()->GetProductBuyCount("starter_pack");
        // The call adds to the count, and the shop is shared by all cases, so the difference to
        // the wanted count is passed: with one bought and one wanted it adds 0.
        shop_->saveData()->AddProductBuyCount("starter_pack", (c.boughtStarter ? 1 : 0) - bought);
        // New popups for each case, because a popup answers for its moment once. The memory lies
        // in the popup itself, or the third case could not be due after the second.
        auto& welcome = app().scene().CreateGameObject("Welcome").AddComponent<PopupWelcomeOffer>();
        auto& ultimate =
            app().scene().CreateGameObject("Ultimate").AddComponent<PopupUltimateBundle>();
        EXPECT_EQ(welcome.ShouldShowAtLoadingClose(), c.welcome);
        EXPECT_EQ(ultimate.ShouldShowAtLoadingClose(), c.ultimate);
        // Once per run: the same moment again shows nothing, whatever the balances.
        wallet_->SetCurrency(CurrencyTypes::Energy, 0);
        EXPECT_FALSE(welcome.ShouldShowAtLoadingClose());
        EXPECT_FALSE(ultimate.ShouldShowAtLoadingClose());
    }
}

}  // namespace
}  // namespace kyv::test
