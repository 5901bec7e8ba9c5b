#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/board/module/GameModule.h"
#include "game/board/module/ReviveConfig.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/popups/PopupRefillLife.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/level/LevelPopupSettings.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

class GameModuleSceneTest : public test::AssembledGameTest {
  protected:
    GameModuleSceneTest() : AssembledGameTest({2025, 4, 2, 18, 30, 0}) {}

    static kyv::GameModule& Game() { return *kyv::ModuleProvider::Get<kyv::GameModule>(); }
    static kyv::LifeModule& Lives() { return *kyv::ModuleProvider::Get<kyv::LifeModule>(); }
    static kyv::UIModule& UI() { return *kyv::ModuleProvider::Get<kyv::UIModule>(); }
    static std::string Record(std::int64_t pauseTicks) {
        return R"({"isInit":true,"levelPlayCount":{"Item1":1,"Item2":0},)"
               R"("isInGameLastSession":true,"lastPauseAppTicks":)" +
               std::to_string(pauseTicks) + R"(,"Key":"_KYV.GameModule"})";
    }
};

// The first run starts a game once the loading popup has closed: the in-game screen shows,
// the first level is reported, and the record says a game is showing. The app pauses and
// later ends on the board, so the next launch finds the record with the quit time and takes
// one life for it, starting the refill clock at that time.
TEST_F(GameModuleSceneTest, AnAppEndedOnTheBoardCostsALifeAtTheNextLaunch) {
    Launch();
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::GameModule>(), nullptr);
    EXPECT_TRUE(UI().GetScreen<kyv::ScreenInGame>()->gameObject().activeInHierarchy());
    EXPECT_TRUE(logs.CountStartingWith("AnalyticMockEvent play_level_first_time: ") > 0);
    EXPECT_TRUE(logs.CountStartingWith("AnalyticMockEvent play_level_1: ") > 0);
    EXPECT_EQ(kyv::Pool::Get<kyv::LevelPopupSettings>()->reviveCost, 900)
        << "the level popups read the configured revive price";
    EXPECT_EQ(kyv::ConfigProvider::Get<kyv::ReviveConfig>()->cost, 900)
        << "the nested configurations register with the module's";
    EXPECT_EQ(Game().GetSaveData()->GetValue(), Record(0));

    const std::int64_t pausedAt = kyv::TimeUtils::NowTicks();
    app_->SetPaused(true);
    app_->SetPaused(false);
    EXPECT_EQ(Game().Save()->lastPauseAppTicks, pausedAt);
    eng::Clock::AdvanceSeconds(600);
    const std::int64_t quitAt = kyv::TimeUtils::NowTicks();
    EXPECT_EQ(Lives().GetCurrentLife(), 5);

    logs.Clear();
    Relaunch();
    EXPECT_EQ(Game().GetSaveData()->GetValue(), Record(quitAt));
    EXPECT_EQ(Lives().GetCurrentLife(), 4);
    EXPECT_EQ(Lives().saveData()->lastAddLifeTicks, quitAt);
    EXPECT_FALSE(logs.CountStartingWith("AnalyticMockEvent play_level_first_time: ") > 0)
        << "level 1 was played before";
    EXPECT_TRUE(logs.CountStartingWith("AnalyticMockEvent play_level_1: ") > 0);
}

// Going home ends the game, so the next launch takes no life.
TEST_F(GameModuleSceneTest, AnAppEndedAtHomeKeepsItsLives) {
    Launch();
    kyv::EventDispatcher::RaiseEvent(nullptr, "UI.SHOW_SCREEN_HOME");
    app_->RunFrames(10, kFrame);
    EXPECT_FALSE(Game().Save()->isInGameLastSession);
    Relaunch();
    EXPECT_EQ(Lives().GetCurrentLife(), 5);
}

// Asking for a game without a life opens the lives refill popup instead.
TEST_F(GameModuleSceneTest, TryingToPlayWithoutALifeOpensTheRefillPopup) {
    Launch();
    Lives().AddLife(-5, false);
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::GamePlay::TRY_PLAY_NEW_GAME);
    app_->RunFrames(30, kFrame);
    EXPECT_TRUE(UI().GetScreen<kyv::PopupRefillLife>()->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace app
