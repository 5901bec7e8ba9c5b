#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/popups/PopupClaimRewardUI.h"
#include "game/economy/views/RewardChestUI.h"
#include "game/economy/views/RewardGroupUI.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/game/economy/views/EconomyViewsFixture.h"

namespace kyv::test {
namespace {

using Fly = EventList::Currency::CurrencyFlyData;
using Updated = EventList::Currency::CurrencyUpdatedData;

class ClaimPopupTest : public EconomyViewsTest {
  protected:
    void SetUp() override {
        EconomyViewsTest::SetUp();
        BuildViews();
        popup = Named<PopupClaimRewardLevelChest>("PopupClaimRewardLevelChest");
        ASSERT_NE(popup, nullptr);
        group = popup->groupReward.Get();
        ASSERT_NE(group, nullptr);
    }

    // A cell for `id` beside the popup's own.
    RewardUI& AddCell(const std::string& id) {
        eng::GameObject& object = scene().CreateGameObjectWith<eng::RectTransform>(
            "Reward" + id, &group->gameObject().transform());
        object.SetActive(false);
        eng::GameObject& label =
            scene().CreateGameObjectWith<eng::RectTransform>("Amount", &object.transform());
        auto& cell = object.AddComponent<RewardUI>();
        cell.rewardId = id;
        cell.txtReward = eng::WeakRef<eng::Text>(&label.AddComponent<eng::Text>());
        group->listRewardUIs.emplace_back(&cell);
        return cell;
    }

    RewardUI* Cell(const std::string& id) {
        for (const auto& cell : group->listRewardUIs) {
            if (cell && cell->rewardId == id) {
                return cell.Get();
            }
        }
        return nullptr;
    }

    void Open(RewardList list) {
        ui->ShowPopup<PopupClaimRewardLevelChest>(true, ShowActions::PauseCurrent, list,
                                                  ScreenGroupTypes::Base);
    }

    PopupClaimRewardLevelChest* popup = nullptr;
    ClaimRewardGroupUI* group = nullptr;
};

// Two granted rewards light their two cells with their texts; the chest shakes for a second
// and opens, and the claim button follows a second after that.
TEST_F(ClaimPopupTest, GrantedRewardsLightTheirCellsAndTheButtonFollowsTheOpenChest) {
    AddCell("NoAds");
    Open({RewardData("Gem", RewardTypes::Number, 50), RewardData("NoAds", RewardTypes::Time, 30)});
    Frames(3);
    ASSERT_EQ(group->ActiveCells().size(), 2u);
    EXPECT_TRUE(Cell("Gem")->gameObject().activeSelf());
    EXPECT_EQ(Cell("Gem")->txtReward->text(), "x50");
    EXPECT_EQ(Cell("NoAds")->txtReward->text(), "30m");
    EXPECT_FALSE(Cell("Coin")->gameObject().activeSelf());
    EXPECT_TRUE(popup->imgChestClose->activeSelf());
    EXPECT_FALSE(popup->btnTapToClaim->gameObject().activeSelf());

    Frames(63);  // the shake is over: the chest is open, the cells fly
    EXPECT_FALSE(popup->imgChestClose->activeSelf());
    EXPECT_TRUE(popup->imgChestOpen->activeSelf());
    EXPECT_TRUE(group->IsPlaying());
    EXPECT_FALSE(popup->btnTapToClaim->gameObject().activeSelf());
    Frames(63);
    EXPECT_TRUE(popup->btnTapToClaim->gameObject().activeSelf());
}

// A reward without a cell is skipped with the error; an empty entry too.
TEST_F(ClaimPopupTest, RewardsWithoutACellAreSkippedWithTheError) {
    Open({RewardData("Coin", RewardTypes::Number, 10), RewardData("Bomb", RewardTypes::Number, 1),
          std::nullopt});
    Frames(3);
    EXPECT_EQ(group->ActiveCells().size(), 1u);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Reward UI with id Bomb not found"));
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Reward data is null"));
}

// The tap closes the popup and flies the claimed currency once; nothing is credited (the
// chest that opened the popup has granted the rewards already): the wallet stays as it was.
TEST_F(ClaimPopupTest, ClaimTapFliesOneCurrencyAndGrantsNothing) {
    auto& wallet = scene().CreateGameObject("Wallet").AddComponent<CurrencyModule>();
    auto walletConfig = std::make_shared<BaseModuleConfig>();
    walletConfig->moduleName = CurrencyModule::kTypeName;
    wallet.Init(walletConfig);
    const int gems = wallet.GetCurrency(CurrencyTypes::Gem);
    const int coins = wallet.GetCurrency(CurrencyTypes::Coin);
    Heard<Fly> flies(EventList::Currency::CURRENCY_FLY);
    Heard<Updated> updates(EventList::Currency::CURRENCY_UPDATED);
    Open({RewardData("Gem", RewardTypes::Number, 50), RewardData("Coin", RewardTypes::Number, 5)});
    Frames(140);
    Click(popup->btnTapToClaim.Get());
    Frames(60);
    EXPECT_FALSE(ui->IsShowingPopupIn(ScreenGroupTypes::Global));
    ASSERT_EQ(flies.payloads.size(), 1u);
    EXPECT_EQ(flies.payloads[0].type, CurrencyTypes::Gem);
    EXPECT_EQ(flies.payloads[0].amount, 0);
    EXPECT_EQ(flies.payloads[0].startPos, nullptr);
    EXPECT_TRUE(updates.payloads.empty());
    EXPECT_EQ(wallet.GetCurrency(CurrencyTypes::Gem), gems);
    EXPECT_EQ(wallet.GetCurrency(CurrencyTypes::Coin), coins);
}

// Without a list the chest still plays and the tap flies nothing.
TEST_F(ClaimPopupTest, APopupWithoutAListFliesNothing) {
    Heard<Fly> flies(EventList::Currency::CURRENCY_FLY);
    ui->ShowPopup<PopupClaimRewardLevelChest>(true, ShowActions::PauseCurrent, {},
                                              ScreenGroupTypes::Base);
    Frames(140);
    EXPECT_TRUE(popup->btnTapToClaim->gameObject().activeSelf());
    Click(popup->btnTapToClaim.Get());
    EXPECT_TRUE(flies.payloads.empty());
}

// A plain group shows the rewards it has cells for and hides the rest; the later of two
// rewards with one id wins the cell.
TEST_F(ClaimPopupTest, RewardGroupShowsOnlyTheRewardsItHasCellsFor) {
    auto& holder = scene().CreateGameObjectWith<eng::RectTransform>("Group", nullptr);
    auto& rewardGroup = holder.AddComponent<RewardGroupUI>();
    std::vector<RewardUI*> cells;
    for (const char* id : {"Coin", "Gem", "Energy"}) {
        eng::GameObject& object =
            scene().CreateGameObjectWith<eng::RectTransform>(id, &holder.transform());
        eng::GameObject& label =
            scene().CreateGameObjectWith<eng::RectTransform>("Amount", &object.transform());
        auto& cell = object.AddComponent<RewardUI>();
        cell.rewardId = id;
        cell.txtReward = eng::WeakRef<eng::Text>(&label.AddComponent<eng::Text>());
        cells.push_back(&cell);
    }
    cells[2]->gameObject().SetActive(false);  // inactive cells are found too
    rewardGroup.SetData({RewardData("Energy", RewardTypes::Number, 3), std::nullopt,
                         RewardData("Coin", RewardTypes::Number, 1),
                         RewardData("Coin", RewardTypes::Number, 7),
                         RewardData("Star", RewardTypes::Number, 1)});
    EXPECT_TRUE(cells[0]->gameObject().activeSelf());
    EXPECT_EQ(cells[0]->txtReward->text(), "x7");
    EXPECT_FALSE(cells[1]->gameObject().activeSelf());
    EXPECT_TRUE(cells[2]->gameObject().activeSelf());
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Reward UI with id Star not found"));
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

// The chest bubble: a second tap while it grows starts the growing again, a tap while shown
// hides it, and left alone it hides after its delay.
TEST_F(EconomyViewsTest, ChestBubbleShowsForAWhileAndHidesOnATap) {
    BuildViews();
    auto& chestObject = scene().CreateGameObjectWith<eng::RectTransform>("Chest", nullptr);
    auto& bubble =
        scene().CreateGameObjectWith<eng::RectTransform>("Bubble", &chestObject.transform());
    auto& chest = chestObject.AddComponent<RewardChestUI>();
    chest.groupInfo = eng::WeakRef<eng::GameObject>(&bubble);
    bubble.SetActive(false);

    chest.OnBtnInfoClick();
    Frames(6);  // 0.1 s into the growing
    EXPECT_TRUE(bubble.activeSelf());
    EXPECT_FALSE(chest.isShowing());
    chest.OnBtnInfoClick();  // starts again from nothing
    EXPECT_FLOAT_EQ(bubble.transform().localScale().x, 0.0f);
    Frames(15);
    EXPECT_TRUE(chest.isShowing());
    EXPECT_FLOAT_EQ(bubble.transform().localScale().x, 1.0f);
    chest.OnBtnInfoClick();  // hides
    Frames(15);
    EXPECT_FALSE(chest.isShowing());
    EXPECT_FALSE(bubble.activeSelf());

    chest.OnBtnInfoClick();
    Frames(15);
    EXPECT_TRUE(chest.isShowing());
    Frames(60 * 3 - 30);
    EXPECT_TRUE(chest.isShowing());
    Frames(45);
    EXPECT_FALSE(chest.isShowing());
    EXPECT_FALSE(bubble.activeSelf());
}

}  // namespace
}  // namespace kyv::test
