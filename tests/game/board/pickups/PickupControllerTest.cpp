/*
 * Drives the gift controller through events and cheat rows and reads the outcome from a recording
 * board and the player's counters. A merge advances two separate counters, one for a normal wave
 * and one for an energy bubble, and a counter that reaches its limit spawns its gift and returns
 * to zero. A completed theme and a popped bubble arrive through their own events and lead to a gem
 * bubble and a shop offer. Where a test needs a wave on the next merge, it sets the counter one
 * short of the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "game/board/pickups/ILuckyPackOffer.h"

namespace kyv::test {
namespace {

// Keeps the spawn order, so a comparison checks the order of the gifts as well as their ids.
std::vector<std::string> Ids(const std::vector<RecordingSpecialBoard::Spawn>& spawns) {
    std::vector<std::string> ids;
    for (const auto& spawn : spawns) {
        ids.push_back(spawn.id);
    }
    return ids;
}

// A shop that records lucky-pack requests; its offer is active unless told otherwise.
class RecordingLuckyPack : public BaseModule, public ILuckyPackOffer {
  public:
    bool active = true;
    int starts = 0;
    int shows = 0;
    // The returned flag decides whether the popup follows. Counting starts apart from shows lets a
    // test tell a refused offer from one that was never asked for.
    bool StartLuckyPackOffer() override {
        ++starts;
        return active;
    }
    void ShowPopupLuckyPack() override { ++shows; }
};

using SpecialItemControllerTest = SpecialItemsTest;

TEST_F(SpecialItemControllerTest, NormalWaveComesOnTheFifteenthMergeOrTheThirtiethWithFewerGifts) {
    struct Case {
        bool reduceGiftBubble;
        int mergesToWave;
    };
    for (const Case& c : {Case{false, 15}, Case{true, 30}}) {
        SCOPED_TRACE(c.mergesToWave);
        game->reduceGiftBubble = c.reduceGiftBubble;
        // Both cases share one player and one board, so everything is cleared to give each case a
        // full run from zero.
        player->normalWaveCount = 0;
        player->bubbleEnergyWaveCount = 0;
        board->spawns.clear();
        // The bubble counter is held back so that only the normal wave can come.
        for (int i = 1; i < c.mergesToWave; ++i) {
            RaiseMerge({1, 2, 0});
            player->bubbleEnergyWaveCount = 0;
        }
        EXPECT_TRUE(board->spawns.empty());
        // Fourteen or twenty-nine merges are counted and nothing has spawned, so the next merge
        // lands exactly on the limit.
        EXPECT_EQ(player->normalWaveCount, c.mergesToWave - 1);
        RaiseMerge({1, 2, 0});
        ASSERT_EQ(board->spawns.size(), 1u);
        EXPECT_EQ(board->spawns[0].id, "energy_1");
        EXPECT_EQ(board->spawns[0].from, (eng::Vec3{1, 2, 0}));
        EXPECT_EQ(player->normalWaveCount, 0);
    }
}

// The heavier spent currency chooses the kind (gems weigh twice, a tie goes to energy), the
// highest threshold reached sets the wave size, and only the chosen currency's spent
// counter starts again.
TEST_F(SpecialItemControllerTest, WaveKindAndSizeFollowWhatWasSpent) {
    struct Case {
        int energyUsed;
        int gemUsed;
        std::string id;
        std::size_t count;
    };
    const Case cases[] = {
        {10, 5, "energy_1", 1},    // 10 against 10: a tie
        {0, 0, "energy_1", 1},     // nothing spent: the first threshold
        {70, 0, "energy_1", 2},    // 70 points: the threshold of 50
        {120, 30, "energy_1", 3},  // 120 against 60
        {50, 30, "gem_1", 2},      // 50 against 60
        {0, 10, "gem_1", 1},       // 20 points: the threshold of 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energyUsed << " energy, " << c.gemUsed << " gems");
        wallet_->SetUsedCurrency(CurrencyTypes::Energy, c.energyUsed);
        wallet_->SetUsedCurrency(CurrencyTypes::Gem, c.gemUsed);
        board->spawns.clear();
        // Fourteen makes the single merge below the fifteenth, and zero in the other counter keeps
        // an energy bubble out of the list.
        player->normalWaveCount = 14;
        player->bubbleEnergyWaveCount = 0;
        RaiseMerge({});
        EXPECT_EQ(Ids(board->spawns), std::vector<std::string>(c.count, c.id));
        const bool gemChosen = c.id == "gem_1";
        // With 50 energy and 30 gems the gems win by 60 to 50, so the gem counter reads 0
        // afterwards and the energy counter still 50.
        EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Energy), gemChosen ? c.energyUsed : 0);
        EXPECT_EQ(wallet_->GetUsedCurrency(CurrencyTypes::Gem), gemChosen ? 0 : c.gemUsed);
    }
}

TEST_F(SpecialItemControllerTest, OneMergeBringsAWaveAndAnEnergyBubbleFromTheSamePoint) {
    wallet_->SetCurrency(CurrencyTypes::Energy, 50);  // bubble level 2 from 30 energy up
    wallet_->SetUsedCurrency(CurrencyTypes::Energy, 60);
    player->normalWaveCount = 14;
    player->bubbleEnergyWaveCount = 29;
    RaiseMerge({3, -4, 0});
    // The 60 energy spent passes the threshold of 50 and gives two items, while the balance of 50
    // picks bubble level 2. The wave is spawned ahead of the bubble.
    EXPECT_EQ(Ids(board->spawns),
              (std::vector<std::string>{"energy_1", "energy_1", "energy_bubble_2"}));
    for (const auto& spawn : board->spawns) {
        EXPECT_EQ(spawn.from, (eng::Vec3{3, -4, 0}));
    }
    EXPECT_EQ(player->normalWaveCount, 0);
    EXPECT_EQ(player->bubbleEnergyWaveCount, 0);

    // The bubble counter runs on its own: thirty merges later the next bubble, whose level
    // follows the balance then.
    wallet_->SetCurrency(CurrencyTypes::Energy, 150);
    board->spawns.clear();
    for (int i = 0; i < 30; ++i) {
        RaiseMerge({});
    }
    // The first wave cleared the spent counter, so the waves on merges 15 and 30 hold one item
    // each. Merge 30 also brings the bubble, after its wave, at level 1 for a balance of 150.
    EXPECT_EQ(Ids(board->spawns),
              (std::vector<std::string>{"energy_1", "energy_1", "energy_bubble_1"}));
}

TEST_F(SpecialItemControllerTest, WithoutGiftBubblesMergesChangeNothing) {
    game->enableSpawnGiftBubble = false;
    // Both counters stand one short of their limits, so a merge that was still counted would show
    // up as a spawn or a changed counter.
    player->normalWaveCount = 14;
    player->bubbleEnergyWaveCount = 29;
    RaiseMerge({});
    EventDispatcher::RaiseEvent(
        EventList::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        EventList::SpawnSpecialItem::ItemPositionData({}));
    EXPECT_TRUE(board->spawns.empty());
    EXPECT_EQ(player->normalWaveCount, 14);
    EXPECT_EQ(player->bubbleEnergyWaveCount, 29);
    EXPECT_EQ(player->bubbleGemWaveCount, 0);
}

TEST_F(SpecialItemControllerTest, ACompletedThemeBringsAGemBubbleUnlessOptimisedForIos) {
    struct Case {
        int gems;
        bool optimizeIos;
        std::vector<std::string> ids;
    };
    // A smaller balance gets a higher bubble level. The iOS row has the same empty balance as the
    // first row, so only the flag can account for its missing bubble.
    const Case cases[] = {
        {0, false, {"gem_bubble_3"}},
        {40, false, {"gem_bubble_2"}},
        {500, false, {"gem_bubble_1"}},
        {0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        game->isOptimizeiOS = c.optimizeIos;
        wallet_->SetCurrency(CurrencyTypes::Gem, c.gems);
        board->spawns.clear();
        EventDispatcher::RaiseEvent(
            EventList::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
            EventList::SpawnSpecialItem::ItemPositionData({-2, 5, 0}));
        EXPECT_EQ(Ids(board->spawns), c.ids);
        if (!board->spawns.empty()) {
            EXPECT_EQ(board->spawns[0].from, (eng::Vec3{-2, 5, 0}));
        }
        EXPECT_EQ(player->bubbleGemWaveCount, 0);
    }
}

TEST_F(SpecialItemControllerTest, CheatRowsSetTheCountersAndRunAWaveCheckWithoutAPosition) {
    EXPECT_EQ(cheats_->DefaultInput("Set normal wave count"), 15);
    EXPECT_EQ(cheats_->DefaultInput("Set bubble wave count"), 30);

    // The value is stored first and the check then counts like a merge: 14 becomes 15 and the wave
    // comes, while the bubble counter goes from 0 to 1.
    EXPECT_TRUE(cheats_->Run("Set normal wave count", 14));
    ASSERT_EQ(board->spawns.size(), 1u);
    EXPECT_EQ(board->spawns[0].id, "energy_1");
    EXPECT_FALSE(board->spawns[0].from.has_value());  // placed on the drop line
    EXPECT_EQ(player->normalWaveCount, 0);
    EXPECT_EQ(player->bubbleEnergyWaveCount, 1);

    board->spawns.clear();
    EXPECT_TRUE(cheats_->Run("Set bubble wave count", 29));
    // Here 29 becomes 30. The wallet holds less than the 30 energy where level 2 begins, so the
    // bubble is level 3.
    EXPECT_EQ(Ids(board->spawns), (std::vector<std::string>{"energy_bubble_3"}));
    EXPECT_EQ(player->normalWaveCount, 1);
}

TEST_F(SpecialItemControllerTest, LuckyPackIsOfferedOnTheFirstPopAndThenEverySecond) {
    auto& shop = Make<RecordingLuckyPack>("LuckyPackShop");
    std::vector<int> shownAfter;
    for (int pop = 1; pop <= 5; ++pop) {
        const int before = shop.shows;
        EventDispatcher::RaiseEvent(this,
                                    EventList::SpawnSpecialItem::CHECK_SHOW_IAP_ON_POPUP_BUBBLE);
        if (shop.shows > before) {
            shownAfter.push_back(pop);
        }
    }
    // The first pop is offered without waiting. After an offer one pop is only counted and the
    // next one offers again.
    EXPECT_EQ(shownAfter, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(shop.starts, 3);

    // An offer that cannot start (bought today, say) shows nothing, and the count still
    // starts again.
    shop.active = false;
    EventDispatcher::RaiseEvent(this, EventList::SpawnSpecialItem::CHECK_SHOW_IAP_ON_POPUP_BUBBLE);
    EventDispatcher::RaiseEvent(this, EventList::SpawnSpecialItem::CHECK_SHOW_IAP_ON_POPUP_BUBBLE);
    // Pop 6 is only counted and pop 7 asks the shop, so starts rises from 3 to 4 while shows stays
    // at 3.
    EXPECT_EQ(shop.starts, 4);
    EXPECT_EQ(shop.shows, 3);
    EXPECT_EQ(controller_->popupBubbleCount(), 0);
}

}  // namespace
}  // namespace kyv::test
