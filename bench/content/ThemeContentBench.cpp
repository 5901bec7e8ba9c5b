// Theme content at run time: loading one sticker set of the generated catalogue (its JSON
// record and every sticker's four pictures with their outlines) through the content loader,
// and turning a generated sticker's authored outline into its collision polygon.
//
// The generator's own speed (all 40 themes) is what `content_gen --out DIR` prints.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/board/polygons/ItemPolygon.h"

namespace {

void BM_LoadStickerSet(benchmark::State& state) {
    eng::Application app;
    auto loader = kyv::ThemeContent::CreateLoader(
        app.dispatcher(), std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
    auto catalogue = kyv::ThemeContent::LoadCatalogue(loader);
    if (!catalogue) {
        state.SkipWithError("no generated catalogue");
        return;
    }
    std::size_t index = static_cast<std::size_t>(state.range(0));
    auto address = catalogue->orderedThemeList.at(index)->mergeReference.address;
    int stickers = 0;
    for (auto _ : state) {
        auto handle = loader->LoadAssetAsync<kyv::MergeDataSO>(address);
        app.dispatcher().Drain();
        stickers = handle.Result() ? handle.Result()->objectCount : 0;
        loader->Release(handle);
    }
    state.counters["stickers"] = stickers;
}
BENCHMARK(BM_LoadStickerSet)->Arg(0)->Arg(15)->Unit(benchmark::kMillisecond);

void BM_GenerateOuterPolygon(benchmark::State& state) {
    eng::Application app;
    auto loader = kyv::ThemeContent::CreateLoader(
        app.dispatcher(), std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
    auto catalogue = kyv::ThemeContent::LoadCatalogue(loader);
    if (!catalogue) {
        state.SkipWithError("no generated catalogue");
        return;
    }
    auto handle = catalogue->orderedThemeList.front()->GetMergeDataAsync();
    app.dispatcher().Drain();
    auto sprite = handle.Result()->itemDataList.front()->defaultSprite;
    eng::GameObject& object = app.scene().CreateGameObject("piece");
    object.AddComponent<eng::PolygonCollider2D>();
    auto& polygon = object.AddComponent<kyv::ItemPolygon>();
    polygon.SetSprite(sprite);
    for (auto _ : state) {
        polygon.GenerateOuterPolygon();
    }
    state.counters["outline_points"] = sprite->GetPhysicsShapePointCount(0);
}
BENCHMARK(BM_GenerateOuterPolygon)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
