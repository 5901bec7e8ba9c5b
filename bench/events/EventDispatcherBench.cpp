// Cost of one raise on the event bus with 1, 10 and 100 listeners, untyped and typed.
// The "per_listener" counter is the time of one raise divided by its listener count.

#include <benchmark/benchmark.h>

#include <string>

#include "game/core/events/EventDispatcher.h"

namespace {

struct Listener {
    long calls = 0;
    long sum = 0;
    void OnEvent() { ++calls; }
    void OnPayload(const int& value) { sum += value; }
};

std::string BenchName(const char* kind, benchmark::State& state) {
    return std::string("Bench.") + kind + "_" + std::to_string(state.range(0)) + "_" +
           std::to_string(state.threads());
}

void SetPerListener(benchmark::State& state) {
    state.counters["per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RaiseUntyped(benchmark::State& state) {
    // A fresh name per run: the bus is never cleared, so repeated runs must not pile up.
    static int run = 0;
    const std::string name = BenchName("UNTYPED", state) + "_" + std::to_string(++run);
    Listener listener;
    for (int i = 0; i < state.range(0); ++i) {
        kyv::EventDispatcher::RegisterListener(&listener, name, {&listener, &Listener::OnEvent});
    }
    for (auto _ : state) {
        kyv::EventDispatcher::RaiseEvent(nullptr, name);
    }
    benchmark::DoNotOptimize(listener.calls);
    SetPerListener(state);
}

void BM_RaiseTyped(benchmark::State& state) {
    static int run = 0;
    const std::string name = BenchName("TYPED", state) + "_" + std::to_string(++run);
    Listener listener;
    for (int i = 0; i < state.range(0); ++i) {
        kyv::EventDispatcher::RegisterListener<int>(&listener, name,
                                                    {&listener, &Listener::OnPayload});
    }
    int payload = 1;
    for (auto _ : state) {
        kyv::EventDispatcher::RaiseEvent(nullptr, name, payload);
    }
    benchmark::DoNotOptimize(listener.sum);
    SetPerListener(state);
}

// A typed list that mixes payload types: half of the entries are skipped by type.
void BM_RaiseTypedMixedList(benchmark::State& state) {
    static int run = 0;
    const std::string name = BenchName("MIXED", state) + "_" + std::to_string(++run);
    Listener listener;
    for (int i = 0; i < state.range(0); ++i) {
        kyv::EventDispatcher::RegisterListener<int>(&listener, name,
                                                    {&listener, &Listener::OnPayload});
        kyv::EventDispatcher::RegisterListener<bool>(
            &listener, name, +[](const bool&) {});
    }
    int payload = 1;
    for (auto _ : state) {
        kyv::EventDispatcher::RaiseEvent(nullptr, name, payload);
    }
    benchmark::DoNotOptimize(listener.sum);
    SetPerListener(state);
}

}  // namespace

BENCHMARK(BM_RaiseUntyped)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseTyped)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseTypedMixedList)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
