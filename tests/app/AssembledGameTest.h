#pragma once

#include <cstdint>
#include <memory>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app::test {

// The assembled game, headless, over one data folder that outlives each run: a run ends as
// the app quits (which saves) and the next starts as a new process would. The local clock
// stands still at `start` until a test moves it.
class AssembledGameTest : public kyv::test::ProcessStateTest {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Past the boot loading popup's time-out: the import has run and the first game started.
    static constexpr int kFramesPastLoading = 240;

  protected:
    explicit AssembledGameTest(eng::CivilDateTime start = {2025, 3, 1, 9, 0, 0}) : start_(start) {}

    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::FreezeLocal(start_);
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
    // Quits the running game and starts it again on the same folder at the same moment.
    void Relaunch() {
        const std::int64_t now = eng::Clock::UtcNowTicks();
        app_.reset();
        ResetAll();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::Freeze(now);
        Launch();
    }

    eng::test::TempFolder dataFolder;
    eng::LogCapture logs;
    std::unique_ptr<eng::Application> app_;

  private:
    eng::CivilDateTime start_;
};

}  // namespace app::test
