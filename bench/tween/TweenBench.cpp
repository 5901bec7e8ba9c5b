/*
 * Times one TweenManager::Advance over many live tweens, in three kinds: plain floats, transform
 * moves, and sequences with callbacks. Each benchmark builds its tweens in a fresh scene, makes
 * one zero-length pass, then advances by a sixtieth of a second per iteration. Endless loops keep
 * the number of live tweens constant, so iterations stay comparable, and ReportPerTween turns the
 * total into a cost per tween.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

void ReportPerTween(benchmark::State& state, int64_t count) {
    state.SetItemsProcessed(state.iterations() * count);
    // A rate divides the count by the elapsed seconds, and inverting it gives seconds per tween:
    // 1,000 passes over 5,000 tweens in 0.5 s give 0.0000001, or 100 ns.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One tween pass over `count` endless float tweens (plain values through getter/setter).
void BM_ValueTweensPerFrame(benchmark::State& state) {
    eng::Scene scene;
    eng::TweenManager& tweens = eng::TweenManager::Of(scene);
    const auto count = state.range(0);
    // Sized once and never grown, because the lambdas below hold references to its elements and a
    // reallocation would leave them dangling.
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (float& v : values) {
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetEase(eng::Ease::InOutSine);
    }
    // Work the tweens do on their first pass happens here, outside the timed loop, without moving
    // time forward.
    tweens.Advance(0.0f, 0.0f);
    for (auto _ : state) {
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    ReportPerTween(state, count);
}
BENCHMARK(BM_ValueTweensPerFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One tween pass over `count` endless moves of scene transforms (target tracking included).
void BM_TransformTweensPerFrame(benchmark::State& state) {
    eng::Scene scene;
    eng::TweenManager& tweens = eng::TweenManager::Of(scene);
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        eng::Transform& t = scene.CreateGameObject("item").transform();
        eng::LocalMoveTo(t, {1.0f, 2.0f, 0.0f}, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    }
    tweens.Advance(0.0f, 0.0f);
    for (auto _ : state) {
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
    ReportPerTween(state, count);
}
BENCHMARK(BM_TransformTweensPerFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One tween pass over `count` sequences, each a move and a scale pulse with a callback.
void BM_SequencesPerFrame(benchmark::State& state) {
    eng::Scene scene;
    eng::TweenManager& tweens = eng::TweenManager::Of(scene);
    const auto count = state.range(0);
    int calls = 0;
    for (int64_t i = 0; i < count; ++i) {
        eng::Transform& t = scene.CreateGameObject("item").transform();
        eng::Sequence seq = tweens.NewSequence();
        // The joined pulse starts together with the move and takes 2 * 0.25 = 0.5 s, as long as
        // the move itself. The callback then comes at 0.5 s, about once in 30 frames for each
        // sequence, before the restart.
        seq.Append(eng::LocalMoveTo(t, {1.0f, 2.0f, 0.0f}, 0.5f))
            .Join(eng::ScaleTo(t, 1.5f, 0.25f).SetLoops(2, eng::LoopType::Yoyo))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1, eng::LoopType::Restart);
    }
    tweens.Advance(0.0f, 0.0f);
    for (auto _ : state) {
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(calls);
    ReportPerTween(state, count);
}
BENCHMARK(BM_SequencesPerFrame)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
