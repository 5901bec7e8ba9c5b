#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/board/level/LevelController.h"
#include "game/core/registry/Pool.h"
#include "tests/app/FirstSteps.h"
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
        platform_.reset();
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
        if (drawn_) {
            // The platform of a headless run that draws, at the window size asked for.
            platform_ = std::make_unique<PlatformSetup>();
            ASSERT_TRUE(platform_->Install(app_->scene(), true, true));
            if (screenSize_) {
                eng::Screen::SetSize(screenSize_->first, screenSize_->second);
            }
        }
        if (!boardSeed_) {
            AssembleGameScene(app_->scene());
            app_->RunFrames(kFramesPastLoading, kFrame);
            SkipFirstStepsUnlessPlayed();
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
        SkipFirstStepsUnlessPlayed();
    }
    // Tests about something else play as a player who has finished the first-level
    // tutorial (FinishFirstSteps); a test about the tutorial itself plays it.
    void PlayFirstSteps() { playsFirstSteps_ = true; }
    void SkipFirstStepsUnlessPlayed() {
        if (!playsFirstSteps_) {
            FinishFirstSteps();
        }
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
        platform_.reset();
        ResetAll();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::Freeze(now);
        Launch();
    }

    // Every later launch draws its frames (off screen), at `width` × `height` pixels when
    // given, else at the headless window's size.
    void DrawFrames(std::optional<std::pair<int, int>> size = std::nullopt) {
        drawn_ = true;
        screenSize_ = size;
    }
    // Writes the last drawn frame into the data folder (and into MJ_KEEP_SCREENSHOTS, when
    // that names a folder); false when nothing was drawn.
    bool Picture(const std::string& name) {
        const std::filesystem::path file = dataFolder.Path() / name;
        if (!platform_ || !platform_->WriteScreenshot(file)) {
            return false;
        }
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return true;
    }

    // Playing the board with the player's input (after LaunchToBoard).
    void Frames(int count) { app_->RunFrames(count, kFrame); }
    eng::InputSystem& Input() { return *app_->scene().GetSystem<eng::InputSystem>(); }
    eng::Vec2 Screen(eng::Vec3 world) const {
        const eng::Vec3 screen = eng::Camera::Main(app_->scene())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // A tap (press, two frames, release) on the centre of a screen-space object.
    void Tap(const eng::Transform& at) {
        const eng::Vec3 p = at.position();
        Input().InjectPointerDown({p.x, p.y});
        Frames(2);
        Input().InjectPointerUp({p.x, p.y});
        Frames(2);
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
    // Whether a board point lies inside the jar: between the side walls' inner faces, above
    // the floor and below the lid's top face (the full line).
    static bool IsInsideJar(eng::Vec3 point) {
        auto* field = kyv::Pool::Get<kyv::GamePlayGroup>();
        if (field == nullptr || field->leftBox == nullptr || field->rightBox == nullptr ||
            field->bottomBox == nullptr || field->upperBox == nullptr) {
            return false;
        }
        return point.x > field->leftBox->bounds().max().x &&
               point.x < field->rightBox->bounds().min().x &&
               point.y > field->bottomBox->bounds().max().y &&
               point.y < field->upperBox->bounds().max().y;
    }
    // The first two equal pieces lying in the jar, or none.
    static std::pair<kyv::Item*, kyv::Item*> EqualPair() {
        const auto& items = Level()->Items();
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
    bool drawn_ = false;
    bool playsFirstSteps_ = false;
    std::optional<std::pair<int, int>> screenSize_;
    std::unique_ptr<PlatformSetup> platform_;
};

}  // namespace app::test
