#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/board/bombs/BombModule.h"
#include "game/core/modules/ModuleProvider.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPastLoading = 240;

class BombSceneTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::FreezeLocal({2025, 3, 1, 9, 0, 0});
    }
    void TearDown() override {
        app_.reset();
        eng::Clock::Unfreeze();
        ProcessStateTest::TearDown();
    }
    void Launch() {
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        AssembleGameScene(app_->scene());
        app_->RunFrames(kFramesPastLoading, kFrame);
    }

    eng::test::TempFolder dataFolder;
    eng::LogCapture logs;
    std::unique_ptr<eng::Application> app_;
};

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
    app_.reset();
    ResetAll();
    eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
    Launch();
    module = kyv::ModuleProvider::Get<kyv::BombModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(static_cast<int>(module->ThisConfig()->bombConfigList.size()), rows);
    EXPECT_TRUE(module->saveData()->isInit);
}

}  // namespace
}  // namespace app
