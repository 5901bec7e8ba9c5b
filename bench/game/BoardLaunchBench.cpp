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
#include "bench/game/SavedBoard.h"
#include "engine/app/Application.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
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

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Wall times of one launch's stages, from the empty process.
struct LaunchStages {
    double assembled = 0.0;   // the scene is assembled, no frame run yet
    double firstFrame = 0.0;  // the first frame has run
    double boxesBack = 0.0;   // every saved box is back: the board answers taps
    int boxesFrames = 0;      // frames run until then
};

bool BoxesBack() {
    const kyv::LevelController* level = Level();
    return level != nullptr && level->ThemeBoxes().size() >= kBoxes;
}

// Runs frames until `done` holds; the frames it took, or -1. `stages` gets the wall times
// of the first frame and of every saved box being back.
template <typename Done>
int RunUntil(eng::Application& application, Done done, LaunchStages* stages = nullptr,
             Clock::time_point start = Clock::now()) {
    bool boxes = false;
    for (int frame = 0; frame < 20000; ++frame) {
        if (stages != nullptr && frame == 1) {
            stages->firstFrame = MillisecondsSince(start);
        }
        if (!boxes && BoxesBack()) {
            boxes = true;
            if (stages != nullptr) {
                stages->boxesBack = MillisecondsSince(start);
                stages->boxesFrames = frame;
            }
        }
        if (done()) {
            return frame;
        }
        application.RunFrame(kFrame);
    }
    return -1;
}

// One launch after another over the saved board: the assembled game from an empty
// process, run frame after frame (1/60 s each, as fast as the machine goes) until `done`.
template <typename Done>
void MeasureLaunches(benchmark::State& state, Done done) {
    const fs::path dataDir = mj_bench::PrepareSavedBoard(kBoxes, kPieces);
    int frames = 0;
    LaunchStages stages;
    std::size_t restored = 0;
    for (auto _ : state) {
        const eng::ApplicationOptions options = mj_bench::HeadlessOptions(dataDir);
        {
            const Clock::time_point start = Clock::now();
            mj_bench::HeadlessGame game(options);
            eng::Application& application = game.application;
            stages.assembled = MillisecondsSince(start);
            frames = RunUntil(application, done, &stages, start);
            restored = Level() != nullptr ? Level()->Items().size() : 0;
            state.PauseTiming();
        }
        kyv::ResetProcessState();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["game_seconds"] = frames * kFrame;
    state.counters["pieces"] = static_cast<double>(restored);
    state.counters["assembled_ms"] = stages.assembled;
    state.counters["first_frame_ms"] = stages.firstFrame;
    state.counters["boxes_back_ms"] = stages.boxesBack;
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

// Launch to the interactive board: every saved box is back and answers taps (the pieces
// keep arriving behind them, 0.1 s of game time apart).
void BM_LaunchToInteractiveBoard(benchmark::State& state) {
    MeasureLaunches(state, BoxesBack);
}
BENCHMARK(BM_LaunchToInteractiveBoard)->Unit(benchmark::kMillisecond)->Iterations(5);

// Launch to the whole restored board: every saved object is back.
void BM_LaunchToRestoredBoard(benchmark::State& state) {
    MeasureLaunches(state, mj_bench::BoardBuilt);
}
BENCHMARK(BM_LaunchToRestoredBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames of a built board of N pieces and 4 boxes, headless without pixels, left to play
// on its own from the moment it takes taps (restored pieces still settling). The time of each
// frame, with its median, 99th percentile and worst. (From about 150 pieces the board overflows the
// jar: 300 and 400 are stress cases.)
void BM_BoardFrameHeadless(benchmark::State& state) {
    const fs::path dataDir =
        mj_bench::PrepareSavedBoard(kBoxes, static_cast<int>(state.range(0)), "frames");
    {
        mj_bench::HeadlessGame game(mj_bench::HeadlessOptions(dataDir));
        eng::Application& application = game.application;
        mj_bench::RunUntilBoardBuilt(application);
        const eng::PhysicsWorld2D* world = application.scene().GetSystem<eng::PhysicsWorld2D>();
        // Frames from the last restored piece until every body sleeps (-1: not by the end).
        int framesToRest = -1;
        int framesRun = 0;
        const auto noteRest = [&] {
            if (framesToRest < 0 && world != nullptr && world->awakeBodyCount() == 0) {
                framesToRest = framesRun;
            }
        };
        // Past the board's first three seconds, when it starts taking taps.
        for (; framesRun < 240; ++framesRun) {
            noteRest();
            application.RunFrame(kFrame);
        }
        const int awakeAtStart = world != nullptr ? world->awakeBodyCount() : 0;
        std::vector<double> times;
        int sweptFrames = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            application.RunFrame(kFrame);
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            sweptFrames += world != nullptr && world->sweptLastStep() ? 1 : 0;
            ++framesRun;
            noteRest();
        }
        state.counters["rest_after_restore_s"] = framesToRest < 0 ? -1.0 : framesToRest * kFrame;
        // Bodies awake when the measured frames begin and end, and the share of frames whose
        // last physics step swept for tunnelling.
        state.counters["awake_start"] = awakeAtStart;
        state.counters["awake_end"] = world != nullptr ? world->awakeBodyCount() : 0;
        state.counters["swept_share"] =
            times.empty() ? 0.0
                          : static_cast<double>(sweptFrames) / static_cast<double>(times.size());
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
            state.counters["max_ms"] = times.back();
        }
        state.counters["pieces"] =
            Level() != nullptr ? static_cast<double>(Level()->Items().size()) : 0.0;
    }
    kyv::ResetProcessState();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_BoardFrameHeadless)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Arg(50)
    ->Arg(150)
    ->Arg(300)
    ->Arg(400);

}  // namespace

BENCHMARK_MAIN();
