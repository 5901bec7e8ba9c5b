#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioModule.h"
#include "game/board/field/GamePlayGroup.h"
#include "game/board/items/Item.h"
#include "game/board/level/LevelController.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/sticker/tab/StickerUI.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/app/FirstSteps.h"
#include "tests/support/FrozenTestClock.h"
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
    explicit AssembledGameTest(eng::CivilDateTime start = eng::test::kTestStartLocal)
        : start_(start) {}

    void SetUp() override {
        ProcessStateTest::SetUp();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::FreezeLocal(start_);
    }
    void TearDown() override {
        app_.reset();
        platform_.reset();
        eng::Clock::Unfreeze();
        kyv::AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }

    // Builds the game and runs it: past the loading popup, or (after LaunchToBoard) until
    // the board is built; then the fixture's AfterLaunch.
    void Launch() {
        Start();
        if (HasFatalFailure()) {
            return;
        }
        if (!boardSeed_) {
            app_->RunFrames(kFramesPastLoading, kFrame);
            SkipFirstStepsUnlessPlayed();
        } else {
            RunToBoard();
            ASSERT_NE(Level(), nullptr);
            SkipFirstStepsUnlessPlayed();
            if (restFrames_ > 0) {
                ASSERT_TRUE(Level()->IsCreatedLevel());
                Frames(restFrames_);
            }
        }
        AfterLaunch();
    }
    // Builds the game without running a frame of it: seeded and with the player's input
    // after LaunchToBoard or UsePlayerInput, drawn after DrawFrames, on the silent audio
    // backend after UseSilentAudio.
    void Start() {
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
        if (silentAudio_ && !drawn_) {
            app_->scene().AddSystem<eng::AudioSystem>(std::make_unique<eng::SilentAudioBackend>());
        }
        if (boardSeed_ || playerInput_) {
            // The pointer road of a player: input, then the event system's hit tests.
            app_->scene().GetOrAddSystem<eng::InputSystem>();
            app_->scene().GetOrAddSystem<eng::EventSystem>();
        }
        AssembleGameScene(app_->scene());
    }
    // Frames until the board is built; false when it is not within 15 s of game time.
    bool RunToBoard() {
        for (int i = 0; i < 900; ++i) {
            if (Level() != nullptr && Level()->IsCreatedLevel()) {
                return true;
            }
            app_->RunFrame(kFrame);
        }
        return Level() != nullptr && Level()->IsCreatedLevel();
    }
    // Tests about something else play as a player who has finished the first-level
    // tutorial (FinishFirstSteps); a test about the tutorial itself plays it.
    void PlayFirstSteps() { playsFirstSteps_ = true; }
    void SkipFirstStepsUnlessPlayed() {
        if (!playsFirstSteps_) {
            FinishFirstSteps();
        }
    }
    // What a fixture checks or waits for after each launch (the first and every Relaunch).
    virtual void AfterLaunch() {}
    // The game as a player starts it, with `seed` for its random draws and the real input,
    // run until the board is built and then `restFrames` more (the pieces come to rest, the
    // loading popup closes); every later Relaunch starts it the same way.
    void LaunchToBoard(unsigned seed, int restFrames = 0) {
        boardSeed_ = seed;
        restFrames_ = restFrames;
        Launch();
    }
    // Every later launch takes the player's input without a seed of its own.
    void UsePlayerInput() { playerInput_ = true; }
    // Every later launch that does not draw plays its sounds on the silent backend (one that
    // draws has the platform's).
    void UseSilentAudio() { silentAudio_ = true; }
    // The silent backend the running game plays on, or none.
    eng::SilentAudioBackend* SilentAudio() {
        auto* audio = app_->scene().GetSystem<eng::AudioSystem>();
        return audio != nullptr ? audio->backendAs<eng::SilentAudioBackend>() : nullptr;
    }
    static kyv::LevelController* Level() { return kyv::Pool::Get<kyv::LevelController>(); }
    // Quits the running game (which saves) and leaves the process as a new one finds it, on
    // the same folder at the same moment.
    void Quit() {
        const std::int64_t now = eng::Clock::UtcNowTicks();
        app_.reset();
        platform_.reset();
        ResetAll();
        kyv::AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::Clock::Freeze(now);
    }
    // Quits the running game and starts it again on the same folder at the same moment.
    void Relaunch() {
        Quit();
        Launch();
    }
    // Quits the running game, if any, and builds it again without running a frame of it.
    void StartAgain() {
        Quit();
        Start();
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

    // Playing the game with the player's input (after LaunchToBoard or UsePlayerInput).
    void Frames(int count) { app_->RunFrames(count, kFrame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame)); }
    eng::InputSystem& Input() { return *app_->scene().GetSystem<eng::InputSystem>(); }
    // A board point seen through the board camera.
    eng::Vec2 Screen(eng::Vec3 world) const {
        const eng::Vec3 screen = eng::Camera::Main(app_->scene())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // The centre of a screen-space object.
    static eng::Vec2 UiScreen(const eng::Component& component) {
        const eng::Vec3 p = component.transform().position();
        return {p.x, p.y};
    }
    // A tap (press, two frames, release) at a screen point, then `after` frames.
    void Tap(eng::Vec2 at, int after = 2) {
        Input().InjectPointerDown(at);
        Frames(2);
        Input().InjectPointerUp(at);
        Frames(after);
    }
    // A tap on the centre of a screen-space object.
    void Tap(const eng::Transform& at, int after = 2) {
        Tap(eng::Vec2{at.position().x, at.position().y}, after);
    }
    // A tap on a board point.
    void TapBoard(eng::Vec3 world, int after = 2) { Tap(Screen(world), after); }
    // A tap on a button, which must be shown.
    void TapButton(const eng::WeakRef<eng::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        ASSERT_TRUE(button.Get()->gameObject().activeInHierarchy());
        Tap(UiScreen(*button.Get()));
    }
    // Presses at `from`, moves to `to` in steps and stays there, still pressed. The first
    // move goes up (or down, towards `to`), as a finger lifting a sticker out of the bar
    // does (a sideways one would scroll the bar).
    void DragAndHold(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
        Input().InjectPointerDown(from);
        Frames(1);
        Input().InjectPointerMove(from + eng::Vec2{0.0f, to.y >= from.y ? 30.0f : -30.0f});
        Frames(1);
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            Input().InjectPointerMove(from + (to - from) * t);
            Frames(1);
        }
    }
    // A finger drag from `from` to `to` in eight steps, a release there, then `after`
    // frames.
    void Drag(eng::Vec2 from, eng::Vec2 to, int after) {
        DragAndHold(from, to, 8);
        Input().InjectPointerUp(to);
        Frames(after);
    }
    // The shown object called `name`, as its transform or as its component `T`.
    template <typename T = eng::Transform>
    T* Named(const std::string& name) {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (object->name() == name && object->activeInHierarchy()) {
                if constexpr (std::is_same_v<T, eng::Transform>) {
                    return &object->transform();
                } else if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    static int Balance(kyv::CurrencyTypes type) {
        return kyv::ModuleProvider::Get<kyv::CurrencyModule>()->GetCurrency(type);
    }
    static int Gems() { return Balance(kyv::CurrencyTypes::Gem); }
    static kyv::UIModule* UI() { return kyv::ModuleProvider::Get<kyv::UIModule>(); }
    // The pieces on the board as sorted "id@level" texts.
    static std::vector<std::string> Pieces() {
        std::vector<std::string> pieces;
        for (kyv::Item* item : Level()->Items()) {
            pieces.push_back(item->ItemId() + "@" + std::to_string(item->ItemLevel()));
        }
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    }
    // The sticker of the page's bar that goes onto slot `number`, or none.
    static kyv::StickerUI* BarSticker(const kyv::TabSticker& tab, int number) {
        for (const auto& entry : tab.BarStickers()) {
            if (kyv::StickerUI* bar = entry.Get();
                bar != nullptr && bar->StickerCount() == number) {
                return bar;
            }
        }
        return nullptr;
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
    int restFrames_ = 0;
    bool playerInput_ = false;
    bool silentAudio_ = false;
    bool drawn_ = false;
    bool playsFirstSteps_ = false;
    std::optional<std::pair<int, int>> screenSize_;
    std::unique_ptr<PlatformSetup> platform_;
};

}  // namespace app::test
