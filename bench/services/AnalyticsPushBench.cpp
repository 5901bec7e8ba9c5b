// Cost of one analytics push on the main thread, through the services hub with its real
// back-ends: the logging placeholder, the social back-end (no desktop service: bounded
// cache), the analytics-service back-end with the desktop service, and attribution. The
// desktop service only hands the event to its writer thread; the file is written there.
// Goal: under 5 µs per push. "lines_dropped" counts lines the writer had to let go.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/services/ServicesController.h"
#include "game/services/analytics/DesktopAnalyticsService.h"
#include "game/services/analytics/TrackingEvents.h"
#include "tests/game/persistence/PersistenceTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// The hub woken in a scene of its own over a fresh folder.
struct BenchHub {
    eng::test::TempFolder folder{"mj-bench-analytics"};
    std::unique_ptr<eng::Application> app = std::make_unique<eng::Application>();
    KYV::ServicesController* hub = nullptr;
    std::shared_ptr<KYV::DesktopAnalyticsService> service;

    BenchHub() {
        // The console is the terminal's cost, not the push's: a player's run keeps it quiet.
        eng::Log::SetConsoleEnabled(false);
        eng::Scene& scene = app->scene();
        eng::GameObject& host = scene.CreateGameObject("Host");
        hub = &scene.CreateGameObject("Services", &host.transform())
                   .AddComponent<KYV::ServicesController>();
        hub->config = std::make_shared<KYV::ServicesConfig>();
        hub->SetDataBinding(std::make_shared<KYV::DataServiceBinding>(
            folder.Path() / "preferences.sqlite", []() -> std::optional<KYV::SecureStoreSettings> {
                return KYV::test::TestSecureSettings();
            }));
        service = std::make_shared<KYV::DesktopAnalyticsService>(folder.Path());
        hub->SetAnalyticsService(service);
        host.AddComponent<KYV::EventController>();
        app->RunFrames(1, 1.0f / 60.0f);
        kyv::Pool::Set(std::make_shared<kyv::PlayerSecret>());
    }
    ~BenchHub() {
        service->Flush();
        app->Quit();
    }
};

void BM_PushByName(benchmark::State& state) {
    BenchHub bench;
    KYV::AnalyticParams params;
    params["level"] = 12;
    params["result"] = true;
    params["time"] = 1.5f;
    params["position"] = std::string("level_end");
    for (auto _ : state) {
        bench.hub->PushEvent("game_over", 1.0f, &params);
    }
    bench.service->Flush();
    state.counters["lines_dropped"] = static_cast<double>(bench.service->DroppedLines());
}

void BM_PushTypedEvent(benchmark::State& state) {
    BenchHub bench;
    for (auto _ : state) {
        bench.hub->PushEvent(KYV::TrackingEvent::CompleteCollection(3, "theme_1003"));
    }
    bench.service->Flush();
    state.counters["lines_dropped"] = static_cast<double>(bench.service->DroppedLines());
}

BENCHMARK(BM_PushByName)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PushTypedEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
