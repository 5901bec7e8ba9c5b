#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

namespace {

// A component that does the least an updating behaviour can do.
class Spinner : public eng::Component {
  public:
    float angle = 0.0f;

  protected:
    void Update() override { angle += 0.5f; }
};

// One whole frame (all passes) of an idle scene whose objects each carry one updating
// component; the per-object figure is the loop's overhead per behaviour.
void BM_IdleSceneFrame(benchmark::State& state) {
    eng::Application app;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) {
        app.scene().CreateGameObject("object").AddComponent<Spinner>();
    }
    app.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        app.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleSceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame in which `count` objects are made and the same number destroyed, in a scene that
// holds 1,000 others: the cost of the deferred destroy and its bookkeeping per object.
void BM_SpawnAndDestroyPerFrame(benchmark::State& state) {
    eng::Application app;
    for (int i = 0; i < 1000; ++i) {
        app.scene().CreateGameObject("resident").AddComponent<Spinner>();
    }
    const auto count = state.range(0);
    for (auto _ : state) {
        for (int64_t i = 0; i < count; ++i) {
            eng::GameObject& piece = app.scene().CreateGameObject("piece");
            piece.AddComponent<Spinner>();
            app.scene().Destroy(piece);
        }
        app.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpawnAndDestroyPerFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
