#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

constexpr int kKeys = 500;
constexpr std::size_t kValueBytes = 1000;

// A fresh folder for one benchmark, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mj-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path File() const { return path_ / "preferences.sqlite"; }

  private:
    std::filesystem::path path_;
};

void Fill(eng::PreferenceStore& store, int round) {
    const std::string value(kValueBytes, static_cast<char>('a' + round % 26));
    for (int i = 0; i < kKeys; ++i) {
        store.SetString("key" + std::to_string(i), value);
    }
}

// Save() writing all 500 keys of about 1 KB each (every value changed since the last save).
void BM_SaveAllChanged(benchmark::State& state) {
    BenchFolder folder;
    eng::PreferenceStore store(folder.File());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(store, ++round);
        state.ResumeTiming();
        if (!store.Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kKeys * static_cast<int64_t>(kValueBytes));
}
BENCHMARK(BM_SaveAllChanged)->Unit(benchmark::kMillisecond);

// Save() after one of the 500 keys changed.
void BM_SaveOneChanged(benchmark::State& state) {
    BenchFolder folder;
    eng::PreferenceStore store(folder.File());
    Fill(store, 0);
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
    BenchFolder folder;
    {
        eng::PreferenceStore store(folder.File());
        Fill(store, 0);
        store.Save();
    }
    for (auto _ : state) {
        eng::PreferenceStore store(folder.File());
        benchmark::DoNotOptimize(store.HasKey("key0"));
    }
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
