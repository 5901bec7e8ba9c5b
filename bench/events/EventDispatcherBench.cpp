// Cost of one raise on the event bus with 1, 10 and 100 listeners, untyped and typed.
// The "per_listener" counter is the time of one raise divided by its listener count.
// Also the cost of dropping an owner's registrations, as each component's base does when
// the component is destroyed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// Dropping an owner with `range(0)` registrations of other owners on the bus. With
// range(1) == 0 the owner holds nothing (most components): one look-up. With range(1) == 1
// each iteration registers one listener for it and drops it again.
void BM_RemoveListenersOf(benchmark::State& state) {
    kyv::EventDispatcher::Reset();
    std::vector<Listener> others(static_cast<std::size_t>(state.range(0)));
    for (Listener& other : others) {
        kyv::EventDispatcher::RegisterListener(&other, "Bench.OTHERS",
                                               {&other, &Listener::OnEvent});
    }
    Listener owner;
    const bool holds = state.range(1) != 0;
    for (auto _ : state) {
        if (holds) {
            kyv::EventDispatcher::RegisterListener(&owner, "Bench.OWNER",
                                                   {&owner, &Listener::OnEvent});
        }
        kyv::EventDispatcher::RemoveListenersOf(&owner);
    }
    benchmark::DoNotOptimize(kyv::EventDispatcher::ListenerCount());
    kyv::EventDispatcher::Reset();
}

}  // namespace

BENCHMARK(BM_RemoveListenersOf)->Args({100, 0})->Args({100, 1})->Args({1000, 0})->Args({1000, 1});
BENCHMARK(BM_RaiseUntyped)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseTyped)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_RaiseTypedMixedList)->Arg(1)->Arg(10)->Arg(100);

BENCHMARK_MAIN();
