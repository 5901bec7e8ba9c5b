#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/board/bombs/BombModule.h"
#include "game/core/modules/ModuleProvider.h"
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

}  // namespace
}  // namespace app
