/*
 * Checks how a level number that may run past the end of the game is folded back into the
 * configured range, and how the folded number then picks an entry from the level list.
 */
#include "game/board/module/LevelConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/board/level/LevelData.h"

namespace kyv {
namespace {

struct LoopCase {
    int maxLevel;
    int levelStartLoop;
    int level;
    int expected;
};

TEST(LevelConfigTest, LevelsPastTheEndLoopBackIntoTheList) {
    // The loop runs from levelStartLoop to maxLevel inclusive. With 30 and 11 it is 20 levels
    // long, so 50 is its last step and gives 30, and 51 starts again at 11.
    const LoopCase cases[] = {
        {30, 1, 1, 1},
        {30, 1, 30, 30},
        {30, 1, 31, 1},
        {30, 1, 60, 30},
        {30, 1, 61, 1},
        {30, 11, 31, 11},
        {30, 11, 50, 30},
        {30, 11, 51, 11},
        {30, 30, 45, 30},
        // A loop of no length stays on the last level instead of dividing by zero.
        {30, 31, 40, 30},
        {30, 0, 40, 30},
    };
    for (const LoopCase& c : cases) {
        LevelConfig config;
        config.maxLevel = c.maxLevel;
        config.levelStartLoop = c.levelStartLoop;
        EXPECT_EQ(config.GetLevel(c.level), c.expected)
            << "max " << c.maxLevel << " start " << c.levelStartLoop << " level " << c.level;
    }
}

TEST(LevelConfigTest, LevelDataIsTheEntryOfTheLoopedLevelAndAMissingEntryThrows) {
    LevelConfig config;
    config.maxLevel = 3;
    for (auto difficulty : {LevelDifficulties::Normal, LevelDifficulties::Hard}) {
        auto data = std::make_shared<LevelData>();
        data->difficulty = difficulty;
        config.listLevels.push_back(data);
    }
    EXPECT_EQ(config.GetLevelData(2)->difficulty, LevelDifficulties::Hard);
    EXPECT_EQ(config.GetLevelData(4)->difficulty, LevelDifficulties::Normal);
    // Level 3 is within maxLevel, but the list holds only two entries. Level 0 comes before the
    // first entry, as levels count from 1.
    EXPECT_THROW(config.GetLevelData(3), std::out_of_range);
    EXPECT_THROW(config.GetLevelData(0), std::out_of_range);
}

}  // namespace
}  // namespace kyv
