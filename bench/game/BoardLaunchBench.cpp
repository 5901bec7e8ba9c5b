#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/scene/Scene.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/process/ProcessState.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBoxes = 4;
constexpr int kPieces = 150;

kyv::LevelController* Level() {
    return kyv::Pool::Get<kyv::LevelController>();
}

// Runs frames until the board is built; the frames it took, or -1. `boxesBack` gets the
// wall time until every saved box was back (the board answers taps from then on).
int RunUntilBuilt(eng::Application& application, double* boxesBack = nullptr,
                  Clock::time_point start = Clock::now()) {
    bool boxes = false;
    for (int frame = 0; frame < 20000; ++frame) {
        kyv::LevelController* level = Level();
        if (!boxes && level != nullptr && level->themeBoxList.size() >= kBoxes) {
            boxes = true;
            if (boxesBack != nullptr) {
                *boxesBack =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        if (level != nullptr && level->IsCreatedLevel()) {
            return frame;
        }
        application.RunFrame(kFrame);
    }
    return -1;
}

// A data folder whose saved board holds four boxes and 150 pieces: a first run builds the
// fresh board, fills it up, and saves it as it quits.
fs::path PrepareSavedBoard() {
    fs::path dataDir = fs::temp_directory_path() /
                       ("mj_bench_board_" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    eng::ApplicationInfo::SetDataDirectory(dataDir);
    eng::ApplicationOptions options;
    options.headless = true;
    options.dataDirectory = dataDir;
    {
        eng::Application application(options);
        app::AssembleGameScene(application.scene());
        RunUntilBuilt(application);
        // The fresh board has the first theme's box and ten pieces: three more boxes and
        // pieces of the four themes up to 150, spawned as the game spawns them.
        kyv::LevelController& level = *Level();
        level.StartCoroutine([](kyv::LevelController* board) -> eng::Task<void> {
            const auto themes = board->collectionConfig->runtimeThemeList;
            for (int b = 1; b < kBoxes; ++b) {
                co_await board->SpawnTheme(themes[static_cast<std::size_t>(b)], nullptr);
            }
            for (int p = static_cast<int>(board->itemList.size()); p < kPieces; ++p) {
                const std::string& id = themes[static_cast<std::size_t>(p % kBoxes)]->id;
                co_await board->SpawnItem(id, id + "_" + std::to_string(1 + p % 7), p % 3, false);
            }
        }(&level));
        for (int frame = 0; frame < 3000 && level.itemList.size() < kPieces; ++frame) {
            application.RunFrame(kFrame);
        }
        application.RunFrames(60, kFrame);
    }
    kyv::ResetProcessState();
    return dataDir;
}

// From an empty process to the built board: the assembled game over the saved board, run
// frame after frame (1/60 s each, as fast as the machine goes) until every saved object is
// back. The restore spaces the objects 0.1 s of game time apart, so most of the time is
// those frames.
void BM_LaunchToInteractiveBoard(benchmark::State& state) {
    const fs::path dataDir = PrepareSavedBoard();
    eng::ApplicationOptions options;
    options.headless = true;
    options.dataDirectory = dataDir;
    int frames = 0;
    double boxesBack = 0.0;
    std::size_t restored = 0;
    for (auto _ : state) {
        eng::ApplicationInfo::SetDataDirectory(dataDir);
        {
            const Clock::time_point start = Clock::now();
            eng::Application application(options);
            app::AssembleGameScene(application.scene());
            frames = RunUntilBuilt(application, &boxesBack, start);
            restored = Level() != nullptr ? Level()->itemList.size() : 0;
            state.PauseTiming();
        }
        kyv::ResetProcessState();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * kFrame;
    state.counters["pieces"] = static_cast<double>(restored);
    state.counters["boxes_back_ms"] = boxesBack;
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_LaunchToInteractiveBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames of the built board of 150 pieces and 4 boxes, headless without pixels: the time of
// each frame, with its 99th percentile.
void BM_BoardFrameHeadless(benchmark::State& state) {
    const fs::path dataDir = PrepareSavedBoard();
    eng::ApplicationOptions options;
    options.headless = true;
    options.dataDirectory = dataDir;
    eng::ApplicationInfo::SetDataDirectory(dataDir);
    {
        eng::Application application(options);
        app::AssembleGameScene(application.scene());
        RunUntilBuilt(application);
        application.RunFrames(120, kFrame);
        std::vector<double> times;
        for (auto _ : state) {
            const auto start = Clock::now();
            application.RunFrame(kFrame);
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (std::getenv("MJ_BENCH_SLOW_FRAMES") != nullptr) {
            for (std::size_t i = 0; i < times.size(); ++i) {
                if (times[i] > 1.0) {
                    std::fprintf(stderr, "slow frame %zu: %.2f ms\n", i, times[i]);
                }
            }
        }
        std::sort(times.begin(), times.end());
        if (!times.empty()) {
            state.counters["p50_ms"] = times[times.size() / 2];
            state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        }
        state.counters["pieces"] =
            Level() != nullptr ? static_cast<double>(Level()->itemList.size()) : 0.0;
    }
    kyv::ResetProcessState();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_BoardFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
