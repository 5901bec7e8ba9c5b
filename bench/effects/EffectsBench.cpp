// What the presentation effects cost: a whole coin fly of ten icons (raised, flown and
// landed, frame by frame) once its icons exist, with the scene's object count as a counter
// (it must not grow from fly to fly), and a floating text from the pool through its run.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "game/ui/effects/EffectGroup.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/effects/FlyTextModuleConfig.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_CoinFlyOfTenIcons(benchmark::State& state) {
    eng::Application app;
    eng::GameObject& object = app.scene().CreateGameObject("Effects");
    auto& group = object.AddComponent<kyv::EffectGroup>();
    group.parent = eng::WeakRef<eng::Transform>(&object.transform());
    // The factory makes an empty object with no picture, so the figure covers the scene and
    // movement work rather than drawing.
    group.effectPrefabs.emplace_back(
        "Coin", [](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            return scene.CreateGameObject("CoinIcon", parent);
        });
    app.RunFrames(1, kFrame);
    // This first fly stays outside the timed loop, and the object count is taken after it. A rise
    // from objects_before to objects_after therefore means that later flies created more objects.
    group.ShowEffect(kyv::CurrencyTypes::Coin, 0, {0, 0, 0}, {500, 900, 0}, {});
    app.RunFrames(60, kFrame);
    const std::size_t objects = app.scene().AllObjects(true).size();
    for (auto _ : state) {
        group.ShowEffect(kyv::CurrencyTypes::Coin, 0, {0, 0, 0}, {500, 900, 0}, {});
        // Sixty frames of 1/60 s give each fly one simulated second before the next is raised.
        app.RunFrames(60, kFrame);
    }
    state.counters["objects_before"] = static_cast<double>(objects);
    state.counters["objects_after"] = static_cast<double>(app.scene().AllObjects(true).size());
    // The event bus is reached through static calls and outlives this app, so registrations under
    // the group's address are dropped while the group still exists.
    kyv::EventDispatcher::RemoveListenersOf(&group);
}
BENCHMARK(BM_CoinFlyOfTenIcons)->Unit(benchmark::kMicrosecond);

void BM_FloatingTextRun(benchmark::State& state) {
    eng::Application app;
    auto& pools = app.scene().CreateGameObject("Pools").AddComponent<::Pools>();
    pools.Init(std::make_shared<kyv::PoolModuleConfig>());
    auto& texts = app.scene().CreateGameObject("FlyText").AddComponent<::FlyTextController>();
    texts.Init(std::make_shared<kyv::FlyTextModuleConfig>());
    eng::GameObject& parent = app.scene().CreateGameObjectWith<eng::RectTransform>("Parent");
    app.RunFrames(1, kFrame);
    for (auto _ : state) {
        texts.ShowFlyText({"Invalid Gift Code!", &parent.transform()});
        // At 1/60 s each, 121 frames come to about 2.02 s, one frame past two seconds, before the
        // next text is shown.
        app.RunFrames(121, kFrame);
    }
    // Counts the texts of this prefab lying idle in the pool after the last run; one that had not
    // been returned would be missing from the figure.
    state.counters["idle_texts"] = static_cast<double>(pools.IdleCount(texts.flyTextPrefab));
    // The module registry is static too, so it is emptied before the app and its modules go out of
    // scope, leaving no entry for a later benchmark in the same process to find.
    kyv::ModuleProvider::ClearRegistry();
}
BENCHMARK(BM_FloatingTextRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
