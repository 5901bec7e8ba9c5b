#include <gtest/gtest.h>

#include "game/ui/home/ScreenHome.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/BaseScreenGroupController.h"
#include "game/ui/navigation/ICurrencyCounterUI.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/tabs/BaseTabButton.h"
#include "game/ui/tabs/BaseTabController.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

class NavigationSetUpTest : public UiTestScene {};

class TestCounter : public BaseUIBehaviour, public ICurrencyCounterUI {
  public:
    CurrencyTypes type = CurrencyTypes::Coin;
    eng::Vec3 icon{};
    CurrencyTypes CounterType() const override { return type; }
    eng::Vec3 IconWorldPosition() const override { return icon; }
};

// The module's set-up wakes every screen and popup at once, while start hooks wait for the
// frame's start phase.
TEST_F(NavigationSetUpTest, ScreensWakeDuringSetUpWidgetsStartAfterTheFirstFrame) {
    Build();
    EXPECT_TRUE(ui->GetScreen<PopupA>()->HasAwoken());
    EXPECT_TRUE(ui->GetScreen<ScreenHome>()->HasAwoken());
    EXPECT_FALSE(ui->GetScreen<PopupA>()->gameObject().activeSelf());
    auto* home = ui->GetScreen<ScreenHome>()->homeTabController.Get();
    auto* first = static_cast<ScaleTabButton*>(home->tabButtons[0].Get());
    // The home bar is laid out by a widget the module starts.
    EXPECT_FLOAT_EQ(first->focusSize().x, 1080.0f / 3.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(first->focusSize().x, 432.0f);
}

// A stand-alone controller whose layer a group already serves is left alone; the global
// layer is found the stand-alone way; the groups are registered in discovery order.
TEST_F(NavigationSetUpTest, GroupsComeFirstAndAStandAloneDuplicateIsIgnored) {
    BasePopupController* stray = nullptr;
    Build([&](eng::GameObject& root) {
        eng::GameObject& extra =
            scene().CreateGameObjectWith<eng::RectTransform>("StrayIngame", &root.transform());
        stray = &extra.AddComponent<IngamePopupController>();
        stray->groupType = ScreenGroupTypes::Ingame;
        AddPopup<PopupNowhere>(root, "StrayIngame", "N");
    });
    EXPECT_NE(ui->GetPopupController(ScreenGroupTypes::Ingame), stray);
    EXPECT_EQ(stray->GetComponent<eng::Canvas>(), nullptr);  // never initialised
    ui->ShowPopup<PopupNowhere>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    EXPECT_TRUE(
        logs.Contains(eng::LogLevel::Error,
                      "Can't find popup controller that contains popup of _KYV.PopupNowhere"));
    EXPECT_NE(ui->GetPopupController(ScreenGroupTypes::Global), nullptr);
    EXPECT_EQ(ui->GetScreenGroup(ScreenGroupTypes::Home)->canvas()->sortingOrder(), 0);
    EXPECT_EQ(ui->GetScreenGroup(ScreenGroupTypes::Ingame)->canvas()->sortingOrder(), 100);
    EXPECT_TRUE(ui->GetScreenGroup(ScreenGroupTypes::Ingame)->canvas()->overrideSorting());
    EXPECT_EQ(ui->GetPopupController(ScreenGroupTypes::Global)->sortingOrderBase(), 200);
    // No main screen yet: no group is showing, and unknown main screens do nothing.
    EXPECT_EQ(ui->currentGroup(), nullptr);
    ui->ShowMainScreen<PopupA>(false, {});
    EXPECT_EQ(ui->currentGroup(), nullptr);
    EXPECT_EQ(ui->TryGetScreenGroupController<ScreenHome>(ScreenGroupTypes::Ingame),
              ui->GetScreenGroup(ScreenGroupTypes::Home));
}

// Showing a main screen raises the hiding event synchronously, and the other group is
// already down when the new one comes up.
TEST_F(NavigationSetUpTest, HidingTheOtherGroupsHappensInsideTheRaise) {
    Build();
    ui->ShowMainScreen<ScreenHome>(true, {});
    bool homeUpDuringRaise = true;
    EventDispatcher::RegisterListener<EventList::UI::HideMainScreenExceptData>(
        this, EventList::UI::HIDE_MAIN_SCREEN_EXCEPT,
        EventDispatcher::TypedCallback<EventList::UI::HideMainScreenExceptData>(
            [&](const EventList::UI::HideMainScreenExceptData& data) {
                EXPECT_EQ(data.screenGroupType, ScreenGroupTypes::Ingame);
                EXPECT_TRUE(data.isAnimate);
                homeUpDuringRaise = ui->GetScreen<ScreenHome>()->gameObject().activeSelf();
            }));
    ui->ShowMainScreen<ScreenInGame>(false, {});
    EXPECT_FALSE(homeUpDuringRaise);
    EXPECT_TRUE(ui->IsShowingScreenGroup(ScreenGroupTypes::Ingame));
}

// The currency fly finds the icon of the first active counter of its currency.
TEST_F(NavigationSetUpTest, ActiveCurrencyCounterIcons) {
    TestCounter* homeCoins = nullptr;
    TestCounter* ingameCoins = nullptr;
    Build([&](eng::GameObject& root) {
        auto add = [&](const char* layer, eng::Vec3 icon) {
            eng::GameObject& object = scene().CreateGameObjectWith<eng::RectTransform>(
                "Coins", Find(root.transform(), layer));
            auto& counter = object.AddComponent<TestCounter>();
            counter.icon = icon;
            return &counter;
        };
        homeCoins = add("GroupAnimate", {1, 2, 0});
        ingameCoins = add("IngameGroup", {3, 4, 0});
    });
    (void)homeCoins;
    // The home screen is not showing: only the in-game counter is active.
    EXPECT_EQ(ui->GetActiveCurrencyGroup(CurrencyTypes::Coin), (eng::Vec3{3, 4, 0}));
    EXPECT_EQ(ui->GetActiveCurrencyGroup(CurrencyTypes::Gem), (eng::Vec3{0, 0, 0}));
    ingameCoins->gameObject().SetActive(false);
    EXPECT_EQ(ui->GetActiveCurrencyGroup(CurrencyTypes::Coin), (eng::Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace kyv::test
