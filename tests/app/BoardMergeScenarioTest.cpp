#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/registry/Pool.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless, played through its real input: the player taps the first
// theme's box and drags equal pieces onto each other until a sticker is finished and flies
// home; the game quits, and the next launch on the same data folder restores that board.
class BoardMergeScenarioTest : public test::AssembledGameTest {
  protected:
    BoardMergeScenarioTest() : AssembledGameTest({2025, 4, 2, 18, 30, 0}) {}

    // A drag from piece `a` onto piece `b`; the pieces settle after it.
    void Drag(kyv::Item& a, kyv::Item& b) {
        DragPieceOnto(a, b);
        Frames(60);
    }
};

TEST_F(BoardMergeScenarioTest, DraggedPiecesMergeIntoAFinishedStickerThatIsKeptAfterARestart) {
    LaunchToBoard(99, 90);  // the last pieces come to rest
    ASSERT_EQ(Level()->ThemeBoxes().size(), 1u);
    kyv::IBoardThemeBox& box = *Level()->ThemeBoxes().front();
    ASSERT_EQ(Level()->Items().size(), 10u);

    int merges = 0;
    for (int step = 0; step < 400 && box.ToStateData().doneStickerCount == 0; ++step) {
        auto [a, b] = EqualPair();
        if (a != nullptr) {
            const std::size_t before = Level()->Items().size();
            Drag(*a, *b);
            merges += Level()->Items().size() < before ? 1 : 0;
        } else {
            TapBoard(box.BoxPosition(), 30);  // one more piece from the queue
            Frames(30);
        }
    }
    Frames(180);  // the finished sticker's flight ends in its box
    EXPECT_GE(merges, 7) << "a finished sticker takes seven merges";
    EXPECT_GE(box.ToStateData().doneStickerCount, 1);
    for (kyv::Item* item : Level()->Items()) {
        EXPECT_LT(item->ItemLevel(), 3) << "a finished sticker stayed in the jar";
    }

    const kyv::CollectionStateData savedBox = box.ToStateData();
    const std::vector<std::string> savedPieces = Pieces();
    Relaunch();
    ASSERT_EQ(Level()->ThemeBoxes().size(), 1u);
    const kyv::CollectionStateData restored = Level()->ThemeBoxes().front()->ToStateData();
    EXPECT_EQ(restored.id, savedBox.id);
    EXPECT_EQ(restored.spawnData, savedBox.spawnData);
    EXPECT_EQ(restored.doneStickerCount, savedBox.doneStickerCount);
    EXPECT_EQ(restored.spawnIndex, savedBox.spawnIndex);
    EXPECT_EQ(Pieces(), savedPieces);
    EXPECT_FALSE(logs.Contains("SpawnTheme Exception"));
}

}  // namespace
}  // namespace app
