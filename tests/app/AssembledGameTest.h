#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "game/board/items/Item.h"
#include "game/board/level/LevelController.h"
#include "game/core/registry/Pool.h"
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
        if (boardSeed_) {
            eng::Random::Seed(*boardSeed_);
        }
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        if (!boardSeed_) {
            AssembleGameScene(app_->scene());
            app_->RunFrames(kFramesPastLoading, kFrame);
            return;
        }
        // The pointer road of a player: input, then the event system's hit tests.
        app_->scene().GetOrAddSystem<eng::InputSystem>();
        app_->scene().GetOrAddSystem<eng::EventSystem>();
        AssembleGameScene(app_->scene());
        for (int i = 0; i < 900 && !(Level() && Level()->IsCreatedLevel()); ++i) {
            app_->RunFrame(kFrame);
        }
        ASSERT_NE(Level(), nullptr);
    }
    // The game as a player starts it, with `seed` for its random draws and the real input,
    // run until the board is built; every later Relaunch starts it the same way.
    void LaunchToBoard(unsigned seed) {
        boardSeed_ = seed;
        Launch();
    }
    static kyv::LevelController* Level() { return kyv::Pool::Get<kyv::LevelController>(); }
    // Quits the running game and starts it again on the same folder at the same moment.
    void Relaunch() {
        const std::int64_t now = eng::Clock::UtcNowTicks();
        app_.reset();
        ResetAll();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::Freeze(now);
        Launch();
    }

    // Playing the board with the player's input (after LaunchToBoard).
    void Frames(int count) { app_->RunFrames(count, kFrame); }
    eng::InputSystem& Input() { return *app_->scene().GetSystem<eng::InputSystem>(); }
    eng::Vec2 Screen(eng::Vec3 world) const {
        const eng::Vec3 screen = eng::Camera::Main(app_->scene())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Presses on piece `a`, drags it in twelve steps onto piece `b` (following `b` while it
    // moves) and lets go.
    void DragPieceOnto(kyv::Item& a, kyv::Item& b) {
        const eng::WeakRef<eng::Component> target(&b);
        const eng::Vec2 from = Screen(a.transform().position());
        eng::Vec2 to = Screen(b.transform().position());
        Input().InjectPointerDown(from);
        Frames(1);
        for (int step = 1; step <= 12; ++step) {
            if (target.Get() != nullptr) {
                to = Screen(b.transform().position());
            }
            const float t = static_cast<float>(step) / 12.0f;
            Input().InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Input().InjectPointerUp(to);
    }
    // The first two equal pieces lying in the jar, or none.
    static std::pair<kyv::Item*, kyv::Item*> EqualPair() {
        const auto& items = Level()->itemList;
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (items[i]->IsInGameplayField() && items[j]->IsInGameplayField() &&
                    items[i]->IsSameTypeItem(items[j])) {
                    return {items[i], items[j]};
                }
            }
        }
        return {nullptr, nullptr};
    }

    eng::test::TempFolder dataFolder;
    eng::LogCapture logs;
    std::unique_ptr<eng::Application> app_;

  private:
    eng::CivilDateTime start_;
    std::optional<unsigned> boardSeed_;
};

}  // namespace app::test
