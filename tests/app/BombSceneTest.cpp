#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/bombs/BombModule.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

using BombSceneTest = test::AssembledGameTest;

// The assembled game makes the bomb module from its asset, with both bomb tables, and keeps
// its record across a restart.
TEST_F(BombSceneTest, TheBombModuleComesWithTheAssetsTablesAndItsRecord) {
    Launch();
    auto* module = kyv::ModuleProvider::Get<kyv::BombModule>();
    ASSERT_NE(module, nullptr);
    const kyv::BombModuleConfig& tables = *module->ThisConfig();
    ASSERT_FALSE(tables.themeBombMaxList.empty());
    ASSERT_FALSE(tables.bombConfigList.empty());
    for (const kyv::BombConfig& row : tables.bombConfigList) {
        EXPECT_GE(row.mergeDefuse, 1);
        EXPECT_GT(row.time, 0);
    }
    EXPECT_TRUE(module->saveData()->isInit);
    EXPECT_EQ(module->GetSaveData()->Key(), "_KYV.BombModule");

    const int rows = static_cast<int>(tables.bombConfigList.size());
    Relaunch();
    module = kyv::ModuleProvider::Get<kyv::BombModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(static_cast<int>(module->ThisConfig()->bombConfigList.size()), rows);
    EXPECT_TRUE(module->saveData()->isInit);
}

// A bomb a box drops on the assembled board is written by the save the quit makes, and the
// next run puts it back on the board with its row.
TEST_F(BombSceneTest, ABombOnTheBoardComesBackAfterARestart) {
    Launch();
    auto* level = kyv::Pool::Get<kyv::LevelController>();
    ASSERT_NE(level, nullptr);
    app_->RunFrames(180, kFrame);
    ASSERT_TRUE(level->IsCreatedLevel());
    ASSERT_FALSE(level->ThemeBoxes().empty());
    auto* box = level->ThemeBoxes()[0]->BoxObject().GetComponent<kyv::ThemeBox>();
    ASSERT_NE(box, nullptr);
    kyv::IThemeBoxHost& host = *level;
    host.SpawnBomb(*box, 1);
    ASSERT_EQ(level->bombs().bombList.size(), 1u);
    app_->RunFrames(30, kFrame);

    Relaunch();
    level = kyv::Pool::Get<kyv::LevelController>();
    ASSERT_NE(level, nullptr);
    app_->RunFrames(240, kFrame);
    ASSERT_TRUE(level->IsCreatedLevel());
    ASSERT_EQ(level->bombs().bombList.size(), 1u);
    const kyv::Bomb& bomb = *level->bombs().bombList[0];
    EXPECT_EQ(bomb.BombIndex(), 1);
    EXPECT_EQ(
        bomb.Config().mergeDefuse,
        kyv::ModuleProvider::Get<kyv::BombModule>()->ThisConfig()->GetBombConfig(1).mergeDefuse);
    EXPECT_TRUE(level->IsFullBomb());
}

}  // namespace
}  // namespace app
