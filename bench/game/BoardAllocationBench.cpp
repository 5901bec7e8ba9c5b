#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/game/SavedBoard.h"
#include "bench/render/CountingAllocator.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/board/items/Item.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/process/ProcessState.h"
#include "game/core/registry/Pool.h"
#include "game/features/tutorial/FirstStepsGuide.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr unsigned kSeed = 47;

kyv::LevelController* Level() {
    return kyv::Pool::Get<kyv::LevelController>();
}

// The game over a restored board of `boxes` boxes and `pieces` pieces, headless, with the
// player's input road and the first-level tutorial done; run until the board is built and
// has come to rest. (Four boxes and 150 pieces fill the jar to its full line, where a box
// drops nothing: the taps play on one box and 30 pieces.)
struct RestedBoard {
    RestedBoard(int boxes, int pieces) : dataDir(PrepareSeeded(boxes, pieces)) {
        game = std::make_unique<mj_bench::HeadlessGame>(mj_bench::HeadlessOptions(dataDir), true);
        mj_bench::RunUntilBoardBuilt(game->application);
        if (auto* guide = kyv::Pool::Get<kyv::FirstStepsGuide>()) {
            guide->Finish();
        }
        Run(900);
    }
    ~RestedBoard() {
        game.reset();
        kyv::ResetProcessState();
        std::error_code ec;
        if (!std::getenv("KEEPTMP"))
            fs::remove_all(dataDir, ec);
    }

    // The same board every run: the game's draws (where pieces fall) come from one seed.
    static fs::path PrepareSeeded(int boxes, int pieces) {
        eng::Random::Seed(kSeed);
        fs::path folder = mj_bench::PrepareSavedBoard(boxes, pieces, "alloc");
        eng::Random::Seed(kSeed);
        return folder;
    }
    void Run(int frames) { game->application.RunFrames(frames, kFrame); }
    eng::InputSystem& Input() { return *game->application.scene().GetSystem<eng::InputSystem>(); }
    eng::Vec2 Screen(eng::Vec3 world) {
        const eng::Vec3 screen =
            eng::Camera::Main(game->application.scene())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    fs::path dataDir;
    std::unique_ptr<mj_bench::HeadlessGame> game;
};

// Whether the stacks of the counted allocations are printed (MJ_BENCH_ALLOCATION_SITES=1).
bool PrintSites() {
    return std::getenv("MJ_BENCH_ALLOCATION_SITES") != nullptr;
}

// Records the stacks of the allocations counted while it lives, and prints them at its end
// (when asked for).
class SitesOf {
  public:
    explicit SitesOf(const char* title) : title_(title) {
        if (PrintSites()) {
            bench::AllocationSites::Start();
        }
    }
    ~SitesOf() {
        if (PrintSites()) {
            bench::AllocationSites::Print(stderr, title_);
        }
    }
    SitesOf(const SitesOf&) = delete;
    SitesOf& operator=(const SitesOf&) = delete;

  private:
    const char* title_;
};

// Counts the allocations of `frames` frames after `act` (which may inject input).
template <typename Act>
long long CountFrames(RestedBoard& board, int frames, Act act) {
    bench::AllocationCount count;
    act();
    board.Run(frames);
    return count.Stop();
}

// Frames of the board at rest: nothing moves, nobody touches it.
void BM_RestingBoardFrame(benchmark::State& state) {
    RestedBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const SitesOf sites("resting frames");
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        allocations += CountFrames(board, 1, [] {});
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["pieces"] = static_cast<double>(Level()->Items().size());
}
BENCHMARK(BM_RestingBoardFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->Args({4, 150});

// A tap on the first box (press, two frames, release): it drops a piece from its queue;
// counted over the tap and the 60 frames after it.
void BM_TapOnBox(benchmark::State& state) {
    RestedBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
    const SitesOf sites("taps");
    long long allocations = 0;
    std::size_t before = Level()->Items().size();
    for (auto _ : state) {
        const eng::Vec2 at = board.Screen(box->BoxPosition());
        allocations += CountFrames(board, 2, [&board, at] { board.Input().InjectPointerDown(at); });
        allocations += CountFrames(board, 60, [&board, at] { board.Input().InjectPointerUp(at); });
    }
    state.counters["allocs_per_tap"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * 62);
    state.counters["pieces_dropped"] = static_cast<double>(Level()->Items().size() - before);
}
BENCHMARK(BM_TapOnBox)->Unit(benchmark::kMillisecond)->Iterations(5)->Args({1, 30});

// A drag of a resting piece across the jar (press, twelve moves, release), counted over the
// drag and the 60 frames after it.
void BM_DragAPiece(benchmark::State& state) {
    RestedBoard board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const SitesOf sites("drags");
    long long allocations = 0;
    long long frames = 0;
    std::size_t index = 0;
    for (auto _ : state) {
        const auto& items = Level()->Items();
        kyv::Item& piece = *items[index++ % items.size()];
        const eng::Vec2 from = board.Screen(piece.transform().position());
        const eng::Vec2 to{from.x + 120.0f, from.y + 200.0f};
        allocations +=
            CountFrames(board, 1, [&board, from] { board.Input().InjectPointerDown(from); });
        for (int step = 1; step <= 12; ++step) {
            const float t = static_cast<float>(step) / 12.0f;
            const eng::Vec2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            allocations +=
                CountFrames(board, 1, [&board, at] { board.Input().InjectPointerMove(at); });
        }
        allocations += CountFrames(board, 60, [&board, to] { board.Input().InjectPointerUp(to); });
        frames += 73;
    }
    state.counters["allocs_per_drag"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DragAPiece)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Args({1, 30})
    ->Args({4, 150});

}  // namespace
