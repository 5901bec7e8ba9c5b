/*
 * Follows single special items from their id text to their removal from the board: how the id
 * gives kind, level and state, how merging, saving, collecting and bursting act on them, and what
 * the template shows in each state. Results are read from the board's records of effects and
 * removals, from the wallet and from events caught by Heard, which has to exist before the action
 * it is to catch. PlaySeconds moves time on, so a bubble's 90 seconds pass under the test's
 * control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "engine/log/LogCapture.h"
#include "game/board/pickups/PickupTemplate.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/json/JsonText.h"
#include "game/persistence/records/GameStateData.h"
#include "tests/support/FrozenTestClock.h"

namespace kyv::test {
namespace {

class SpecialItemTest : public SpecialItemsTest {
  protected:
    // The clock is frozen ahead of the base SetUp, so whatever the fixture builds already sees the
    // fixed start.
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        SpecialItemsTest::SetUp();
    }
};

TEST_F(SpecialItemTest, IdsGiveTheLevelAndTheState) {
    struct Case {
        std::string id;
        int level;
        SpecialItemState state;
    };
    const Case cases[] = {
        {"energy_1", 0, SpecialItemState::Normal},
        {"energy_3", 2, SpecialItemState::Normal},
        {"gem_bubble_2", 1, SpecialItemState::Bubble},
        {"energy_9", 8, SpecialItemState::Normal},  // beyond the list: the first entry's values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SpecialItem& item = MakeItem(c.id);
        EXPECT_EQ(item.ItemLevel(), c.level);
        EXPECT_EQ(item.CurrentState(), c.state);
        const bool bubble = c.state == SpecialItemState::Bubble;
        // A bubble cannot be dragged. It has a collider of its own, which is active in that state
        // only.
        EXPECT_EQ(item.itemDragHandle->enabled(), !bubble);
        EXPECT_EQ(item.bubbleCollider->gameObject().activeSelf(), bubble);
        // The reward is twice the number in the id: energy_3 is level 2 and gives 6. The list
        // holds five entries, so energy_9 keeps its level 8 but falls back to the first entry's
        // reward of 2.
        const int expectedReward = c.level < 5 ? (c.level + 1) * 2 : 2;
        EXPECT_EQ(item.LevelData().reward, expectedReward);
        EXPECT_NE(item.CurrentSprite(), nullptr);
    }
    EXPECT_EQ(MakeItem("gem_bubble_3").bubbleEarnTxt->text(), "+60");
    // With this flag the same id shows 45 in place of 60. A new item is made so that its text is
    // set up with the flag on.
    game->reduceGiftBubble = true;
    EXPECT_EQ(MakeItem("gem_bubble_3").bubbleEarnTxt->text(), "+45");
}

TEST_F(SpecialItemTest, AnIdWithoutANumberIsLoggedAndGivesTheFirstLevel) {
    eng::LogCapture logs;
    EXPECT_EQ(SpecialItem::ExtractNumber("energy_12"), 12);
    EXPECT_EQ(SpecialItem::ExtractNumber("energy_bubble_4"), 4);
    EXPECT_FALSE(logs.Contains("Can't extract number"));
    EXPECT_EQ(SpecialItem::ExtractNumber("energy"), 1);
    // The tail must be a number as a whole, so 4x is not read as 4.
    EXPECT_EQ(SpecialItem::ExtractNumber("energy_4x"), 1);
    EXPECT_EQ(logs.Count("Can't extract number"), 2);
    // The fallback number 1 becomes level 0, as levels count from zero.
    EXPECT_EQ(MakeItem("energy").ItemLevel(), 0);
}

TEST_F(SpecialItemTest, IdsAndLevelsSurviveASaveAndRestore) {
    SpecialItem& normal = MakeItem("energy_1");
    normal.Merge(true);
    normal.Merge(true);  // level 2
    MakeItem("gem_bubble_4");
    GameStateData saved;
    for (SpecialItem* item : board->items) {
        saved.stickerStateList.push_back(item->ToStateData());
    }
    ASSERT_EQ(saved.stickerStateList.size(), 2u);
    // Two merges took the item from level 0 to 2, and the saved id carries the current level plus
    // one, so what began as energy_1 is written as energy_3.
    EXPECT_EQ(saved.stickerStateList[0].specialItem, "energy_3");
    EXPECT_EQ(saved.stickerStateList[1].specialItem, "gem_bubble_4");

    const std::optional<GameStateData> read =
        json::FromJsonText<GameStateData>(json::ToJsonText(saved));
    ASSERT_TRUE(read.has_value());
    // The list is emptied so that entries 0 and 1 below are the restored items and not the ones
    // that were saved.
    board->items.clear();
    // Kind, level and state all come back from the id alone, so the config must find the kind from
    // the full id, with its number and bubble part.
    for (const StickerStateData& entry : read->stickerStateList) {
        ASSERT_NE(config->GetSpecialData(entry.specialItem), nullptr);
        MakeItem(entry.specialItem);
    }
    ASSERT_EQ(board->items.size(), 2u);
    EXPECT_EQ(board->items[0]->Data(), energy);
    EXPECT_EQ(board->items[0]->ItemLevel(), 2);
    EXPECT_EQ(board->items[0]->CurrentState(), SpecialItemState::Normal);
    EXPECT_EQ(board->items[1]->Data(), gem);
    EXPECT_EQ(board->items[1]->ItemLevel(), 3);
    EXPECT_EQ(board->items[1]->CurrentState(), SpecialItemState::Bubble);
    // A restored bubble lives its whole lifetime again.
    EXPECT_EQ(board->items[1]->DisappearTime(), eng::Clock::NowTicks() + 90 * eng::kTicksPerSecond);
    EXPECT_EQ(config->GetSpecialData("coin_1"), nullptr);
}

TEST_F(SpecialItemTest, OnlyEqualNormalItemsBelowTheTopLevelMerge) {
    struct Case {
        std::string dragged;
        std::string target;
        bool merges;
    };
    // Ids count from 1 and levels from 0: energy_4 is level 3 and may still rise to 4, while
    // energy_5 is already there.
    const Case cases[] = {
        {"energy_4", "energy_4", true},          // level 3 with 3
        {"energy_5", "energy_5", false},         // the top level
        {"energy_2", "gem_2", false},            // another kind
        {"energy_2", "energy_3", false},         // another level
        {"energy_2", "energy_bubble_2", false},  // into a bubble
        {"energy_bubble_2", "energy_2", false},  // a bubble itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged + " onto " + c.target);
        SpecialItem& dragged = MakeItem(c.dragged);
        SpecialItem& target = MakeItem(c.target);
        EXPECT_EQ(dragged.IsSameTypeItem(&target), c.merges);
    }
    SpecialItem& self = MakeItem("energy_1");
    // An item equals itself in kind, level and state, so identity has to be ruled out separately,
    // or a drop onto itself would pass as a merge.
    EXPECT_FALSE(self.IsSameTypeItem(&self));
}

TEST_F(SpecialItemTest, AMergeRaisesTheTargetWithItsEffectsAndCountsNoWave) {
    Heard<EventList::Audio::PlayAudioData> sounds(EventList::Audio::PLAY_AUDIO);
    Heard<EventList::SpawnSpecialItem::ItemPositionData> merges(
        EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS);
    struct Case {
        std::string id;
        std::string sound;
        SpecialEffect particle;
    };
    // The sound is matched to the level after the merge: energy_1 reaches level 1 and gem_2
    // reaches level 2. The numbers part further up, as energy_4 reaches level 4 and plays
    // MERGE_LV3.
    const Case cases[] = {
        {"energy_1", "Audio.MERGE_LV1", SpecialEffect::MergeEnergy},
        {"gem_2", "Audio.MERGE_LV2", SpecialEffect::MergeGem},
        {"energy_4", "Audio.MERGE_LV3", SpecialEffect::MergeEnergy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SpecialItem& target = MakeItem(c.id);
        const int before = target.ItemLevel();
        // Earlier cases leave their sounds and effects behind, so both lists are cleared for the
        // exact counts below.
        sounds.payloads.clear();
        board->effects.clear();
        target.Merge(false);
        EXPECT_EQ(target.ItemLevel(), before + 1);
        ASSERT_EQ(sounds.payloads.size(), 1u);
        EXPECT_EQ(sounds.payloads[0].id, c.sound);
        EXPECT_EQ(board->Count(c.particle), 1);
    }
    // The listener was attached before the first merge, so this covers all three of them.
    EXPECT_TRUE(merges.payloads.empty());
}

TEST_F(SpecialItemTest, CollectingPaysTheLevelsRewardAndPoppingItsPopPayout) {
    Heard<EventList::Currency::CurrencyFlyData> flies(EventList::Currency::CURRENCY_FLY);
    SpecialItem& normal = MakeItem("energy_3");
    // The address is taken before the claim, because claiming removes the item from the board. The
    // check below compares addresses only.
    const eng::Transform* normalAt = &normal.transform();
    normal.ClaimItem();
    SpecialItem& bubble = MakeItem("gem_bubble_2");
    const eng::Transform* bubbleAt = &bubble.transform();
    bubble.ClaimPopBubble();
    // Each pay-out flies from its item with the very amount granted.
    ASSERT_EQ(flies.payloads.size(), 2u);
    EXPECT_EQ(flies.payloads[0].type, CurrencyTypes::Energy);
    EXPECT_EQ(flies.payloads[0].amount, 6);
    EXPECT_EQ(flies.payloads[0].startPos, normalAt);
    EXPECT_EQ(flies.payloads[1].type, CurrencyTypes::Gem);
    // Popping pays the pop payout of 40 and not the level's reward, which would be 4 for level 1.
    EXPECT_EQ(flies.payloads[1].amount, 40);
    EXPECT_EQ(flies.payloads[1].startPos, bubbleAt);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Energy), 6);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 40);
    EXPECT_EQ(board->removed, (std::vector<SpecialItem*>{&normal, &bubble}));
    // Both claims remove their item, but only the bubble bursts.
    EXPECT_EQ(board->Count(SpecialEffect::BubbleExplode), 1);
}

TEST_F(SpecialItemTest, ABubbleBurstsAfterNinetySecondsWithAWarningAndNoPayout) {
    Heard<EventList::Currency::CurrencyFlyData> flies(EventList::Currency::CURRENCY_FLY);
    SpecialItem& bubble = MakeItem("energy_bubble_2");
    PlaySeconds(80);
    // After 80 seconds 10 are left and the warning has not begun.
    EXPECT_FALSE(bubble.IsPlayingDisappearAnim());
    PlaySeconds(1);  // 9 s left
    EXPECT_TRUE(bubble.IsPlayingDisappearAnim());
    PlaySeconds(8);
    // After 89 seconds the bubble is still on the board, and the next second completes its 90.
    EXPECT_TRUE(board->removed.empty());
    PlaySeconds(1);
    EXPECT_EQ(board->removed, (std::vector<SpecialItem*>{&bubble}));
    EXPECT_EQ(board->Count(SpecialEffect::BubbleExplode), 1);
    // Running out of time shows the same burst as ClaimPopBubble but grants nothing.
    EXPECT_TRUE(flies.payloads.empty());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Energy), 0);
    // Gone for good: no countdown is left behind.
    PlaySeconds(5);
    EXPECT_EQ(board->removed.size(), 1u);
    EXPECT_TRUE(time_->Countdowns().empty());
}

TEST_F(SpecialItemTest, ANormalItemNeverCountsDown) {
    MakeItem("energy_2");
    EXPECT_TRUE(time_->Countdowns().empty());
    // This outlasts a bubble's 90 seconds, so an item that counted down would be gone by the end.
    PlaySeconds(100);
    EXPECT_TRUE(board->removed.empty());
}

TEST_F(SpecialItemTest, ADisabledBubbleStopsCountingDown) {
    SpecialItem& bubble = MakeItem("energy_bubble_1");
    EXPECT_EQ(time_->Countdowns().size(), 1u);
    // Disabling has to end the countdown, or a bubble back in the pool could still burst after
    // leaving the board.
    bubble.gameObject().SetActive(false);  // back in the pool
    EXPECT_TRUE(time_->Countdowns().empty());
}

TEST_F(SpecialItemTest, TheTemplateShowsItsBubbleOnlyAsABubbleAndGrowsWithTheLevel) {
    struct Case {
        std::string id;
        bool bubble;
    };
    // The ids below stand for levels 0, 2 and 4 in rising order, so each radius must exceed the
    // one before. Starting from zero makes the first check ask for a positive radius.
    float lastRadius = 0.0f;
    for (const Case& c :
         {Case{"energy_1", false}, Case{"energy_bubble_3", true}, Case{"energy_5", false}}) {
        SCOPED_TRACE(c.id);
        // The object is built straight from the template, so the test sets the board itself, ahead
        // of Setup.
        eng::GameObject& object = BuildSpecialItem(app().scene(), nullptr);
        auto& item = *object.GetComponent<SpecialItem>();
        item.SetBoard(board.get());
        item.Setup(energy, c.id, false);
        EXPECT_EQ(item.bubbleCollider->gameObject().activeInHierarchy(), c.bubble);
        EXPECT_FALSE(item.normalTrail->activeSelf());
        // The casts rely on the template using circle colliders. Another shape would make them
        // null.
        const float radius = dynamic_cast<eng::CircleCollider2D*>(item.col2D)->radius();
        EXPECT_GT(radius, lastRadius);
        // The bubble's collider has to reach beyond the item's own at every level tried, even
        // while the bubble is hidden.
        EXPECT_GT(dynamic_cast<eng::CircleCollider2D*>(item.bubbleCollider)->radius(), radius);
        lastRadius = radius;
    }
}

}  // namespace
}  // namespace kyv::test
