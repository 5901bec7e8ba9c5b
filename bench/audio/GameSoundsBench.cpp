// What the game's sound set costs at start-up: making every clip with the synthesiser (the
// music bed alone, and the whole set), and the cost of the texts counters write each frame
// while they count.

#include <benchmark/benchmark.h>

#include <string>

#include "game/audio/GameSounds.h"
#include "game/ui/format/NumberFormatter.h"

namespace {

void BM_MakeMusicBed(benchmark::State& state) {
    for (auto _ : state) {
        kyv::GameSounds sounds;
        benchmark::DoNotOptimize(sounds.Get("music_bed"));
    }
}
BENCHMARK(BM_MakeMusicBed)->Unit(benchmark::kMillisecond);

void BM_MakeEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        kyv::GameSounds sounds;
        for (const std::string& name : kyv::GameSounds::Names()) {
            benchmark::DoNotOptimize(sounds.Get(name));
        }
    }
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

void BM_MinifyFormat(benchmark::State& state) {
    double value = 1234567.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kyv::NumberFormatter::MinifyFormat(value));
        value += 1.0;
    }
}
BENCHMARK(BM_MinifyFormat);

}  // namespace

BENCHMARK_MAIN();
