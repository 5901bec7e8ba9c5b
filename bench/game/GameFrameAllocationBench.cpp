/*
 * Counts the allocations a settled game makes per frame, once without pixels and once with them.
 * Both benchmarks run the same routine, which installs the platform, assembles the scene, warms it
 * up and then counts frame by frame. They differ only in the flag passed to the platform's
 * install.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "bench/render/CountingAllocator.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace {

// The game as the launcher starts it headless (the engine's showcase and the game scene),
// run until it settles; then frames in which nothing changes.
void MeasureGameFrames(benchmark::State& state, bool pixels) {
    // The process id keeps benchmark processes running side by side out of each other's data.
    auto dataDir = std::filesystem::temp_directory_path() /
                   ("mj_bench_game_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dataDir);
    eng::ApplicationInfo::SetDataDirectory(dataDir);
    {
        eng::ApplicationOptions options;
        options.headless = true;
        options.dataDirectory = dataDir;
        app::PlatformSetup platform;
        // Declared after the platform, so it is destroyed before it.
        eng::Application application(options);
        if (!platform.Install(application.scene(), true, pixels)) {
            state.SkipWithError("no renderer");
            return;
        }
        app::AssembleGameScene(application.scene());
        // These frames run outside the measured loop, which keeps start-up allocations out of the
        // average.
        application.RunFrames(300);
        long long allocations = 0;
        long long frames = 0;
        for (auto _ : state) {
            bench::AllocationCount count;
            application.RunFrame(1.0f / 60.0f);
            allocations += count.Stop();
            ++frames;
        }
        // The cast keeps fractions: 1 allocation over 4 frames gives 0.25.
        state.counters["allocs_per_frame"] =
            frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
        if (auto* renderer = application.scene().GetSystem<eng::Renderer>()) {
            // Read once after the loop, not averaged over the frames.
            state.counters["draw_calls"] = renderer->stats().drawCalls;
        }
    }
    // The application is already destroyed here, and the error code keeps a failed removal from
    // throwing.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void BM_GameSteadyFrameHeadless(benchmark::State& state) {
    MeasureGameFrames(state, false);
}
BENCHMARK(BM_GameSteadyFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_GameSteadyFramePixels(benchmark::State& state) {
    MeasureGameFrames(state, true);
}
BENCHMARK(BM_GameSteadyFramePixels)->Unit(benchmark::kMillisecond);

}  // namespace
