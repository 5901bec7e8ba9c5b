/*
 * Drives the refill popup's rewarded advertisement from tap to saved result, once with an
 * advertisement available and once without. Both tests launch to the board, drain the wallet
 * through a shared helper and tap the popup's button, then judge the outcome by energy, log lines,
 * popup and toast. Each ends with a relaunch, so what was saved is checked as well as what was in
 * memory. The helper must run before the button is tapped, because it is what brings the popup up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/services/ServicesController.h"
#include "game/ui/legacy/Toasts.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/support/DeploymentSettings.h"

namespace app {
namespace {

// The assembled game played through its real input: out of energy, a tap on a theme box
// opens the refill popup, whose advertisement button asks the services hub for a rewarded
// advertisement. The desktop's placeholder advertisement service answers; whether it has
// one loaded is the deployment's setting "placeholderAdsLoaded".
class RewardedAdScenarioTest : public test::AssembledGameTest {
  protected:
    void AdsLoadedSetting(int loaded) {
        settings.Write(R"({"placeholderAdsLoaded": )" + std::to_string(loaded) + "}");
    }

    static kyv::CurrencyModule& Wallet() {
        return *kyv::ModuleProvider::Get<kyv::CurrencyModule>();
    }
    static int Energy() { return Wallet().GetCurrency(kyv::CurrencyTypes::Energy); }
    static KYV::ServicesController& Hub() {
        return *KYV::Controllers::Get<KYV::ServicesController>();
    }
    static kyv::PopupRefillEnergy* Refill() {
        return kyv::ModuleProvider::Get<kyv::UIModule>()->GetScreen<kyv::PopupRefillEnergy>();
    }
    // A popup that cannot be found counts as closed, and so does one whose own object is active
    // under an inactive parent.
    static bool IsOpen(const kyv::PopupRefillEnergy* popup) {
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }

    // Spends every unit of energy and the gems down to fewer than a refill costs, so the
    // refill popup offers its advertisement; then taps the first theme box.
    void RunOutAndTapABox() {
        // The request carries the whole current balance, so a balance of 40 is lowered by 40 and
        // ends at exactly 0, whatever the launch gave.
        auto* energy = kyv::ModuleProvider::Get<kyv::EnergyModule>();
        kyv::EventDispatcher::RaiseEvent(
            kyv::EventList::Energy::REQUEST_MINUS_ENERGY,
            kyv::EventList::Energy::RequestMinusEnergyData(energy->GetCurrentEnergy(), false));
        Wallet().SetCurrency(kyv::CurrencyTypes::Gem, 10);
        Frames(2);
        ASSERT_EQ(Energy(), 0);
        kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
        auto* theme = box->BoxObject().GetComponent<kyv::ThemeBox>();
        ASSERT_NE(theme, nullptr);
        // Press and release share this one point, taken before the press, so the gesture has no
        // travel between them.
        const eng::Vec2 at = Screen(theme->BoxPosition());
        Input().InjectPointerDown(at);
        Frames(2);
        Input().InjectPointerUp(at);
        Frames(40);  // the popup shows
        ASSERT_TRUE(IsOpen(Refill())) << "no energy: the tap opens the refill popup";
        eng::Button* ad = Refill()->btnRefillRA.Get();
        ASSERT_NE(ad, nullptr);
        ASSERT_TRUE(ad->gameObject().activeInHierarchy()) << "too few gems: the ad is offered";
    }
    void TapTheAdButton() { Tap(Refill()->btnRefillRA.Get()->transform()); }
    // Finds the toast by walking the scene's objects, since the tests hold no reference to it;
    // null means that none is showing.
    KYV::ToastNotify* VisibleToast() {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            auto* toast = object->GetComponent<KYV::ToastNotify>();
            if (toast != nullptr && toast->IsShowing()) {
                return toast;
            }
        }
        return nullptr;
    }

    eng::test::DeploymentSettings settings;
};

TEST_F(RewardedAdScenarioTest, ARewardedAdFromTheRefillPopupGrantsEnergyThroughTheHub) {
    DrawFrames();
    LaunchToBoard(41);
    Frames(120);
    RunOutAndTapABox();
    TapTheAdButton();
    Frames(40);
    // The balance was 0 before the tap, so 25 is the whole grant; a reward paid twice would read
    // 50.
    EXPECT_EQ(Energy(), 25) << "the placeholder's reward arrived on a later frame";
    EXPECT_FALSE(IsOpen(Refill()));
    EXPECT_TRUE(logs.Contains("Show reward ads"));
    // Only the start of the line is matched, so the event's parameters may vary while a second
    // report would still fail the count.
    EXPECT_EQ(logs.CountStartingWith("AnalyticMockEvent show_reward_ad:"), 1);
    EXPECT_EQ(logs.CountStartingWith("AnalyticMockEvent watch_reward:"), 1);
    EXPECT_EQ(VisibleToast(), nullptr);
    EXPECT_GE(Hub().GetTimeShowFullAds(), 0.0f) << "the interstitial cooldown restarted";
    Picture("rewarded-granted.png");

    // The next launch reads the grant and the hub's count back.
    Relaunch();
    Frames(60);
    EXPECT_EQ(Energy(), 25);
    EXPECT_EQ(Hub().GetEventCount("show_reward_ad"), 1);
}

// The refusal has to leave no trace: no energy, no show event, and a hub count still at 0 after
// the relaunch.
TEST_F(RewardedAdScenarioTest, NotLoadedShowsTheToastAndGrantsNothing) {
    // Written ahead of the launch, so the game starts with the setting already in place.
    AdsLoadedSetting(0);
    DrawFrames();
    LaunchToBoard(41);
    Frames(120);
    RunOutAndTapABox();
    TapTheAdButton();
    // A shorter wait than in the granting test, to look while the toast is still up.
    Frames(20);
    KYV::ToastNotify* toast = VisibleToast();
    ASSERT_NE(toast, nullptr) << "the toast shows";
    eng::Text* text = toast->gameObject().GetComponentInChildren<eng::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "The ads is not ready");
    Picture("rewarded-not-ready.png");
    // Two more seconds' worth of frames at 60 a second give a late reward or a late close time to
    // show itself.
    Frames(120);
    EXPECT_EQ(Energy(), 0);
    EXPECT_TRUE(IsOpen(Refill())) << "the popup waits for the player";
    EXPECT_FALSE(logs.Contains("Show reward ads"));
    EXPECT_EQ(logs.CountStartingWith("AnalyticMockEvent show_reward_ad:"), 0);

    Relaunch();
    Frames(60);
    EXPECT_EQ(Energy(), 0);
    EXPECT_EQ(Hub().GetEventCount("show_reward_ad"), 0);
}

}  // namespace
}  // namespace app
