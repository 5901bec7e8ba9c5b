/*
 * Launches the game without a window, so that a bench can start from a board of a chosen size. The
 * constructor assembles the scene, and a polling helper steps it in fixed frames until the pooled
 * level controller reports its level created. Preparation chains both, then spawns more boxes and
 * pieces. The data folder and pool are process-wide, so one game must end before the next
 * launches.
 */
#include "bench/game/SavedBoard.h"

#include <unistd.h>

#include <string>

#include "app/SceneAssembly.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/level/LevelController.h"
#include "game/core/process/ProcessState.h"
#include "game/core/registry/Pool.h"

namespace mj_bench {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// `application` is declared before `platform`, so its scene exists when the platform installs into
// it, and the platform is destroyed first.
HeadlessGame::HeadlessGame(const eng::ApplicationOptions& options, bool playerInput)
    : application(options) {
    platform.Install(application.scene(), true, false);
    if (playerInput) {
        application.scene().GetOrAddSystem<eng::InputSystem>();
        application.scene().GetOrAddSystem<eng::EventSystem>();
    }
    app::AssembleGameScene(application.scene());
}

eng::ApplicationOptions HeadlessOptions(const fs::path& dataDir) {
    eng::ApplicationInfo::SetDataDirectory(dataDir);
    eng::ApplicationOptions options;
    options.headless = true;
    options.dataDirectory = dataDir;
    return options;
}

bool BoardBuilt() {
    const kyv::LevelController* level = kyv::Pool::Get<kyv::LevelController>();
    return level != nullptr && level->IsCreatedLevel();
}

int RunUntilBoardBuilt(eng::Application& application, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (BoardBuilt()) {
            return frame;
        }
        application.RunFrame(kFrame);
    }
    // The loop tests before each frame, so a board finished by the last one is caught here:
    // `maxFrames` 3 can return 3.
    return BoardBuilt() ? maxFrames : -1;
}

fs::path PrepareSavedBoard(int boxes, int pieces, const char* name) {
    fs::path dataDir = fs::temp_directory_path() / ("mj_bench_" + std::string(name) + "_" +
                                                    std::to_string(static_cast<long>(::getpid())) +
                                                    "_" + std::to_string(pieces));
    // `boxes` is not in the folder's name: a second call with the same name and piece count
    // empties the first one's folder.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    {
        HeadlessGame game(HeadlessOptions(dataDir));
        eng::Application& application = game.application;
        RunUntilBoardBuilt(application);
        kyv::LevelController& board = *kyv::Pool::Get<kyv::LevelController>();
        // The fresh board has the first theme's box and ten pieces: more boxes, and pieces
        // of those themes up to `pieces`, spawned as the game spawns them.
        board.StartCoroutine(
            [](kyv::LevelController* at, int boxCount, int pieceCount) -> eng::Task<void> {
                // The coroutine frame keeps parameters across frames; captures would die with the
                // temporary lambda.
                const auto themes = at->collectionConfig->runtimeThemeList;
                for (int b = 1; b < boxCount; ++b) {
                    co_await at->SpawnTheme(themes[static_cast<std::size_t>(b)], nullptr);
                }
                for (int p = static_cast<int>(at->Items().size()); p < pieceCount; ++p) {
                    // With 3 boxes, p = 10 takes theme 1 and the suffix `_4` (1 + 10 % 7). `boxes`
                    // must lie between 1 and the number of themes.
                    const std::string& id = themes[static_cast<std::size_t>(p % boxCount)]->id;
                    co_await at->SpawnItem(id, id + "_" + std::to_string(1 + p % 7), p % 3, false);
                }
            }(&board, boxes, pieces));
        // Spawning spans frames; the wait is capped, so 150 pieces get at most 3000 frames, 50 s
        // of game time.
        for (int frame = 0;
             frame < 20 * pieces && board.Items().size() < static_cast<std::size_t>(pieces);
             ++frame) {
            application.RunFrame(kFrame);
        }
        application.RunFrames(60, kFrame);
    }
    kyv::ResetProcessState();
    return dataDir;
}

}  // namespace mj_bench
