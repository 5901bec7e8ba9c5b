#include <benchmark/benchmark.h>

#include "bench/render/BoardBenchScene.h"
#include "bench/render/CountingAllocator.h"
#include "engine/app/Application.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"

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

// Runs one frame per iteration and reports the allocations a frame made on average.
void CountFrameAllocations(benchmark::State& state, Application& app) {
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        bench::AllocationCount count;
        app.RunFrame(1.0f / 60.0f);
        allocations += count.Stop();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

void MeasureSteadyFrames(benchmark::State& state, bool pixels) {
    SteadyFrame frame(pixels);
    CountFrameAllocations(state, frame.app);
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

// The same frame with looping effects playing over the board, drawn with pixels: once their
// particle lists have grown to their size, emitting, ageing and drawing allocate nothing.
void BM_SteadyFrameAllocationsWithParticles(benchmark::State& state) {
    SteadyFrame frame(true);
    Scene& scene = frame.app.scene();
    PixelCanvas dot(16, 16);
    dot.FillCircle({8, 8}, 7, Paint::Radial({8, 8}, 7, Color::White(), {1, 1, 1, 0}));
    const auto sprite = dot.ToSprite("dot", 32.0f);
    for (int i = 0; i < 4; ++i) {
        GameObject& object = scene.CreateGameObject("effect");
        object.transform().SetPosition({-4.5f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
        ParticleSettings settings;
        settings.rateOverTime = 60.0f;
        settings.startLifetime = {0.4f, 0.8f};
        settings.startSize = {0.2f, 0.5f};
        settings.endSizeFactor = 0.2f;
        settings.endColor = {1, 0.5f, 0.2f, 0};
        object.AddComponent<ParticleSystem>(settings);
        object.AddComponent<ParticleSystemRenderer>().SetSprite(sprite);
    }
    frame.app.RunFrames(120);
    CountFrameAllocations(state, frame.app);
    state.counters["particle_systems"] = frame.board->renderer().stats().particleSystems;
}
BENCHMARK(BM_SteadyFrameAllocationsWithParticles)->Unit(benchmark::kMillisecond);

// The look-ups game code runs every frame (singletons, the main camera) over the same scene.
void BM_LookupAllocations(benchmark::State& state) {
    SteadyFrame frame(false);
    Scene& scene = frame.app.scene();
    scene.CreateGameObject("main camera").SetTag("MainCamera");
    // The first round may grow buffers the later ones reuse.
    scene.FindObjectOfType<Camera>();
    scene.EnabledComponents<SpriteRenderer>();
    long long allocations = 0;
    long long rounds = 0;
    for (auto _ : state) {
        bench::AllocationCount count;
        benchmark::DoNotOptimize(scene.FindObjectOfType<Camera>());
        benchmark::DoNotOptimize(scene.FindObjectOfType<TweenTarget>());
        benchmark::DoNotOptimize(Camera::Main(scene));
        benchmark::DoNotOptimize(scene.Find("popup"));
        benchmark::DoNotOptimize(scene.FindWithTag("Player"));
        benchmark::DoNotOptimize(scene.EnabledComponents<SpriteRenderer>().size());
        allocations += count.Stop();
        ++rounds;
    }
    state.counters["allocs_per_round"] =
        rounds > 0 ? static_cast<double>(allocations) / static_cast<double>(rounds) : 0.0;
}
BENCHMARK(BM_LookupAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
