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

}  // namespace

BENCHMARK_MAIN();
