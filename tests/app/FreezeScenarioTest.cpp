#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/currency/CurrencyModule.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless, played through its real input: the player opens a second
// theme box, taps it until it freezes, finds it shut while the countdown runs, quits and
// comes back mid-freeze, and sees the box open again once its time has passed.
class FreezeScenarioTest : public test::AssembledGameTest {
  protected:
    static int Energy() { return Balance(kyv::CurrencyTypes::Energy); }
    // The board's box of `themeId`, as the component that taps reach.
    static kyv::ThemeBox* Box(const std::string& themeId) {
        kyv::IBoardThemeBox* box = Level()->FindThemeBox(themeId);
        return box != nullptr ? box->BoxObject().GetComponent<kyv::ThemeBox>() : nullptr;
    }
};

TEST_F(FreezeScenarioTest, ASecondBoxFreezesAfterItsPiecesAndOpensAgainAfterARestart) {
    LaunchToBoard(7, 90);
    ASSERT_EQ(Level()->ThemeBoxes().size(), 1u);
    const std::string firstTheme = Level()->ThemeBoxes().front()->BoxThemeId();
    // Finishing the first theme opens the next one beside it.
    Level()->CheatCompleteThemeBox();
    Frames(600);
    ASSERT_EQ(Level()->ThemeBoxes().size(), 2u);
    std::string theme;
    for (kyv::IBoardThemeBox* b : Level()->ThemeBoxes()) {
        if (b->BoxThemeId() != firstTheme) {
            theme = b->BoxThemeId();
        }
    }
    kyv::ThemeBox* box = Box(theme);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->CurrentState(), kyv::BoxState::Open);
    const int piecesToFreeze = box->StickerSpawnMakeFreeze();
    ASSERT_GT(piecesToFreeze, 0);
    const std::size_t itemsBefore = Level()->Items().size();
    const int energyBefore = Energy();

    // Each tap drops one piece and spends one energy; the tap that reaches the freeze
    // table's count shuts the box.
    int taps = 0;
    while (taps < 2 * piecesToFreeze && !box->IsFreeze()) {
        TapBoard(box->BoxPosition(), 30);
        ++taps;
    }
    ASSERT_TRUE(box->IsFreeze());
    EXPECT_EQ(taps, piecesToFreeze);
    EXPECT_EQ(Level()->Items().size(), itemsBefore + static_cast<std::size_t>(taps));
    EXPECT_EQ(Energy(), energyBefore - taps);
    EXPECT_EQ(box->CurrentState(), kyv::BoxState::Freeze);
    const int seconds = box->FreezeDurationConfig().freezeDuration;
    ASSERT_GT(seconds, 30);
    ASSERT_NE(box->freezeCountdownTxt, nullptr);
    EXPECT_EQ(box->freezeCountdownTxt->text(),
              kyv::TimeUtils::FormatTimeSpanWithMinutesSeconds(
                  kyv::TimeSpan::FromSeconds(static_cast<double>(seconds))));

    // A frozen box drops nothing and costs nothing.
    TapBoard(box->BoxPosition(), 30);
    EXPECT_EQ(Level()->Items().size(), itemsBefore + static_cast<std::size_t>(taps));
    EXPECT_EQ(Energy(), energyBefore - taps);

    // Half way through, the player quits; the saved box comes back frozen with what is left.
    eng::Clock::AdvanceSeconds(seconds / 2);
    Frames(2);
    const std::int64_t endTicks = box->FreezeEndTicks();
    const std::string halfWay = box->freezeCountdownTxt->text();
    Relaunch();
    box = Box(theme);
    ASSERT_NE(box, nullptr);
    const kyv::CollectionStateData saved = Level()->FindThemeBox(theme)->ToStateData();
    EXPECT_EQ(saved.boxState, kyv::BoxState::Freeze);
    EXPECT_EQ(saved.freezeEndTimeTicks, endTicks);
    EXPECT_EQ(saved.freezeCount, 1);
    EXPECT_TRUE(box->IsFreeze());
    EXPECT_EQ(box->freezeCountdownTxt->text(), halfWay);
    const std::size_t itemsAfterRestart = Level()->Items().size();
    EXPECT_EQ(itemsAfterRestart, itemsBefore + static_cast<std::size_t>(taps));

    // Once the rest of the time has passed the box opens and drops pieces again.
    eng::Clock::AdvanceSeconds(seconds - seconds / 2 + 1);
    Frames(2);
    EXPECT_FALSE(box->IsFreeze());
    EXPECT_EQ(box->CurrentState(), kyv::BoxState::Open);
    const int energyOpen = Energy();
    TapBoard(box->BoxPosition(), 30);
    EXPECT_EQ(Level()->Items().size(), itemsAfterRestart + 1);
    EXPECT_EQ(Energy(), energyOpen - 1);
    EXPECT_FALSE(logs.Contains("SpawnTheme Exception"));
}

}  // namespace
}  // namespace app
