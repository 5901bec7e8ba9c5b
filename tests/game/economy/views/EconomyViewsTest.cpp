#include <gtest/gtest.h>

#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/events/list/LifeEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/energy/ISuperChargeOffer.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/economy/popups/PopupSuperCharge.h"
#include "game/economy/views/CurrencyGroupUI.h"
#include "game/economy/views/EnergyGroupUI.h"
#include "game/economy/views/LifeGroupUI.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/game/economy/views/EconomyViewsFixture.h"

namespace kyv::test {
namespace {

using EnergyData = EventList::Energy::EnergyUpdatedData;
using LifeData = EventList::Life::LifeUpdatedData;
using Updated = EventList::Currency::CurrencyUpdatedData;
using Fly = EventList::Currency::CurrencyFlyData;
using Tab = EventList::UI::ShowScreenTabData;

void RaiseEnergy(int current, int max, TimeSpan next) {
    EventDispatcher::RaiseEvent(nullptr, EventList::Energy::ENERGY_UPDATED,
                                EnergyData(current, max, next));
}

void RaiseLives(int current, int max, TimeSpan next, bool infinite = false,
                TimeSpan infiniteLeft = {}) {
    EventDispatcher::RaiseEvent(nullptr, EventList::Life::LIFE_UPDATED,
                                LifeData(current, max, next, infinite, infiniteLeft));
}

const char* Text(eng::Text* text) {
    return text != nullptr ? text->text().c_str() : "<none>";
}

// The countdown reads "MAX" at the cap and minutes:seconds below it; only the home bar's
// add button follows whether energy can be added, the in-game bar's keeps its state.
TEST_F(EconomyViewsTest, EnergyBarsShowTheWaitAndOnlyTheHomeBarSwitchesItsAddButton) {
    BuildViews();
    auto* home = Named<EnergyGroupUI>("BarEnergy", "ScreenHome");
    auto* ingame = Named<EnergyGroupUI>("BarEnergy", "ScreenInGame");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(ingame, nullptr);

    RaiseEnergy(100, 100, {});
    EXPECT_STREQ(Text(home->textCountdown.Get()), "MAX");
    EXPECT_STREQ(Text(home->txtCurrentEnergy.Get()), "100");
    EXPECT_FALSE(home->btnAdd->interactable());
    EXPECT_FALSE(home->iconAdd->activeSelf());
    EXPECT_TRUE(ingame->btnAdd->interactable());
    EXPECT_TRUE(ingame->iconAdd->activeSelf());

    RaiseEnergy(99, 100, TimeSpan::FromSeconds(119));
    EXPECT_STREQ(Text(home->textCountdown.Get()), "01:59");
    EXPECT_STREQ(Text(home->txtCurrentEnergy.Get()), "99");
    EXPECT_TRUE(home->btnAdd->interactable());
    EXPECT_TRUE(home->iconAdd->activeSelf());
    EXPECT_TRUE(ingame->btnAdd->interactable());
}

// At the cap the add button only floats the message over the global layer.
TEST_F(EconomyViewsTest, AddingEnergyAtTheCapShowsTheMessageAndOpensNoPopup) {
    BuildViews();
    auto* bar = Named<EnergyGroupUI>("BarEnergy", "ScreenInGame");
    ASSERT_NE(bar, nullptr);
    RaiseEnergy(100, 100, {});
    Click(bar->btnAdd.Get());
    Frames(2);
    BasePopupController* global = ui->GetPopupController(ScreenGroupTypes::Global);
    ASSERT_NE(global, nullptr);
    auto texts = FlyTexts(global->gameObject().transform());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(Text(texts[0]), "Energy is full!!!");
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));

    RaiseEnergy(20, 100, TimeSpan::FromSeconds(30));
    Click(bar->btnAdd.Get());
    Frames(30);
    EXPECT_TRUE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    EXPECT_EQ(dynamic_cast<PopupRefillEnergy*>(global->GetTopPopup()) != nullptr, true);
}

// A gem refill flies one energy icon and tells the game of the refill only once the popup
// is gone; a popup closed without a refill tells nothing; a skipped advertisement leaves the
// popup open.
TEST_F(EconomyViewsTest, RefillIsAnnouncedOnlyAfterThePopupHasClosed) {
    BuildViews();
    auto* popup = Named<PopupRefillEnergy>("PopupRefillEnergy");
    ASSERT_NE(popup, nullptr);
    bool answer = true;
    EventDispatcher::RegisterListener<EventList::Energy::RequestRefillMaxEnergyData>(
        this, EventList::Energy::REQUEST_REFILL_MAX_ENERGY,
        EventDispatcher::TypedCallback<EventList::Energy::RequestRefillMaxEnergyData>(
            [&answer](const auto& request) { request.result(answer); }));
    EventDispatcher::RegisterListener<EventList::Energy::RequestAddEnergyDataRA>(
        this, EventList::Energy::REQUEST_ADD_ENERGY_RA,
        EventDispatcher::TypedCallback<EventList::Energy::RequestAddEnergyDataRA>(
            [](const auto& request) { request.result(false); }));
    HeardPlain refilled(EventList::Energy::ON_REFILL_ENERGY);
    Heard<Fly> flies(EventList::Currency::CURRENCY_FLY);
    Heard<Tab> ingameTab(EventList::UI::SHOW_SCREEN_INGAME_TAB);

    // Closed without a refill.
    ui->ShowPopup<PopupRefillEnergy>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(30);
    popup->SafeDismiss();
    Frames(30);
    EXPECT_EQ(refilled.count, 0);

    // A skipped advertisement: still open, nothing raised.
    ui->ShowPopup<PopupRefillEnergy>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(30);
    Click(popup->btnRefillRA.Get());
    Frames(30);
    EXPECT_TRUE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    EXPECT_TRUE(flies.payloads.empty());

    // A gem refill.
    Click(popup->btnRefillGem.Get());
    ASSERT_EQ(flies.payloads.size(), 1u);
    EXPECT_EQ(flies.payloads[0].type, CurrencyTypes::Energy);
    EXPECT_EQ(flies.payloads[0].amount, 0);
    EXPECT_FALSE(popup->groupBtnRefills->activeSelf());
    EXPECT_EQ(refilled.count, 0);
    Frames(60);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    EXPECT_EQ(refilled.count, 1);
    EXPECT_TRUE(ingameTab.payloads.empty());

    // Too few gems: the in-game shop tab, the popup closes, no refill.
    answer = false;
    ui->ShowPopup<PopupRefillEnergy>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(30);
    EXPECT_TRUE(popup->groupBtnRefills->activeSelf());
    Click(popup->btnRefillGem.Get());
    Frames(60);
    ASSERT_EQ(ingameTab.payloads.size(), 1u);
    EXPECT_EQ(ingameTab.payloads[0].tabIndex, 2);
    EXPECT_EQ(refilled.count, 1);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
}

// The change text of the gem bar: a gain in the increase colour with its plus sign, a loss
// in the decrease colour, no change nothing; without the pool registry nothing at all.
TEST_F(EconomyViewsTest, GemBarFloatsItsChanges) {
    BuildViews();
    auto* gem = Named<GemGroupUI>("BarGem", "ScreenHome");
    ASSERT_NE(gem, nullptr);
    eng::Transform& bar = gem->gameObject().transform();
    auto raise = [](int from, int to) {
        EventDispatcher::RaiseEvent(nullptr, EventList::Currency::CURRENCY_UPDATED,
                                    Updated(CurrencyTypes::Gem, from, to, TextAnimTypes::Instant));
    };
    raise(0, 20);
    EXPECT_TRUE(FlyTexts(bar).empty());
    EXPECT_EQ(gem->textValue->currentValue(), 20);

    AddPools();
    raise(20, 40);
    raise(40, 35);
    raise(35, 35);
    auto texts = FlyTexts(bar);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_STREQ(Text(texts[0]), "+20");
    EXPECT_EQ(texts[0]->color().r, gem->increaseColor.r);
    EXPECT_STREQ(Text(texts[1]), "-5");
    EXPECT_EQ(texts[1]->color().r, gem->decreaseColor.r);
    // Another currency's update leaves the bar alone.
    EventDispatcher::RaiseEvent(nullptr, EventList::Currency::CURRENCY_UPDATED,
                                Updated(CurrencyTypes::Coin, 0, 99, TextAnimTypes::Instant));
    EXPECT_EQ(gem->textValue->currentValue(), 35);
}

// A change text rises for a second and goes; the next change shows the same object again,
// at full colour, above a text still rising, and only as many objects are ever made as
// texts were showing at once.
TEST_F(EconomyViewsTest, AFinishedChangeTextIsShownAgainByTheNextChange) {
    BuildViews();
    AddPools();
    auto* gem = Named<GemGroupUI>("BarGem", "ScreenHome");
    ASSERT_NE(gem, nullptr);
    eng::Transform& bar = gem->gameObject().transform();
    auto raise = [](int from, int to) {
        EventDispatcher::RaiseEvent(nullptr, EventList::Currency::CURRENCY_UPDATED,
                                    Updated(CurrencyTypes::Gem, from, to, TextAnimTypes::Instant));
    };
    auto made = [&bar] {
        std::size_t count = 0;
        for (eng::Transform* child : bar.children()) {
            count += child->gameObject().name() == "FlyText" ? 1 : 0;
        }
        return count;
    };
    raise(0, 10);
    ASSERT_EQ(FlyTexts(bar).size(), 1u);
    eng::Text* first = FlyTexts(bar)[0];
    Frames(70);  // past the text's second
    EXPECT_TRUE(FlyTexts(bar).empty());

    raise(10, 13);
    ASSERT_EQ(FlyTexts(bar).size(), 1u);
    EXPECT_EQ(FlyTexts(bar)[0], first) << "the finished text is taken again";
    EXPECT_STREQ(Text(first), "+3");
    EXPECT_FLOAT_EQ(first->color().a, gem->increaseColor.a) << "not the faded colour";
    Frames(10);
    raise(13, 12);
    const std::vector<eng::Text*> both = FlyTexts(bar);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_STREQ(Text(both[1]), "-1") << "the newest is the last child, drawn on top";
    EXPECT_EQ(made(), 2u);
    Frames(70);
    raise(12, 20);
    raise(20, 21);
    EXPECT_EQ(FlyTexts(bar).size(), 2u);
    EXPECT_EQ(made(), 2u);
}

// The add button of a bar opens the shop tab of the bar's own screen group.
TEST_F(EconomyViewsTest, CurrencyBarsOpenTheShopOfTheirGroup) {
    BuildViews();
    Heard<Tab> homeTab(EventList::UI::SHOW_SCREEN_HOME_TAB);
    Heard<Tab> ingameTab(EventList::UI::SHOW_SCREEN_INGAME_TAB);
    Click(Named<CurrencyGroupUI>("BarCoin", "ScreenHome")->btnAdd.Get());
    Click(Named<CurrencyGroupUI>("BarGem", "ScreenInGame")->btnAdd.Get());
    ASSERT_EQ(homeTab.payloads.size(), 1u);
    ASSERT_EQ(ingameTab.payloads.size(), 1u);
    EXPECT_EQ(homeTab.payloads[0].tabIndex, 2);
    EXPECT_EQ(ingameTab.payloads[0].tabIndex, 2);
}

// The lives counter: "FULL" at the cap, the infinite mark instead of the number, and the
// home add button only while a life can be added.
TEST_F(EconomyViewsTest, LivesCounterFollowsTheLivesModule) {
    BuildViews();
    auto* lives = Named<LifeGroupUI>("BarLife", "ScreenHome");
    ASSERT_NE(lives, nullptr);
    RaiseLives(5, 5, {});
    EXPECT_STREQ(Text(lives->textCountdown.Get()), "FULL");
    EXPECT_STREQ(Text(lives->txtCurrentLife.Get()), "5");
    EXPECT_FALSE(lives->btnAdd->interactable());
    EXPECT_FALSE(lives->iconAdd->activeSelf());

    RaiseLives(3, 5, TimeSpan::FromSeconds(75));
    EXPECT_STREQ(Text(lives->textCountdown.Get()), "01:15");
    EXPECT_STREQ(Text(lives->txtCurrentLife.Get()), "3");
    EXPECT_TRUE(lives->btnAdd->interactable());
    EXPECT_TRUE(lives->iconAdd->activeSelf());

    RaiseLives(3, 5, {}, true, TimeSpan::FromMinutes(30));
    EXPECT_STREQ(Text(lives->textCountdown.Get()), "30:00");
    EXPECT_TRUE(lives->iconInfinite->activeSelf());
    EXPECT_FALSE(lives->txtCurrentLife->gameObject().activeSelf());
    EXPECT_FALSE(lives->btnAdd->interactable());
}

// The offer's host takes the energy module's role and opens the super-charge popup, which
// closes itself after a purchase.
TEST_F(EconomyViewsTest, SuperChargeOfferOpensThePopupThatAPurchaseCloses) {
    BuildViews();
    auto* offer = ModuleProvider::GetByRole<ISuperChargeOffer>();
    ASSERT_NE(offer, nullptr);
    offer->ShowPopupSuperCharge();
    Frames(30);
    BasePopupController* global = ui->GetPopupController(ScreenGroupTypes::Global);
    ASSERT_NE(dynamic_cast<PopupSuperCharge*>(global->GetTopPopup()), nullptr);
    EventDispatcher::RaiseEvent(nullptr, EventList::IAP::ON_BUY_SUCCESS);
    Frames(60);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    // Once closed it no longer listens: a later purchase does nothing.
    EXPECT_NO_THROW(EventDispatcher::RaiseEvent(nullptr, EventList::IAP::ON_BUY_SUCCESS));
}

}  // namespace
}  // namespace kyv::test
