/*
 * Checks that a record survives the trip through GetValue to JSON text and back through SetValue,
 * and that Init, run after loading, sets defaults only on a record not yet marked as initialised.
 */
#include "game/board/module/GameSaveData.h"

#include <gtest/gtest.h>

namespace kyv {
namespace {

TEST(GameSaveDataTest, AFreshRecordIsWrittenWithItsPairAsItem1AndItem2) {
    GameSaveData record;
    record.Init();
    EXPECT_EQ(record.GetValue(),
              R"({"isInit":true,"levelPlayCount":{"Item1":1,"Item2":0},)"
              R"("isInGameLastSession":false,"lastPauseAppTicks":0,"Key":"_KYV.GameModule"})");
}

TEST(GameSaveDataTest, ASavedRecordReadsBackAndKeepsItsValuesThroughInit) {
    GameSaveData saved;
    saved.Init();
    saved.SetLevelPlayCount(7, 3);
    saved.SetInGameLastSession(true);
    saved.SetLastPauseAppTicks(638400000000000000);

    GameSaveData read;
    read.SetValue(saved.GetValue());
    read.Init();
    EXPECT_EQ(read.GetValue(), saved.GetValue());
    EXPECT_EQ(read.levelPlayCount, (IntPair{7, 3}));
    EXPECT_TRUE(read.isInGameLastSession);
    EXPECT_EQ(read.lastPauseAppTicks, 638400000000000000);
}

TEST(GameSaveDataTest, ARecordNeverInitialisedGetsItsDefaultsButKeepsItsPauseTime) {
    GameSaveData read;
    // The text has no isInit, so Init treats the record as new: the pair 9 and 4 becomes 1 and 0
    // and the session flag is cleared, while the pause time 55 stays. The unknown key does no
    // harm.
    read.SetValue(R"({"levelPlayCount":{"Item1":9,"Item2":4},"isInGameLastSession":true,)"
                  R"("lastPauseAppTicks":55,"unknown":1})");
    read.Init();
    EXPECT_TRUE(read.isInit);
    EXPECT_EQ(read.levelPlayCount, (IntPair{1, 0}));
    EXPECT_FALSE(read.isInGameLastSession);
    EXPECT_EQ(read.lastPauseAppTicks, 55);
}

TEST(GameSaveDataTest, UnreadableJsonLeavesTheDefaults) {
    GameSaveData read;
    // The parse failure must not throw out of SetValue.
    read.SetValue("{not json");
    read.Init();
    EXPECT_EQ(read.levelPlayCount, (IntPair{1, 0}));
    EXPECT_EQ(read.lastPauseAppTicks, 0);
}

}  // namespace
}  // namespace kyv
