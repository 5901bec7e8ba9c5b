/*
 * Times a PreferenceStore on disk in three situations: saving when every key changed, saving after
 * a single change, and opening a filled store. Each benchmark works in its own temporary folder,
 * declared before the store so that it outlives it, and Fill supplies the shared data set.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kKeys = 500;
constexpr std::size_t kValueBytes = 1000;

void Fill(eng::PreferenceStore& store, int round) {
    // The round picks the letter: 1 gives 'b', 26 wraps to 'a'. Consecutive rounds always differ,
    // so every key really changes.
    const std::string value(kValueBytes, static_cast<char>('a' + round % 26));
    for (int i = 0; i < kKeys; ++i) {
        store.SetString("key" + std::to_string(i), value);
    }
}

// Save() writing all 500 keys of about 1 KB each (every value changed since the last save).
void BM_SaveAllChanged(benchmark::State& state) {
    const eng::test::TempFolder folder("mj-store-bench");
    eng::PreferenceStore store(folder / "preferences.sqlite");
    int round = 0;
    for (auto _ : state) {
        // Building the strings and setting the keys is kept off the clock, leaving Save alone in
        // the timing.
        state.PauseTiming();
        Fill(store, ++round);
        state.ResumeTiming();
        if (!store.Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    // Counts values only, without keys: 500 * 1,000 = 500,000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * kKeys * static_cast<int64_t>(kValueBytes));
}
BENCHMARK(BM_SaveAllChanged)->Unit(benchmark::kMillisecond);

// Save() after one of the 500 keys changed.
void BM_SaveOneChanged(benchmark::State& state) {
    const eng::test::TempFolder folder("mj-store-bench");
    eng::PreferenceStore store(folder / "preferences.sqlite");
    Fill(store, 0);
    // Writes the bulk before the loop, so the timed saves follow only the counter's change.
    store.Save();
    int round = 0;
    for (auto _ : state) {
        store.SetInt("counter", ++round);
        if (!store.Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveOneChanged)->Unit(benchmark::kMillisecond);

// Opening a store of 500 keys of about 1 KB: checks, schema and loading every entry.
void BM_OpenAndLoad(benchmark::State& state) {
    const eng::test::TempFolder folder("mj-store-bench");
    {
        // The inner scope destroys this store before the loop opens the same file again.
        eng::PreferenceStore store(folder / "preferences.sqlite");
        Fill(store, 0);
        store.Save();
    }
    for (auto _ : state) {
        eng::PreferenceStore store(folder / "preferences.sqlite");
        benchmark::DoNotOptimize(store.HasKey("key0"));
    }
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
