/*
 * Plays the assembled game through one grant-and-remove session, moves the clock forward while it
 * is closed, and checks what the next launch restores. Grants go in through RewardUtils, while the
 * removal goes through simulated player input: a drag to the trash, then a tap on the popup's gem
 * button. State before the restart is read from the level, the popup and the gem balance;
 * afterwards the modules are looked up again and compared with the same price and balance. The
 * order matters, because each later expectation depends on the clock step falling between the
 * removal and the relaunch.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/popups/RemoveThemePanel.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/rewards/RewardUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

class BoostersSceneTest : public test::AssembledGameTest {
  protected:
    // Looks the module up on each call, so a call after Relaunch reaches the module registered at
    // that moment. The result is dereferenced unchecked, so the module must already be registered.
    template <typename T>
    static T& Module() {
        return *kyv::ModuleProvider::Get<T>();
    }
};

// Boosters granted in one run, a theme box dragged onto the trash field and removed for
// gems through the real popup, and what the next launches find: the freeze period ended while
// closed, the trash-bin upgrade and the helpers kept, the removal cooldown still running.
TEST_F(BoostersSceneTest, GrantsAndARemovalSurviveRestartsAndAnEndedPeriodIsAnnounced) {
    LaunchToBoard(41);
    Frames(90);  // the pieces come to rest
    // Checked here because Module() would dereference a null pointer on the next use.
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::FreezeBoosterModule>(), nullptr);
    kyv::RewardUtils::ClaimReward(kyv::RewardData("QuickFreeze", kyv::RewardTypes::Time, 30),
                                  "shop", false);
    kyv::RewardUtils::ClaimReward(kyv::RewardData("None", kyv::RewardTypes::Number, 2), "shop",
                                  false);
    EXPECT_TRUE(Module<kyv::FreezeBoosterModule>().BoosterState());

    // Theme boxes go to the trash once the player has decorated a theme.
    kyv::Pool::Get<kyv::PlayerSecret>()->decoratedCollectionCount = 1;
    // front() on an empty list is undefined, so the test stops here if the board has no theme box.
    ASSERT_FALSE(Level()->ThemeBoxes().empty());
    kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
    // Kept as a string of its own, since the box is expected to be gone by the time the remaining
    // boxes are compared with it.
    const std::string theme = box->BoxThemeId();
    auto* themeBox = box->BoxObject().GetComponent<kyv::ThemeBox>();
    ASSERT_NE(themeBox, nullptr);
    const int price = themeBox->RemovePrice();
    // With a price of 0 the later balance check would pass even if nothing had been charged.
    ASSERT_GT(price, 0);
    const kyv::WorldCorners& trash = kyv::Pool::Get<kyv::GamePlayGroup>()->trashField();
    // The average of corners 0 and 2, taken as diagonal, is the middle of the trash field: (0, 0)
    // and (2, 4) would give (1, 2).
    Drag(Screen(box->BoxPosition()), Screen((trash[0] + trash[2]) * 0.5f), 30);
    auto& ui = Module<kyv::UIModule>();
    auto* popup =
        ui.GetPopupController(kyv::ScreenGroupTypes::Global)->GetPopup<kyv::PopupConfirmDelete>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject().activeInHierarchy()) << "the drop asks";
    // Read after the popup opens and before the tap, so the difference measured below is the
    // removal's charge alone.
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    TapButton(popup->removeThemePanel.Get()->btnGem);
    Frames(30);
    for (kyv::IBoardThemeBox* left : Level()->ThemeBoxes()) {
        EXPECT_NE(left->BoxThemeId(), theme) << "the box left the board";
    }
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems - price);
    // Granted after the removal, so the price and the cooldown come from a board without this
    // upgrade. The amount is 0, yet the upgrade must still be in force after the relaunch.
    kyv::RewardUtils::ClaimReward(kyv::RewardData("TrashBin", kyv::RewardTypes::Infinite, 0),
                                  "shop", false);

    // The clock moves before Relaunch, so the new launch already starts 45 minutes later.
    eng::Clock::Advance(45 * eng::kTicksPerMinute);
    Relaunch();
    EXPECT_FALSE(Module<kyv::FreezeBoosterModule>().IsBoosterActive());
    EXPECT_FALSE(Module<kyv::FreezeBoosterModule>().BoosterState())
        << "the period that ended while closed is announced at the start";
    EXPECT_TRUE(Module<kyv::TrashBinModule>().IsInfiniteTrashUpgrade());
    EXPECT_EQ(Module<kyv::HelperModule>().GetHelper(kyv::HelperTypes::None), 2);
    // A cooldown of 12 hours is 720 minutes, and 720 - 45 leaves 675. The tolerance is far below
    // one frame, so the clock must not have advanced while frames ran.
    EXPECT_NEAR(Module<kyv::TrashBinModule>().GetRemoveThemeBoxRemainingTime().TotalMinutes(),
                12 * 60 - 45, 1e-6);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems - price);
}

}  // namespace
}  // namespace app
