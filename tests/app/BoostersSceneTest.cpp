#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/boosters/trashbin/IItemDragHandler.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

class DroppedThemeBox : public kyv::IItemDragHandler {
  public:
    int removed = 0;
    bool IsThemeBox() const override { return true; }
    int RemovePrice() const override { return 40; }
    std::shared_ptr<eng::Sprite> ThemeIcon() const override { return nullptr; }
    std::shared_ptr<eng::Sprite> CurrentSprite() const override { return nullptr; }
    void RemoveItem() override { ++removed; }
    void ReturnItem() override {}
};

class BoostersSceneTest : public test::AssembledGameTest {
  protected:
    template <typename T>
    static T& Module() {
        return *kyv::ModuleProvider::Get<T>();
    }
};

// Boosters granted in one run, a theme box removed for gems through the real popup, and
// what the next launches find: the freeze period ended while closed, the trash-bin upgrade
// and the helpers kept, the removal cooldown still running.
TEST_F(BoostersSceneTest, GrantsAndARemovalSurviveRestartsAndAnEndedPeriodIsAnnounced) {
    Launch();
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::FreezeBoosterModule>(), nullptr);
    kyv::RewardUtils::ClaimReward(kyv::RewardData("QuickFreeze", kyv::RewardTypes::Time, 30),
                                  "shop", false);
    kyv::RewardUtils::ClaimReward(kyv::RewardData("None", kyv::RewardTypes::Number, 2), "shop",
                                  false);
    EXPECT_TRUE(Module<kyv::FreezeBoosterModule>().BoosterState());

    DroppedThemeBox box;
    auto& ui = Module<kyv::UIModule>();
    ui.ShowPopup<kyv::PopupConfirmDelete>(false, kyv::ShowActions::None,
                                          static_cast<kyv::IItemDragHandler*>(&box),
                                          kyv::ScreenGroupTypes::Base);
    app_->RunFrames(30, kFrame);
    auto* popup =
        ui.GetPopupController(kyv::ScreenGroupTypes::Global)->GetPopup<kyv::PopupConfirmDelete>();
    ASSERT_NE(popup, nullptr);
    const int gems = Module<kyv::CurrencyModule>().GetCurrency(kyv::CurrencyTypes::Gem);
    popup->removeThemePanel.Get()->OnGemClick();
    app_->RunFrames(30, kFrame);
    EXPECT_EQ(box.removed, 1);
    EXPECT_EQ(Module<kyv::CurrencyModule>().GetCurrency(kyv::CurrencyTypes::Gem), gems - 40);
    kyv::RewardUtils::ClaimReward(kyv::RewardData("TrashBin", kyv::RewardTypes::Infinite, 0),
                                  "shop", false);

    eng::Clock::Advance(45 * eng::kTicksPerMinute);
    Relaunch();
    EXPECT_FALSE(Module<kyv::FreezeBoosterModule>().IsBoosterActive());
    EXPECT_FALSE(Module<kyv::FreezeBoosterModule>().BoosterState())
        << "the period that ended while closed is announced at the start";
    EXPECT_TRUE(Module<kyv::TrashBinModule>().IsInfiniteTrashUpgrade());
    EXPECT_EQ(Module<kyv::HelperModule>().GetHelper(kyv::HelperTypes::None), 2);
    EXPECT_NEAR(Module<kyv::TrashBinModule>().GetRemoveThemeBoxRemainingTime().TotalMinutes(),
                12 * 60 - 45, 1e-6);
    EXPECT_EQ(Module<kyv::CurrencyModule>().GetCurrency(kyv::CurrencyTypes::Gem), gems - 40);
}

}  // namespace
}  // namespace app
