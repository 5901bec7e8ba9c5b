/*
 * Plays loot boxes through the whole assembled game: merge events bring a box, a tap on it opens
 * its panel, the free start sets it waiting, an advertisement or gems unlock it, and further taps
 * drop pick-ups and finally open it. The fixture puts small test rows into the module after each
 * launch, then the tests drive the game by frames and taps and read back the box, panel, wallet
 * and saved state. Order matters: a box has to settle before it can be tapped, and pointers into
 * the game are fetched again after a relaunch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/field/FullLineOccupant.h"
#include "game/board/level/IBoardPickup.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/features/lootbox/LootBox.h"
#include "game/features/lootbox/LootBoxModule.h"
#include "game/features/lootbox/LootBoxOpenPopup.h"
#include "game/features/lootbox/LootBoxPanel.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/effects/FlyText.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/tabs/BaseTabController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

using kyv::LootBoxState;

// Counts as a settled piece wherever it lies, so a wide one over the jar fills the full line.
class FullLineBlock : public eng::Component, public kyv::IFullLineOccupant {
  public:
    bool CountsOnFullLine() const override { return true; }
};

// Rows of 5, 8 and 12 merges; the first waits 90 minutes, the second one minute.
std::shared_ptr<kyv::LootBoxModuleConfig> TestRows() {
    auto config = std::make_shared<kyv::LootBoxModuleConfig>();
    config->levelUnlock = 0;
    using Type = kyv::LootBoxRewardType;
    // The second to fourth values are the minutes of waiting, the gem price of skipping and the
    // merges needed. The first row thus asks 90 minutes, 6 gems or 5 merges, and a paid skip takes
    // a wallet of 50 gems to 44.
    config->boxList = {
        {"", 90, 6, 5, {{Type::Gem, 1, 2}}, "open"},
        {"", 1, 12, 8, {{Type::Energy, 2, 1}, {Type::Gem, 1, 1}}, "open"},
        {"", 30, 20, 12, {{Type::AutoMerge, 1, 1}}, "open"},
    };
    return config;
}

// Loot boxes in the assembled game: the merges that bring them (the board's merge event,
// raised as the board raises it), the box on the board tapped through the real input, its
// panel, the opening popup and the saved board.
class LootBoxSceneTest : public test::AssembledGameTest {
  protected:
    // The late start lets a five-hour advance cross midnight: 20:00 plus 5 hours is 01:00 on 2
    // March.
    LootBoxSceneTest() : AssembledGameTest({2025, 3, 1, 20, 0, 0}) {}

    void SetUp() override {
        AssembledGameTest::SetUp();
        Start();
    }
    void Start() {
        LaunchToBoard(11);
        // An ASSERT that fails inside a helper returns from that helper alone, so the failure has
        // to be looked for here before the game is used.
        ASSERT_FALSE(HasFatalFailure());
        Frames(60);
        module = kyv::ModuleProvider::Get<kyv::LootBoxModule>();
        ASSERT_NE(module, nullptr);
        module->SetConfig(TestRows());
        kyv::Pool::Get<kyv::Game>()->enableLootBox = true;
        ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    }
    void Restart() {
        // A full wallet, so the relaunch brings no welcome offer over the board.
        auto* wallet = kyv::ModuleProvider::Get<kyv::CurrencyModule>();
        wallet->SetCurrency(kyv::CurrencyTypes::Gem, 100);
        wallet->SetCurrency(kyv::CurrencyTypes::Energy, 100);
        Relaunch();
        ASSERT_FALSE(HasFatalFailure());
        Frames(60);
        // The module, its rows and the switch are set up anew for the relaunched game. This comes
        // after the saved board is back, so a restored box does not take its row from TestRows. A
        // LootBox reference from before the restart must not be used; call Box() again.
        module = kyv::ModuleProvider::Get<kyv::LootBoxModule>();
        module->SetConfig(TestRows());
        kyv::Pool::Get<kyv::Game>()->enableLootBox = true;
        ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    }

    // Raises the event alone, without moving or joining pieces, so the merge count grows while the
    // board's contents stay as they were.
    static void Merges(int count) {
        for (int i = 0; i < count; ++i) {
            kyv::EventDispatcher::RaiseEvent(
                nullptr, kyv::EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                kyv::EventList::SpawnSpecialItem::ItemPositionData({}));
        }
    }
    // Looks at the front box only and gives null when the board has none. TapBox and WaitingBox
    // use the result unchecked, so they need a box to be there.
    static kyv::LootBox* Box() {
        return Level()->LootBoxes().empty()
                   ? nullptr
                   : dynamic_cast<kyv::LootBox*>(&Level()->LootBoxes().front()->Item());
    }
    static kyv::LootBoxPanel* Panel() { return kyv::Pool::Get<kyv::LootBoxPanel>(); }
    void TapBox() { TapBoard(Box()->transform().position(), 10); }
    // A box of the first row spawned and settled, its panel's free start pressed.
    kyv::LootBox& WaitingBox(int level) {
        // Spawning directly needs no merges. The level picks the row: 1 waits 90 minutes, 2 waits
        // one minute.
        Level()->SpawnLootBox(level, std::nullopt);
        Frames(90);
        TapBox();
        EXPECT_TRUE(Panel()->IsOpen());
        Tap(UiScreen(*Panel()->unlockFreeButton), 10);
        return *Box();
    }
    std::vector<std::string> FlyTexts() const {
        std::vector<std::string> texts;
        auto* screen = ui->GetScreen<kyv::ScreenInGame>();
        for (kyv::FlyText* fly : screen->gameObject().GetComponentsInChildren<kyv::FlyText>()) {
            // A fly text without a text component is skipped rather than reported as an empty
            // string.
            if (eng::Text* text = fly->text.Get()) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }
    std::size_t Pickups() const { return Level()->SpecialItems().size(); }

    kyv::LootBoxModule* module = nullptr;
    kyv::UIModule* ui = nullptr;
};

TEST_F(LootBoxSceneTest, MergesBringOneBoxAtATimeLevelByLevelAndAllLevelsOnceADay) {
    const struct {
        int merges;
        int level;
    } rows[] = {{5, 1}, {8, 2}, {12, 3}};
    for (const auto& row : rows) {
        // Stops one merge short to pin the exact threshold: for the first row four merges bring
        // nothing and the fifth brings the level 1 box.
        Merges(row.merges - 1);
        EXPECT_EQ(Box(), nullptr) << row.level;
        Merges(1);
        ASSERT_NE(Box(), nullptr) << row.level;
        EXPECT_EQ(Box()->Level(), row.level);
        EXPECT_EQ(Box()->CurrentState(), LootBoxState::LockBubble);
        // More merges than any row needs, so a second box would appear if these counted. The count
        // staying at 0 also keeps the next row's threshold exact.
        Merges(20);
        EXPECT_EQ(module->Save()->mergeSuccessCount, 0) << "merges beside a box do not count";
        EXPECT_EQ(Level()->LootBoxes().size(), 1u);
        Level()->RemoveLootBox(*Level()->LootBoxes().front());
        Frames(2);
    }
    Merges(30);
    EXPECT_EQ(Box(), nullptr) << "the day's boxes are used up";
    EXPECT_EQ(module->Save()->spawnedCount, 3);

    // A new day: the first merge starts the day's levels again.
    eng::Clock::Advance(eng::kTicksPerSecond * 3600 * 5);  // 01:00 the next day
    Merges(4);
    // The count reads 4 below, not 34, so the 30 merges made after the day's last box add nothing
    // to the new day.
    EXPECT_EQ(module->Save()->spawnedCount, 0);
    EXPECT_EQ(module->Save()->mergeSuccessCount, 4);
    // Merges counted toward an unspawned box carry over midnight.
    eng::Clock::Advance(eng::kTicksPerSecond * 3600 * 24);
    // The 4 merges from the day before plus this one reach the 5 of the first row.
    Merges(1);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Level(), 1);
    EXPECT_EQ(module->Save()->lastLootBoxLevel, 1);
}

TEST_F(LootBoxSceneTest, AWaitingBoxCountsDownMinutesAndSecondsAndAnAdSkipUnlocksIt) {
    kyv::LootBox& box = WaitingBox(1);
    EXPECT_EQ(box.CurrentState(), LootBoxState::WaitTime);
    EXPECT_EQ(box.WaitTimeTxt, "...");
    EXPECT_FALSE(box.bubble->activeSelf()) << "the bubble popped";
    EXPECT_TRUE(box.clock->activeSelf());
    // Just long enough to pass the first second: 5400 s less 1 is 5399 s, or 1:29:59, shown as
    // 29:59.
    Frames(70);
    EXPECT_EQ(box.WaitTimeTxt, "29:59") << "90 minutes show without the hour";
    EXPECT_EQ(Panel()->waitTimeTxt->text(), "29:59");

    // A one-minute box: the advertisement's five minutes leave it below nothing.
    Level()->RemoveLootBox(*Level()->LootBoxes().front());
    Frames(2);
    EXPECT_FALSE(Panel()->IsOpen()) << "the panel lets go of a box that leaves";
    kyv::LootBox& shortBox = WaitingBox(2);
    Frames(70);
    Tap(UiScreen(*Panel()->adsSkipButton), 10);
    // About 59 s were left, and taking off 300 s gives roughly -241 s; the text must stop at 00:00
    // instead of going negative.
    Frames(90);
    EXPECT_EQ(shortBox.CurrentState(), LootBoxState::Unlock);
    EXPECT_EQ(shortBox.WaitTimeTxt, "00:00");
    EXPECT_FALSE(Panel()->IsOpen()) << "the panel closes when its box unlocks";
}

TEST_F(LootBoxSceneTest, TheGemSkipOpensTheShopWhenShortAndUnlocksWhenPaid) {
    kyv::LootBox& box = WaitingBox(1);
    // One gem short of the price of 6, so the tap must lead to the shop and take nothing.
    kyv::ModuleProvider::Get<kyv::CurrencyModule>()->SetCurrency(kyv::CurrencyTypes::Gem, 5);
    Tap(UiScreen(*Panel()->skipButton), 10);
    Frames(40);
    auto* screen = ui->GetScreen<kyv::ScreenInGame>();
    EXPECT_EQ(screen->ingameTabController.Get()->CurrentTabIndex(), 2) << "the shop tab";
    EXPECT_EQ(box.CurrentState(), LootBoxState::WaitTime);
    EXPECT_EQ(Gems(), 5);

    screen->ingameTabController.Get()->OnRequestTab(0);
    Frames(60);
    kyv::ModuleProvider::Get<kyv::CurrencyModule>()->SetCurrency(kyv::CurrencyTypes::Gem, 50);
    // The panel may or may not have stayed open across the visit to the shop. Tapping the box only
    // when it is closed covers both cases.
    if (!Panel()->IsOpen()) {
        TapBox();
    }
    Tap(UiScreen(*Panel()->skipButton), 10);
    EXPECT_EQ(box.CurrentState(), LootBoxState::Unlock);
    EXPECT_EQ(Gems(), 44);
}

TEST_F(LootBoxSceneTest, ThreeTapsDropEnergyTheFourthOpensAndAFullBoardRefuses) {
    kyv::LootBox& box = WaitingBox(1);
    kyv::ModuleProvider::Get<kyv::CurrencyModule>()->SetCurrency(kyv::CurrencyTypes::Gem, 50);
    Tap(UiScreen(*Panel()->skipButton), 10);
    ASSERT_EQ(box.CurrentState(), LootBoxState::Unlock);
    const std::size_t before = Pickups();
    TapBox();
    TapBox();
    EXPECT_EQ(Pickups(), before + 2);
    EXPECT_EQ(box.Clicked(), 2);

    // Closed after the second tap: the box comes back needing one more energy tap.
    Restart();
    ASSERT_NE(Box(), nullptr);
    Frames(60);
    EXPECT_EQ(Box()->CurrentState(), LootBoxState::Unlock);
    EXPECT_EQ(Box()->Clicked(), 2);

    // A full board takes no pick-up and says so.
    eng::GameObject& block = app_->scene().CreateGameObject("FullLineBlock");
    block.AddComponent<FullLineBlock>();
    auto& collider = block.AddComponent<eng::BoxCollider2D>();
    // A trigger overlaps pieces without pushing them, so this large block fills the line but
    // leaves the box where it can be tapped.
    collider.SetIsTrigger(true);
    collider.SetSize({100.0f, 100.0f});
    Frames(2);
    const std::size_t full = Pickups();
    TapBox();
    EXPECT_EQ(Pickups(), full);
    // A refused tap must not use up one of the three energy taps.
    EXPECT_EQ(Box()->Clicked(), 2);
    const std::vector<std::string> texts = FlyTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), kyv::LootBox::kBoardFullText), texts.end());
    // The block has to go before the next tap, which would otherwise be refused as well.
    app_->scene().Destroy(block);
    Frames(60);

    TapBox();
    EXPECT_EQ(Box()->Clicked(), 3);
    // The restored box keeps the row it was made with (the configuration's, made at launch).
    const kyv::LootBoxConfig row = Box()->BoxConfig();
    std::size_t energy = 0;
    std::size_t gems = 0;
    // Anything that is not a gem is added to energy, so the sums hold only for a row that rewards
    // gems and energy. Each unit of an amount is expected as one pick-up on the board.
    for (const kyv::LootBoxReward& reward : row.rewardList) {
        (reward.rewardType == kyv::LootBoxRewardType::Gem ? gems : energy) +=
            static_cast<std::size_t>(reward.amount);
    }
    const auto count = [](const std::string& id) {
        std::size_t found = 0;
        for (kyv::IBoardSpecialItem* special : Level()->SpecialItems()) {
            found += special->ToStateData().specialItem == id ? 1 : 0;
        }
        return found;
    };
    // Counted after the third tap, so the energy dropped by tapping is not mistaken for a reward.
    // Both sizes are added up, whichever the reward brings.
    const std::size_t energyBefore = count("energy_1") + count("energy_2");
    const std::size_t gemsBefore = count("gem_1") + count("gem_2");
    TapBox();  // the fourth: the opening
    auto* popup =
        ui->GetPopupController(kyv::ScreenGroupTypes::Global)->GetPopup<kyv::LootBoxOpenPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    EXPECT_NE(Box(), nullptr) << "the box opens when the popup closes";
    Frames(150);  // it closes by itself and the box opens
    EXPECT_FALSE(popup->gameObject().activeInHierarchy());
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(count("energy_1") + count("energy_2"), energyBefore + energy);
    EXPECT_EQ(count("gem_1") + count("gem_2"), gemsBefore + gems);
}

TEST_F(LootBoxSceneTest, ASavedWaitingBoxComesBackWaitingWithoutPoppingAgain) {
    kyv::LootBox& box = WaitingBox(1);
    Frames(130);
    const float left = box.WaitTime();
    EXPECT_LT(left, 90.0f * 60.0f);
    Restart();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->CurrentState(), LootBoxState::WaitTime);
    // The tolerance covers the frames that run during the restart, while a wait begun again from
    // the full time would be further off.
    EXPECT_NEAR(Box()->WaitTime(), left, 2.0f) << "the remaining seconds, not the whole wait";
    EXPECT_FALSE(Box()->bubble->activeSelf());
    EXPECT_TRUE(Box()->clock->activeSelf());
    const kyv::LootBoxStateData saved = Level()->LootBoxes().front()->ToStateData();
    EXPECT_EQ(saved.level, 1);
}

TEST_F(LootBoxSceneTest, ReopeningThePanelGivesTheEarlierMarkerBackAndListensOnce) {
    Level()->SpawnLootBox(1, std::nullopt);
    Frames(90);
    TapBox();
    eng::GameObject* first = Panel()->marker();
    ASSERT_NE(first, nullptr);
    // The panel's backdrop takes taps on the board: the second tap reaches the box itself.
    eng::PointerEventData tap;
    Box()->OnPointerClick(tap);
    Frames(2);
    eng::GameObject* second = Panel()->marker();
    ASSERT_NE(second, nullptr);
    // Passes whether the panel reuses the same marker or takes another, as long as a replaced one
    // is switched off.
    EXPECT_TRUE(first == second || !first->activeSelf()) << "the first marker went back";
    // Opening the panel again must drop its earlier listener first. If it only added one, this
    // would read 2, and closing would leave one behind.
    EXPECT_EQ(Box()->OnStateChange.listenerCount(), 1);
    Tap(UiScreen(*Panel()->closeButton), 10);
    EXPECT_EQ(Box()->OnStateChange.listenerCount(), 0);
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
}  // namespace app
