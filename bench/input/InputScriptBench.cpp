// Cost of parsing an input script and playing it to the end, for scripts of N lines in
// frame order, in falling frame order, and of N overlapping drags. The "per_action" counter
// is the time per played action; it should stay flat as N grows (playback is linear).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/input/InputScript.h"

namespace {

enum class Shape { InOrder, Reversed, OverlappingDrags };

std::string MakeScript(Shape shape, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        switch (shape) {
            case Shape::InOrder:
                text += std::to_string(i + 1) + " down 10 20\n";
                break;
            case Shape::Reversed:
                text += std::to_string(lines - i) + " down 10 20\n";
                break;
            case Shape::OverlappingDrags:
                text += "1 drag 0 0 500 500 10\n";
                break;
        }
    }
    return text;
}

void BM_ParseAndPlay(benchmark::State& state, Shape shape) {
    const std::string text = MakeScript(shape, static_cast<int>(state.range(0)));
    std::size_t actions = 0;
    for (auto _ : state) {
        auto script = eng::InputScript::Parse(text, {540, 960});
        if (!script) {
            state.SkipWithError("the script was refused");
            return;
        }
        const std::int64_t last = static_cast<std::int64_t>(state.range(0)) + 20;
        for (std::int64_t frame = 1; frame <= last; ++frame) {
            actions += script->TakeDue(frame).size();
        }
        benchmark::DoNotOptimize(actions);
    }
    state.counters["per_action"] = benchmark::Counter(
        static_cast<double>(actions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_ParseAndPlay, in_order, Shape::InOrder)->Range(1000, 40000);
BENCHMARK_CAPTURE(BM_ParseAndPlay, reversed, Shape::Reversed)->Range(1000, 40000);
BENCHMARK_CAPTURE(BM_ParseAndPlay, overlapping_drags, Shape::OverlappingDrags)->Range(1000, 40000);

}  // namespace

BENCHMARK_MAIN();
