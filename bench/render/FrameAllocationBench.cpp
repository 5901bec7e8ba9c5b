#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/render/BoardBenchScene.h"
#include "engine/app/Application.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"

// Every allocation of this program goes through these, so a frame's allocations can be
// counted. Counting is on only around the frames measured.
namespace {

std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    auto alignment = static_cast<std::size_t>(align);
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace eng;

// A component type no object carries: its look-up walks the whole scene.
class TweenTarget : public Component {};

// The game's frame with every engine system in place, over the board, its UI and a popup
// stack; after a few warm-up frames nothing changes from frame to frame.
struct SteadyFrame {
    explicit SteadyFrame(bool pixels) : window(pixels ? Window::Create({}) : nullptr) {
        Scene& scene = app.scene();
        scene.AddSystem<InputSystem>();
        scene.AddSystem<EventSystem>();
        scene.AddSystem<PhysicsWorld2D>();
        scene.AddSystem<CoroutineRunner>();
        scene.AddSystem<TweenManager>();
        scene.AddSystem<AudioSystem>(std::make_unique<SilentAudioBackend>());
        board = std::make_unique<bench::BoardBenchScene>(scene, window.get(), 3);
        app.RunFrames(10);
    }

    std::unique_ptr<Window> window;
    Application app;
    std::unique_ptr<bench::BoardBenchScene> board;
};

void MeasureSteadyFrames(benchmark::State& state, bool pixels) {
    SteadyFrame frame(pixels);
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        g_allocations.store(0);
        g_counting.store(true);
        frame.app.RunFrame(1.0f / 60.0f);
        g_counting.store(false);
        allocations += g_allocations.load();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["draw_calls"] = frame.board->renderer().stats().drawCalls;
}

// Headless: the null renderer, as tests and headless runs draw.
void BM_SteadyFrameAllocationsHeadless(benchmark::State& state) {
    MeasureSteadyFrames(state, false);
}
BENCHMARK(BM_SteadyFrameAllocationsHeadless)->Unit(benchmark::kMillisecond);

// With pixels, through the software renderer of an offscreen window.
void BM_SteadyFrameAllocationsPixels(benchmark::State& state) {
    MeasureSteadyFrames(state, true);
}
BENCHMARK(BM_SteadyFrameAllocationsPixels)->Unit(benchmark::kMillisecond);

// The look-ups game code runs every frame (singletons, the main camera) over the same scene.
void BM_LookupAllocations(benchmark::State& state) {
    SteadyFrame frame(false);
    Scene& scene = frame.app.scene();
    scene.CreateGameObject("main camera").SetTag("MainCamera");
    long long allocations = 0;
    long long rounds = 0;
    for (auto _ : state) {
        g_allocations.store(0);
        g_counting.store(true);
        benchmark::DoNotOptimize(scene.FindObjectOfType<Camera>());
        benchmark::DoNotOptimize(scene.FindObjectOfType<TweenTarget>());
        benchmark::DoNotOptimize(Camera::Main(scene));
        benchmark::DoNotOptimize(scene.Find("popup"));
        benchmark::DoNotOptimize(scene.FindWithTag("Player"));
        benchmark::DoNotOptimize(scene.EnabledComponents<SpriteRenderer>().size());
        g_counting.store(false);
        allocations += g_allocations.load();
        ++rounds;
    }
    state.counters["allocs_per_round"] =
        rounds > 0 ? static_cast<double>(allocations) / static_cast<double>(rounds) : 0.0;
}
BENCHMARK(BM_LookupAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
