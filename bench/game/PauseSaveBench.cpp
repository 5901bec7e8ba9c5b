#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game/SavedBoard.h"
#include "engine/app/Application.h"
#include "engine/store/PreferenceStore.h"
#include "game/board/level/LevelController.h"
#include "game/core/host/Controllers.h"
#include "game/core/process/ProcessState.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/save/DataController.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBoxes = 4;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Percentiles(benchmark::State& state, const std::string& name, std::vector<double> times) {
    if (times.empty()) {
        return;
    }
    std::sort(times.begin(), times.end());
    state.counters[name + "_p50_ms"] = times[times.size() / 2];
    state.counters[name + "_p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters[name + "_max_ms"] = times.back();
}

// The floor of a save that waits for its commit: a preference store beside the game's
// writing one changed entry and waiting for it (one transaction and its sync to the disk).
// Taken between the game's saves, so that both meet the same load on the disk.
class CommitFloor {
  public:
    explicit CommitFloor(const fs::path& folder) : store_(folder / "floor.sqlite") {}
    double Measure() {
        store_.SetInt("floor", ++value_);
        const Clock::time_point start = Clock::now();
        store_.Save();
        return MillisecondsSince(start);
    }

  private:
    eng::PreferenceStore store_;
    int value_ = 0;
};

// The pause save of the real game over a restored board of N pieces and 4 boxes, headless:
// between two saves the board plays a few frames, as a player would between two pauses.
// "main" is what the frame pays (the data controller's save up to the hand-over to the
// store), "whole" the pause save until its commit is on disk, "pause" the whole pause as the
// application sends it to every component, "floor" a one-entry commit beside it.
void BM_PauseSave(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    const fs::path dataDir = mj_bench::PrepareSavedBoard(kBoxes, pieces, "pause");
    {
        mj_bench::HeadlessGame game(mj_bench::HeadlessOptions(dataDir));
        eng::Application& application = game.application;
        mj_bench::RunUntilBoardBuilt(application);
        application.RunFrames(240, kFrame);
        KYV::DataController* controller = KYV::Controllers::Get<KYV::DataController>();
        if (controller == nullptr) {
            state.SkipWithError("no data controller");
            return;
        }
        CommitFloor floor(dataDir);
        std::vector<double> floorTimes;
        std::vector<double> mainPart;
        std::vector<double> whole;
        std::vector<double> pause;
        for (auto _ : state) {
            application.RunFrames(3, kFrame);
            const Clock::time_point start = Clock::now();
            controller->SaveData();
            mainPart.push_back(MillisecondsSince(start));
            controller->WaitForSaves();
            whole.push_back(MillisecondsSince(start));
            state.SetIterationTime(whole.back() / 1000.0);

            state.PauseTiming();
            const Clock::time_point pauseStart = Clock::now();
            application.SetPaused(true);
            pause.push_back(MillisecondsSince(pauseStart));
            application.SetPaused(false);
            floorTimes.push_back(floor.Measure());
            state.ResumeTiming();
        }
        Percentiles(state, "main", mainPart);
        Percentiles(state, "whole", whole);
        Percentiles(state, "pause", pause);
        Percentiles(state, "floor", floorTimes);
        state.counters["pieces"] =
            static_cast<double>(kyv::Pool::Get<kyv::LevelController>()->Items().size());
    }
    kyv::ResetProcessState();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_PauseSave)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Arg(150)
    ->Arg(400);

}  // namespace
