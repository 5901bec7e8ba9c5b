#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "bench/render/BoardBenchScene.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace eng;

struct BenchFixture {
    explicit BenchFixture(bool draw, int popups = 0, bool atlas = false)
        : window(draw ? Window::Create({}) : nullptr), board(scene, window.get(), popups, atlas) {}

    std::unique_ptr<Window> window;
    Scene scene;
    bench::BoardBenchScene board;
};

void Report(benchmark::State& state, const BenchFixture& s, double textSeconds,
            double frameSeconds) {
    const RenderStats& stats = s.board.renderer().stats();
    state.counters["sprites"] = stats.sprites;
    state.counters["ui_elements"] = s.board.elementCount();
    state.counters["labels"] = static_cast<double>(s.board.labels().size());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["text_share_pct"] = frameSeconds > 0 ? 100.0 * textSeconds / frameSeconds : 0.0;
}

std::uint64_t LayoutRebuilds(const BenchFixture& s) {
    const UISystem* ui = s.scene.GetSystem<UISystem>();
    return ui != nullptr ? ui->layoutStats().rebuilds : 0;
}

template <typename PerFrame>
void RunFrames(benchmark::State& state, BenchFixture& s, PerFrame&& perFrame) {
    double text = 0, frame = 0;
    const std::uint64_t rebuildsBefore = LayoutRebuilds(s);
    for (auto _ : state) {
        perFrame();
        s.board.renderer().Render();
        text += s.board.renderer().stats().textSeconds;
        frame += s.board.renderer().stats().frameSeconds;
    }
    Report(state, s, text, frame);
    // Layout roots laid out per frame: none when nothing changes.
    state.counters["layout_rebuilds_per_frame"] =
        state.iterations() > 0 ? static_cast<double>(LayoutRebuilds(s) - rebuildsBefore) /
                                     static_cast<double>(state.iterations())
                               : 0.0;
}

// Labels unchanged: their drawings are cached, so text costs next to nothing.
void BM_FrameStaticText(benchmark::State& state) {
    BenchFixture s(true);
    RunFrames(state, s, [] {});
}
BENCHMARK(BM_FrameStaticText)->Unit(benchmark::kMillisecond);

// Every label shows a new number each frame (counters ticking): all 50 are laid out and
// drawn again.
void BM_FrameAllTextChanging(benchmark::State& state) {
    BenchFixture s(true);
    int tick = 0;
    RunFrames(state, s, [&] {
        ++tick;
        const auto& labels = s.board.labels();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i]->SetText(std::to_string(tick * 50 + static_cast<int>(i)) + " <sprite=0>");
        }
    });
}
BENCHMARK(BM_FrameAllTextChanging)->Unit(benchmark::kMillisecond);

// Three popups stacked over the full board and its UI, with pixels.
void BM_FramePopupStack(benchmark::State& state) {
    BenchFixture s(true, 3);
    RunFrames(state, s, [] {});
}
BENCHMARK(BM_FramePopupStack)->Unit(benchmark::kMillisecond);

// The popup stack with the stickers and the panel picture in one atlas.
void BM_FramePopupStackAtlas(benchmark::State& state) {
    BenchFixture s(true, 3, true);
    RunFrames(state, s, [] {});
}
BENCHMARK(BM_FramePopupStackAtlas)->Unit(benchmark::kMillisecond);

// The same frame without pixels: canvas layout, sorting and geometry only (headless runs).
void BM_FrameHeadless(benchmark::State& state) {
    BenchFixture s(false);
    RunFrames(state, s, [] {});
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

// The popup stack without pixels.
void BM_FramePopupStackHeadless(benchmark::State& state) {
    BenchFixture s(false, 3);
    RunFrames(state, s, [] {});
}
BENCHMARK(BM_FramePopupStackHeadless)->Unit(benchmark::kMillisecond);

void BM_FramePopupStackAtlasHeadless(benchmark::State& state) {
    BenchFixture s(false, 3, true);
    RunFrames(state, s, [] {});
}
BENCHMARK(BM_FramePopupStackAtlasHeadless)->Unit(benchmark::kMillisecond);

// One UI hit test at a point over the panels.
void BM_UIRaycast(benchmark::State& state) {
    BenchFixture s(false);
    GraphicRaycaster& raycaster = s.scene.GetSystem<UISystem>()->raycaster();
    for (auto _ : state) {
        benchmark::DoNotOptimize(raycaster.Raycast({135, 800}));
    }
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
