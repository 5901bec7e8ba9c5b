#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/level/IBoardPickup.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/pickups/PickupController.h"
#include "game/board/pickups/PickupItem.h"
#include "game/board/pickups/PickupPanel.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game with its real board and configuration, headless and drawn off screen,
// played through the player's input: merges bring a gift wave and an energy bubble out of
// the jar's merge point, the bubble is popped through the panel on the in-game screen, and
// the gift that stays on the board comes back after a restart. Set MJ_KEEP_SCREENSHOTS to a
// folder to keep the pictures.
class SpecialItemScenarioTest : public test::AssembledGameTest {
  protected:
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
        LaunchToBoard(31);
        if (!HasFatalFailure()) {
            Frames(90);  // the first pieces come to rest
        }
    }

    // The ids of the special items on the board, sorted.
    static std::vector<std::string> SpecialIds() {
        std::vector<std::string> ids;
        for (kyv::IBoardSpecialItem* special : Level()->SpecialItems()) {
            ids.push_back(special->ToStateData().specialItem);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static kyv::SpecialItem* FindSpecial(kyv::SpecialItemState state) {
        for (kyv::IBoardSpecialItem* special : Level()->SpecialItems()) {
            auto* item = dynamic_cast<kyv::SpecialItem*>(&special->Item());
            if (item != nullptr && item->CurrentState() == state) {
                return item;
            }
        }
        return nullptr;
    }
    // Merges equal pieces with the player's drags (tapping the first box for more pieces
    // when no pair lies in the jar) until a special item is on the board; the merges made.
    int MergeUntilAGiftArrives(int mostMerges) {
        kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
        int merges = 0;
        for (int step = 0;
             step < 6 * mostMerges && merges < mostMerges && Level()->SpecialItems().empty();
             ++step) {
            auto [a, b] = EqualPair();
            if (a != nullptr) {
                const std::size_t before = Level()->Items().size();
                DragPieceOnto(*a, *b);
                Frames(40);
                merges += Level()->Items().size() < before ? 1 : 0;
            } else {
                TapBoard(box->BoxPosition());
                Frames(40);
            }
        }
        return merges;
    }
};

TEST_F(SpecialItemScenarioTest,
       MergesBringAGiftWaveAndABubbleThatIsPoppedAndTheGiftSurvivesARestart) {
    ASSERT_FALSE(Level()->ThemeBoxes().empty());
    // The real presets: a wave of gifts and an energy bubble every 30 merges.
    const int merges = MergeUntilAGiftArrives(30);
    EXPECT_EQ(merges, 30);
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->normalWaveCount, 0);
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->bubbleEnergyWaveCount, 0);
    // Nothing spent with gems: the wave is of energy, one level-0 item (the first threshold),
    // and the bubble's level follows the energy held.
    Frames(240);  // they fly to the drop line and fall into the jar
    const std::vector<std::string> gifts = SpecialIds();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0], "energy_1");
    EXPECT_EQ(gifts[1].rfind("energy_bubble_", 0), 0u) << gifts[1];
    for (kyv::IBoardSpecialItem* special : Level()->SpecialItems()) {
        EXPECT_TRUE(special->Item().gameObject().activeInHierarchy());
        EXPECT_TRUE(IsInsideJar(special->Item().transform().position()))
            << special->ToStateData().specialItem << " lies outside the jar";
    }
    EXPECT_TRUE(Picture("special_items_on_board.png"));

    // The player taps the bubble: the panel opens with its pop price; popping it with gems
    // pays out its energy.
    kyv::SpecialItem* bubble = FindSpecial(kyv::SpecialItemState::Bubble);
    ASSERT_NE(bubble, nullptr);
    TapBoard(bubble->transform().position());
    auto* panel = kyv::Pool::Get<kyv::SpecialItemPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen()) << "a tap on the bubble opens the panel";
    EXPECT_EQ(panel->claimingItem(), bubble);
    Frames(45);  // the panel has popped in
    EXPECT_TRUE(Picture("special_item_panel.png"));
    const int energy = Balance(kyv::CurrencyTypes::Energy);
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    const int price = bubble->LevelData().popRequire;
    const int payout = bubble->LevelData().Reward();
    ASSERT_GE(gems, price) << "the new player's gems pay for the pop";
    Tap(UiScreen(*panel->popGemButton));
    Frames(60);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems - price);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Energy), energy + payout);
    EXPECT_EQ(SpecialIds(), std::vector<std::string>{"energy_1"});

    // The gift left on the board is saved with it and comes back at the next launch.
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    Frames(120);
    EXPECT_EQ(SpecialIds(), std::vector<std::string>{"energy_1"});
    ASSERT_EQ(Level()->SpecialItems().size(), 1u);
    EXPECT_TRUE(IsInsideJar(Level()->SpecialItems().front()->Item().transform().position()));
    EXPECT_FALSE(logs.Contains("Could not locate config"));
}

}  // namespace
}  // namespace app
