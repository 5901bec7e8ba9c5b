/*
 * Drives bombs through their whole life on a recording board: waiting, ticking, defused or
 * exploded, saved, restored and reused. A case lays pieces, spawns a bomb from a config row, then
 * alternates merges with simulated time and reads back the bomb, its list and what the board
 * recorded. Time passes only through played frames, so a check on the clock holds only after the
 * frames that lead up to it. A bomb stays in the list while its smoke or blast plays, which is why
 * many cases play on before they expect the list to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/json/JsonText.h"
#include "game/core/modules/pools/Pools.h"
#include "game/persistence/records/GameStateData.h"
#include "tests/game/board/bombs/BombFixture.h"
#include "tests/support/CaseNames.h"

namespace kyv {
namespace {

// Gives these cases their own suite name; the set-up and the helpers all come from the fixture.
class BombTest : public test::BombFixture {};

// The time a bomb takes from the merge that defuses it until it is off the board: one
// second of smoke, one frame, half a second and the 0.6 s shrink.
constexpr float kDefuseToGone = 1.0f + 0.5f + 0.6f + 0.1f;

TEST_F(BombTest, ItWaitsForTheFirstMergeWhichStartsTheCountdownAndCountsTowardsTheDefuse) {
    Bomb& bomb = Spawn(Row(30, 3));
    EXPECT_EQ(Label(bomb), "30");
    EXPECT_EQ(Progress(bomb), "0/3");
    // Five seconds without a merge must leave the 30 s untouched, which proves that spawning alone
    // does not start the clock.
    Play(5.0f);
    EXPECT_FALSE(bomb.IsStart());
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), 30.0f);
    EXPECT_EQ(Label(bomb), "30");

    Merge();
    EXPECT_TRUE(bomb.IsStart());
    EXPECT_EQ(bomb.CurrentDefuse(), 1);
    EXPECT_EQ(Progress(bomb), "1/3");
    EXPECT_NEAR(bomb.Defuser()->defuseFill->fillAmount, 1.0f / 3.0f, 1e-6f);
    // The label drops the fraction instead of rounding: 30 - 2.5 leaves about 27.5, shown as "27".
    Play(2.5f);
    EXPECT_NEAR(bomb.RemainingTime(), 27.5f, 0.05f);
    EXPECT_EQ(Label(bomb), "27");

    Merge();
    EXPECT_EQ(Progress(bomb), "2/3");
    EXPECT_FALSE(bomb.IsDefuse());
    Merge();
    EXPECT_EQ(Progress(bomb), "3/3");
    EXPECT_TRUE(bomb.IsDefuse());
    // Defused, the countdown stands still and further merges count nothing.
    const float left = bomb.RemainingTime();
    Play(0.5f);
    Merge();
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), left);
    EXPECT_EQ(bomb.CurrentDefuse(), 3);
    // Being defused does not take the bomb out of the list; it still counts as on the board until
    // the smoke and the shrink are over.
    EXPECT_EQ(bombs->bombList.size(), 1u);

    // Taken while the defuser still exists, because the bomb must not be touched once it has left
    // the board. The weak reference reads null after the defuser is gone.
    eng::WeakRef<BombDefuser> defuser(bomb.Defuser());
    Play(kDefuseToGone);
    EXPECT_TRUE(bombs->bombList.empty());
    EXPECT_FALSE(bombs->IsFullBomb());
    EXPECT_EQ(defuser.Get(), nullptr);
    EXPECT_TRUE(board->removed.empty()) << "a defused bomb burns nothing";
}

TEST_F(BombTest, OneMergeDefusesABombThatNeedsOnlyOne) {
    // Four level-0 pieces match the quota of 4 in the row below, so a blast would have something
    // to burn and the empty removed list at the end means something.
    Lay(0, 4);
    Bomb& bomb = Spawn(Row(10, 1, 4));
    Merge();
    EXPECT_TRUE(bomb.IsStart());
    EXPECT_TRUE(bomb.IsDefuse());
    EXPECT_EQ(Progress(bomb), "1/1");
    EXPECT_FLOAT_EQ(bomb.Defuser()->defuseFill->fillAmount, 1.0f);
    // The single merge both starts and defuses the bomb, so no time is ever taken off the 10 s.
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), 10.0f);
    Play(0.5f);
    EXPECT_FALSE(bomb.IsExploded());
    Play(kDefuseToGone);
    EXPECT_TRUE(bombs->bombList.empty());
    EXPECT_TRUE(board->removed.empty());
}

TEST_F(BombTest, TheCountdownStandsStillWhileTheGameplayHasNoFocus) {
    Bomb& bomb = Spawn(Row(20, 5));
    Merge();
    Play(1.0f);
    const float before = bomb.RemainingTime();
    EXPECT_NEAR(before, 19.0f, 0.05f);

    // A popup opens, or another tab is shown.
    Focus(false);
    // Longer than the 19 s left, so a countdown that kept running would have exploded the bomb by
    // now.
    Play(30.0f);
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), before);
    EXPECT_FALSE(bomb.IsExploded());

    Focus(true);
    Play(2.0f);
    EXPECT_NEAR(bomb.RemainingTime(), before - 2.0f, 0.05f);
}

TEST_F(BombTest, TheLabelCountsWholeSecondsPulsesFromFourAndTheBombExplodesBelowZero) {
    // Nine merges are needed and only one is made, so the bomb cannot be defused before its time
    // is up.
    Bomb& bomb = Spawn(Row(6, 9));
    Merge();
    std::vector<std::string> labels;
    float pulseStartedAt = -1.0f;
    while (!bomb.IsExploded() && labels.size() < 1000) {
        app.RunFrame(kFrame);
        // Checked again straight after the frame, so that whatever the label holds once the bomb
        // has exploded is not collected.
        if (bomb.IsExploded()) {
            break;
        }
        // Only changes are kept: the many frames between 5 and 4 seconds left add a single "4".
        if (labels.empty() || labels.back() != Label(bomb)) {
            labels.push_back(Label(bomb));
        }
        if (pulseStartedAt < 0.0f && bomb.IsNearlyExplode()) {
            pulseStartedAt = bomb.RemainingTime();
        }
    }
    // The list has no "6", because the first frame already takes the time just under 6. "0" stands
    // for the whole last second, and the blast comes after it.
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_LE(pulseStartedAt, 4.0f);
    // Time moves in whole frames, so the pulse is first seen a little below 4; two frames of slack
    // allow for that step.
    EXPECT_GT(pulseStartedAt, 4.0f - 2 * kFrame);
    EXPECT_TRUE(bomb.IsExploded());
    // The frame that ends the countdown overshoots zero, yet the time left reads exactly 0 and not
    // a small negative number.
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), 0.0f);
}

TEST_F(BombTest, ThePulseLoopsTheLabelScaleBetweenOneAndOnePointTwo) {
    Bomb& bomb = Spawn(Row(5, 9));
    Merge();
    // 5 - 0.9 leaves 4.1 s, just above the threshold of 4; the 0.2 s played next brings it to 3.9
    // and starts the pulse.
    Play(0.9f);
    EXPECT_FALSE(bomb.IsNearlyExplode());
    EXPECT_FLOAT_EQ(bomb.countDownTxt->transform().localScale().x, 1.0f);
    Play(0.2f);
    ASSERT_TRUE(bomb.IsNearlyExplode());
    float highest = 1.0f;
    // Starts above any expected scale, so the last check fails if the peak is never reached.
    float lowestAfterPeak = 2.0f;
    for (int frame = 0; frame < 40; ++frame) {
        app.RunFrame(kFrame);
        const float scale = bomb.countDownTxt->transform().localScale().x;
        highest = std::max(highest, scale);
        // The low point is tracked only once the peak has been seen; otherwise the resting scale
        // of 1.0 at the start would pass for the way back down.
        if (highest > 1.19f) {
            lowestAfterPeak = std::min(lowestAfterPeak, scale);
        }
    }
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_LT(lowestAfterPeak, 1.05f) << "it comes back down and loops";
}

TEST_F(BombTest, ACountdownFromTheTimeServiceShowsWholeSecondsPulsesFromThreeAndEndsInTheBlast) {
    Bomb& bomb = Spawn(Row(30, 9));
    // No merge comes first: this path sets the time directly. 5.6 s is cut to 5.0 in the stored
    // time as well as in the label.
    bomb.OnUpdateCountdownTime(TimeSpan::FromSeconds(5.6), false);
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), 5.0f);
    EXPECT_EQ(Label(bomb), "5");
    EXPECT_EQ(bomb.GetRemainingTime(), TimeSpan::FromSeconds(5.0));
    // At 4 s the frame-driven countdown would already pulse; here the pulse waits until 3.
    bomb.OnUpdateCountdownTime(TimeSpan::FromSeconds(4.0), false);
    EXPECT_FALSE(bomb.IsNearlyExplode());
    bomb.OnUpdateCountdownTime(TimeSpan::FromSeconds(3.0), false);
    EXPECT_TRUE(bomb.IsNearlyExplode());
    EXPECT_EQ(Label(bomb), "3");
    bomb.OnUpdateCountdownTime(TimeSpan::FromSeconds(0.0), true);
    EXPECT_TRUE(bomb.IsExploded());
}

// One row of the burn table, indexed by level in all three arrays. A level-1 or level-2 piece
// missing from its quota is paid for with 2 or 4 level-0 pieces, as far as the board has them.
struct BurnCase {
    const char* what;
    int onBoard[3];  // pieces of level 0, 1, 2
    int quota[3];    // stickerLv0, stickerLv1, stickerLv2
    int burned[3];
};

// Separate from the suite above because a TEST_P needs a fixture that also carries the parameter
// interface.
class BombExplosionTest : public test::BombFixture,
                          public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BombExplosionTest, ItBurnsByLevelAndMakesUpMissingPiecesWithLevelZero) {
    const BurnCase& c = GetParam();
    int sounds = 0;
    // Registered before the bomb is spawned so that the sound of the blast cannot be missed. Other
    // sounds add 0, so the count is of explosions alone.
    EventDispatcher::RegisterListener<EventList::Audio::PlayAudioData>(
        nullptr, EventList::Audio::PLAY_AUDIO,
        EventDispatcher::TypedCallback<EventList::Audio::PlayAudioData>(
            [&sounds](const EventList::Audio::PlayAudioData& data) {
                sounds += data.id == "Audio.BOMB_EXPLOSION" ? 1 : 0;
            }));
    for (int level = 0; level < 3; ++level) {
        Lay(level, c.onBoard[level]);
    }
    Lay(3, 1);  // a finished sticker is never burned
    Bomb& bomb = Spawn(Row(1, 9, c.quota[0], c.quota[1], c.quota[2]));
    Merge();
    // Just past the one-second countdown: the bomb has exploded and is hidden, while the burning
    // of the pieces still needs the 1.2 s played further down.
    Play(1.05f);
    ASSERT_TRUE(bomb.IsExploded());
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    Play(1.2f);

    // Four slots, one more than the quotas have, so that a burned finished sticker of level 3
    // would be counted and not write past the end.
    int burned[4] = {0, 0, 0, 0};
    for (BaseItem* removed : board->removed) {
        burned[static_cast<Item*>(removed)->ItemLevel()] += 1;
    }
    EXPECT_EQ(burned[0], c.burned[0]);
    EXPECT_EQ(burned[1], c.burned[1]);
    EXPECT_EQ(burned[2], c.burned[2]);
    EXPECT_EQ(burned[3], 0);
    // Every burned piece went back to its box: 2^level units each.
    int units = 0;
    for (const auto& back : board->addedBack) {
        units += back.count;
    }
    // The first case burns nine level-0 pieces and one of level 1, which gives 9 + 2 * 1 = 11
    // units.
    EXPECT_EQ(units, c.burned[0] + 2 * c.burned[1] + 4 * c.burned[2]);
    // One burn effect per piece, and one on the defuser.
    EXPECT_EQ(board->Count(BoardEffect::Burn), c.burned[0] + c.burned[1] + c.burned[2] + 1);
    EXPECT_TRUE(bombs->bombList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Quotas, BombExplosionTest,
    ::testing::Values(
        BurnCase{
            "no level 2, one level 1: 3 + 4 + 2 level-0 pieces", {12, 1, 0}, {3, 2, 1}, {9, 1, 0}},
        BurnCase{"fewer level-0 pieces than the quota", {5, 1, 0}, {3, 2, 1}, {5, 1, 0}},
        BurnCase{"every level there: the plain quota", {6, 3, 2}, {3, 2, 1}, {3, 2, 1}},
        BurnCase{"levels without a quota are left alone", {4, 2, 2}, {0, 1, 0}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<BurnCase>& info) {
        // The description becomes the test's name, so it has to be unique in this list; googletest
        // rejects duplicates.
        return eng::test::CaseName(info.param.what);
    });

TEST_F(BombTest, ARestoredBombShowsWholeSecondsAndWaitsForTheNextMerge) {
    // The rows must be in place before the restore, because a saved bomb holds only an index and
    // gets its merge count from them.
    bombs->bombModuleConfig = std::make_shared<BombModuleConfig>();
    bombs->bombModuleConfig->bombConfigList = {Row(30, 2), Row(25, 4)};
    BombStateData saved;
    // Only two rows exist, so index 3 falls back to the second one with 4 merges, while the bomb
    // still keeps 3 as its own index.
    saved.bombIndex = 3;
    saved.remaningTime = 12.7f;
    saved.currentDefuse = 1;
    bombs->RestoreBombs(app.scene(), {saved});
    ASSERT_EQ(bombs->bombList.size(), 1u);
    Bomb* restored = bombs->bombList.front();
    ASSERT_NE(restored, nullptr);
    Bomb& bomb = *restored;
    EXPECT_EQ(Label(bomb), "12");
    EXPECT_EQ(bomb.BombIndex(), 3);
    EXPECT_EQ(bomb.Config().mergeDefuse, 4) << "the index past the rows reads the last row";
    EXPECT_EQ(Progress(bomb), "1/4");
    // The saved bomb had one merge counted, yet it waits like a new one and keeps its 12.7 s until
    // the next merge.
    Play(3.0f);
    EXPECT_FLOAT_EQ(bomb.RemainingTime(), 12.7f);
    Merge();
    EXPECT_EQ(Progress(bomb), "2/4");
    Play(1.0f);
    EXPECT_EQ(Label(bomb), "11");
}

TEST_F(BombTest, ABombThatIsDefusingOrHasExplodedIsLeftOutOfTheSave) {
    Lay(0, 3);
    Bomb& waiting = Spawn(Row(30, 2));
    Play(0.5f);
    std::vector<BombStateData> states = bombs->ToStateList();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FLOAT_EQ(states[0].remaningTime, 30.0f);

    Merge();
    Merge();
    ASSERT_TRUE(waiting.IsDefuse());
    EXPECT_EQ(bombs->bombList.size(), 1u) << "still on the board while it fizzles out";
    // The list above still holds the bomb, but both ways of asking what to save leave it out.
    EXPECT_TRUE(bombs->ToStateList().empty());
    EXPECT_TRUE(bombs->BombsToSave().empty());
    Play(kDefuseToGone);

    Bomb& ticking = Spawn(Row(1, 5, 3));
    Merge();
    Play(1.05f);
    ASSERT_TRUE(ticking.IsExploded());
    EXPECT_EQ(bombs->bombList.size(), 1u);

    // Saved now and launched again: the board comes back without a bomb, and no merge
    // brings a second explosion.
    GameStateData state;
    // Taken in the middle of the blast, the moment when a save could bring an exploded bomb back.
    state.bombStateList = bombs->ToStateList();
    std::optional<GameStateData> reread =
        json::FromJsonText<GameStateData>(json::ToJsonText(state));
    ASSERT_TRUE(reread.has_value());
    // Lets the first blast finish burning before the count is taken, so that any later growth
    // could only come from the relaunched board.
    Play(2.0f);
    const std::size_t burnedBefore = board->removed.size();
    BoardBombs relaunched(*board, pieces);
    relaunched.bombPrefab = &bombPrefab;
    relaunched.RestoreBombs(app.scene(), reread->bombStateList);
    EXPECT_FALSE(relaunched.IsFullBomb());
    Merge();
    Play(2.0f);
    EXPECT_EQ(board->removed.size(), burnedBefore);
}

TEST_F(BombTest, ABombTakenAgainFromThePoolStartsAfresh) {
    Bomb& bomb = Spawn(Row(5, 9));
    Merge();
    Play(1.5f);
    ASSERT_TRUE(bomb.IsNearlyExplode());
    // The board is cleared (a new game) while the label pulses.
    bombs->Clear();
    EXPECT_TRUE(bombs->bombList.empty());

    BombStateData state;
    // A saved time takes precedence over the row: the label starts at 8 although the row says 20
    // s.
    state.remaningTime = 8.4f;
    Bomb& again = *bombs->SpawnBomb(app.scene(), 0, Row(20, 3), state);
    EXPECT_FALSE(again.IsStart());
    EXPECT_FALSE(again.IsNearlyExplode());
    EXPECT_EQ(Label(again), "8");
    EXPECT_FLOAT_EQ(again.countDownTxt->transform().localScale().x, 1.0f);
    EXPECT_EQ(Progress(again), "0/3");
    Play(1.0f);
    EXPECT_FLOAT_EQ(again.RemainingTime(), 8.4f);
}

TEST_F(BombTest, WithThePoolEveryObjectABombTookGoesBackAndTheBombIsReusedAtFullSize) {
    auto& pools = app.scene().CreateGameObject("Pools").AddComponent<::Pools>();
    pools.Register();
    app.RunFrame(kFrame);
    Lay(0, 2);
    // Counted after the pieces are laid and before any bomb exists, so that both lives of the bomb
    // can be measured against the same number.
    const std::size_t before = pools.ActiveCount();

    Bomb& first = Spawn(Row(30, 2));
    // Copied before the defuse, because the bomb shrinks on its way off the board and the reused
    // one must be back at exactly this size.
    const eng::Vec3 size = first.transform().localScale();
    Merge();
    Merge();
    Play(kDefuseToGone);
    EXPECT_TRUE(bombs->bombList.empty());
    EXPECT_EQ(pools.ActiveCount(), before) << "bomb, defuser, fire and smoke all went back";

    // The first life ended in a defuse and this one ends in a blast, so both ways of returning
    // objects to the pool are covered. The quota of 2 matches the two pieces laid.
    Bomb& again = Spawn(Row(1, 5, 2));
    EXPECT_EQ(&again, &first) << "the returned bomb is taken again";
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(again.transform().localScale().x, size.x);
    EXPECT_EQ(again.Defuser()->transform().localScale().x, again.Defuser()->DefaultScale().x);
    EXPECT_EQ(Progress(again), "0/5");
    Merge();
    Play(1.05f);
    ASSERT_TRUE(again.IsExploded());
    Play(1.2f);
    EXPECT_TRUE(bombs->bombList.empty());
    // The two burned pieces went back through the recording board, which does not pool.
    EXPECT_EQ(board->removed.size(), 2u);
    EXPECT_EQ(pools.ActiveCount(), before) << "bomb, defuser, fire and blast all went back";
}

}  // namespace
}  // namespace kyv
