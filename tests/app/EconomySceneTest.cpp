#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletalRig.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "engine/render/text/InlineSprites.h"
#include "engine/ui/Text.h"
#include "game/board/box/UnFreezePanel.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/popups/FreezeBoosterGroupUI.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

class EconomySceneTest : public test::AssembledGameTest {
  protected:
    static kyv::CurrencyModule& Wallet() {
        return *kyv::ModuleProvider::Get<kyv::CurrencyModule>();
    }
};

// A fresh install imports nothing from an earlier app but its starting balances: 100 energy
// and 200 gems, with the refill clock started. What the player then spends is kept, and the
// import never runs over it again.
TEST_F(EconomySceneTest, AFreshInstallStartsWithTheImportedBalancesAndKeepsWhatIsSpent) {
    Launch();
    ASSERT_TRUE(logs.Contains("Convert successfull"));
    EXPECT_EQ(Wallet().GetCurrency(kyv::CurrencyTypes::Energy), 100);
    EXPECT_EQ(Wallet().GetCurrency(kyv::CurrencyTypes::Gem), 200);
    auto* energy = kyv::ModuleProvider::Get<kyv::EnergyModule>();
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->Save()->lastAddEnergyTicks, kyv::TimeUtils::NowTicks());
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LifeModule>()->GetCurrentLife(), 5);

    kyv::EventDispatcher::RaiseEvent(kyv::EventList::Energy::REQUEST_MINUS_ENERGY,
                                     kyv::EventList::Energy::RequestMinusEnergyData(10, false));
    Wallet().AddCurrency(kyv::CurrencyTypes::Gem, -50, "remove_theme_box");
    app_->RunFrames(5, kFrame);
    // The gem spend reached the services hub's analytics road.
    EXPECT_TRUE(logs.CountStartingWith("AnalyticMockEvent burn_gem: ") > 0);

    logs.Clear();
    Relaunch();
    EXPECT_FALSE(logs.Contains("Convert successfull"));
    EXPECT_EQ(Wallet().GetCurrency(kyv::CurrencyTypes::Energy), 90);
    EXPECT_EQ(Wallet().GetCurrency(kyv::CurrencyTypes::Gem), 150);
    EXPECT_EQ(Wallet().GetBurnedCurrency(kyv::CurrencyTypes::Gem), 50);

    // Twenty minutes away bring ten units back at the next launch.
    eng::Clock::Advance(20 * eng::kTicksPerMinute);
    Relaunch();
    EXPECT_EQ(Wallet().GetCurrency(kyv::CurrencyTypes::Energy), 100);
    EXPECT_EQ(Wallet().GetCurrency(kyv::CurrencyTypes::Gem), 150);
}

// The freeze booster's bar closes the in-game currency row, shown as the preset turns the
// feature on, and counts the wallet's freeze boosters like every currency bar.
TEST_F(EconomySceneTest, TheInGameRowEndsWithTheFreezeBoosterBar) {
    Launch();
    const auto bars = app_->scene().FindObjectsOfType<kyv::FreezeBoosterGroupUI>(true);
    ASSERT_EQ(bars.size(), 1u);
    kyv::FreezeBoosterGroupUI& bar = *bars[0];
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.CounterType(), kyv::CurrencyTypes::FreezeBooster);
    eng::Transform* row = bar.transform().parent();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->gameObject().name(), "CurrencyBar");
    EXPECT_EQ(row->children().back(), &bar.transform());
    EXPECT_EQ(row->children().size(), 4u) << "energy, coins, gems and the freeze booster";
}

// Amounts paid or won in gems show the gem beside them, not the coin that "<sprite=0>"
// draws elsewhere: the sticker book's claim and reward, the theme removal and the unfreeze.
TEST_F(EconomySceneTest, GemAmountsShowTheGemIcon) {
    Launch();
    eng::Scene& scene = app_->scene();
    const auto gem = kyv::UiArt::Of(scene)->CurrencyIcons().Icon(kyv::CurrencyTypes::Gem);
    auto* tab = scene.FindObjectOfType<kyv::TabSticker>(true);
    auto* removal = scene.FindObjectOfType<kyv::RemoveThemePanel>(true);
    auto* unfreeze = scene.FindObjectOfType<kyv::UnFreezePanel>(true);
    ASSERT_TRUE(tab != nullptr && removal != nullptr && unfreeze != nullptr);
    const std::pair<const char*, eng::Text*> texts[] = {
        {"claim", tab->claimTxt.Get()},
        {"reward", tab->rewardTxt.Get()},
        {"theme removal", removal->txtPrice.Get()},
        {"unfreeze", unfreeze->unFreezeRequireTxt.Get()}};
    for (const auto& [name, text] : texts) {
        ASSERT_NE(text, nullptr) << name;
        ASSERT_NE(text->spriteAsset(), nullptr) << name;
        EXPECT_EQ(text->spriteAsset()->Get(0), gem) << name;
    }
}

// The refill popup asks "Out of energy?" only when the energy is out; opened from the energy
// bar with energy left, it offers more energy instead.
TEST_F(EconomySceneTest, TheRefillPopupSaysOutOfEnergyOnlyWhenItIs) {
    Launch();
    auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    auto* popup = ui->GetScreen<kyv::PopupRefillEnergy>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->txtTitle.Get(), nullptr);
    auto show = [&] {
        ui->ShowPopup<kyv::PopupRefillEnergy>(false, kyv::ShowActions::None, {},
                                              kyv::ScreenGroupTypes::Base);
        app_->RunFrames(2, kFrame);
        // Its title and decoration pop in as it shows.
        for (auto* part : {popup->titleSkeleton.Get(), popup->decorSkeleton.Get()}) {
            EXPECT_NE(part, nullptr);
            auto* rig =
                part != nullptr ? part->gameObject().GetComponent<eng::SkeletalGraphic>() : nullptr;
            const auto entry = rig != nullptr && rig->animationState() != nullptr
                                   ? rig->animationState()->GetCurrent(0)
                                   : nullptr;
            EXPECT_TRUE(entry != nullptr && entry->animationName() == "start");
        }
        const std::string title = popup->txtTitle.Get()->text();
        popup->SafeDismiss();
        app_->RunFrames(30, kFrame);
        return title;
    };
    EXPECT_EQ(show(), "More energy?");
    auto* energy = kyv::ModuleProvider::Get<kyv::EnergyModule>();
    kyv::EventDispatcher::RaiseEvent(
        kyv::EventList::Energy::REQUEST_MINUS_ENERGY,
        kyv::EventList::Energy::RequestMinusEnergyData(energy->GetCurrentEnergy(), false));
    app_->RunFrames(2, kFrame);
    ASSERT_EQ(energy->GetCurrentEnergy(), 0);
    EXPECT_EQ(show(), "Out of energy?");
}

}  // namespace
}  // namespace app
