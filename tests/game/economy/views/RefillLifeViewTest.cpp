#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/config/Game.h"
#include "game/core/events/list/LifeEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/registry/Pool.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/economy/popups/PopupRefillLife.h"
#include "tests/game/economy/views/EconomyViewsFixture.h"

namespace kyv::test {
namespace {

using LifeData = EventList::Life::LifeUpdatedData;
using RefillRequest = EventList::Life::RequestRefillMaxLifeData;
using Tab = EventList::UI::ShowScreenTabData;

class RefillLifeViewTest : public EconomyViewsTest {
  protected:
    void SetUp() override {
        EconomyViewsTest::SetUp();
        BuildViews();
        popup = Named<PopupRefillLife>("PopupRefillLife");
        ASSERT_NE(popup, nullptr);
        // The lives module's answer: a paid refill fills lives to the cap and tells the views
        // before it answers.
        EventDispatcher::RegisterListener<RefillRequest>(
            this, EventList::Life::REQUEST_REFILL_MAX_LIFE,
            EventDispatcher::TypedCallback<RefillRequest>([this](const RefillRequest& request) {
                if (paid) {
                    EventDispatcher::RaiseEvent(nullptr, EventList::Life::LIFE_UPDATED,
                                                LifeData(5, 5, {}, false, {}));
                }
                request.result(paid);
            }));
    }

    void Open() {
        ui->ShowPopup<PopupRefillLife>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
        Frames(30);
        popup->logic().UpdateProgress(LifeData(2, 5, TimeSpan::FromSeconds(61), false, {}));
        Frames(1);
    }

    PopupRefillLife* popup = nullptr;
    bool paid = true;
};

// A paid refill counts the number up and fills the heart, then closes the popup once the
// fill is done.
TEST_F(RefillLifeViewTest, PaidRefillAnimatesAndThenCloses) {
    Open();
    EXPECT_FLOAT_EQ(popup->iconLife->fillAmount(), 0.4f);
    EXPECT_EQ(popup->txtCountdown->text(), "01:01");
    EXPECT_TRUE(popup->listBtnRefillCoin[0]->interactable());
    Click(popup->listBtnRefillCoin[0].Get());
    Frames(6);
    EXPECT_TRUE(popup->txtCurrentLife->IsCounting());
    EXPECT_GT(popup->iconLife->fillAmount(), 0.4f);
    EXPECT_LT(popup->iconLife->fillAmount(), 1.0f);
    EXPECT_FALSE(popup->listBtnRefillCoin[0]->interactable());
    EXPECT_TRUE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    Frames(90);
    EXPECT_FLOAT_EQ(popup->iconLife->fillAmount(), 1.0f);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
}

// Too few coins close the popup and open the home shop tab.
TEST_F(RefillLifeViewTest, ShortOfCoinsClosesAndOpensTheShop) {
    paid = false;
    Heard<Tab> homeTab(EventList::UI::SHOW_SCREEN_HOME_TAB);
    Open();
    Click(popup->listBtnRefillCoin[0].Get());
    Frames(60);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    ASSERT_EQ(homeTab.payloads.size(), 1u);
    EXPECT_EQ(homeTab.payloads[0].tabIndex, 2);
}

// The energy popup's advertisement button: shown whenever advertisements for energy are on;
// otherwise only while gems are short of the refill price, so without the price (no
// configuration) it stays hidden.
TEST_F(RefillLifeViewTest, EnergyAdvertisementButtonFollowsTheFlag) {
    auto* energy = Named<PopupRefillEnergy>("PopupRefillEnergy");
    ASSERT_NE(energy, nullptr);
    Pool::Get<kyv::Game>()->enableRewardAdsEnergy = true;
    ui->ShowPopup<PopupRefillEnergy>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(2);
    EXPECT_TRUE(energy->btnRefillRA->gameObject().activeSelf());
    ui->DismissPopup<PopupRefillEnergy>(false, ScreenGroupTypes::Base);
    Frames(2);
    Pool::Get<kyv::Game>()->enableRewardAdsEnergy = false;
    ui->ShowPopup<PopupRefillEnergy>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    Frames(2);
    EXPECT_FALSE(energy->btnRefillRA->gameObject().activeSelf());
}

}  // namespace
}  // namespace kyv::test
