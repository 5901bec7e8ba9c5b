// Drag and drop on a full jar of 150 resting pieces, headless and without pixels:
// - BM_PartnerSearch: one drop's partner search (the overlap query under the ghost, the
//   ordering by distance and the merge-rule walk) over the pile;
// - BM_FrameWhileDragging: whole frames (input, physics, tweens) while a finger drags a
//   ghost back and forth across the pile; counters p50_ms and p99_ms are the frame times
//   (goal: p99 within 2 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/board/drag/DragPrefabs.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ItemDragging.h"
#include "game/board/items/IMerge.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/process/ProcessState.h"
#include "tests/game/board/drag/DragScene.h"

namespace {

constexpr int kPieces = 150;

// A round piece of one of twelve kinds; equal kinds merge (the merge itself does nothing,
// so that the pile stays as it is).
class BenchPiece : public eng::Component, public kyv::IMerge {
  public:
    int kind = 0;
    float radius = 0.5f;
    void OnBeginDrag() override {}
    void OnEndDrag() override {}
    void Merge(bool) override {}
    void Remove(bool) override {}
    void RecybleBinRemove() override {}
    bool IsSameTypeItem(kyv::IMerge* other) override {
        auto* piece = dynamic_cast<BenchPiece*>(other);
        return piece != nullptr && piece != this && piece->kind == kind;
    }
    float MergeRadius() const override { return 2.0f * radius / 1.5f; }
};

struct Jar {
    eng::Application app;
    std::unique_ptr<kyv::test::DragScene> scene;
    std::vector<BenchPiece*> pieces;
    kyv::ItemDragHandler* dragged = nullptr;

    Jar() {
        kyv::ResetProcessState();
        scene = std::make_unique<kyv::test::DragScene>(app);
        auto& pools = app.scene().CreateGameObject("Pools").AddComponent<::Pools>();
        pools.Init(std::make_shared<kyv::PoolModuleConfig>());
        scene->LayOut();
        scene->world->SetGravity({0.0f, -9.81f});
        eng::PixelCanvas canvas(100, 100);
        canvas.FillCircle({50, 50}, 48, eng::Paint::Solid(eng::Color::White()));
        const auto sprite = canvas.ToSprite("piece", 100.0f);
        // Twelve columns of pieces dropped over the jar's floor, left to right.
        for (int i = 0; i < kPieces; ++i) {
            eng::GameObject& object = app.scene().CreateGameObject("piece");
            const float x = -5.5f + static_cast<float>(i % 12);
            const float y = -8.0f + 1.05f * static_cast<float>(i / 12);
            object.transform().SetPosition({x, y, 0.0f});
            object.AddComponent<eng::SpriteRenderer>().SetSprite(sprite);
            object.AddComponent<eng::Rigidbody2D>();
            object.AddComponent<eng::CircleCollider2D>().SetRadius(0.5f);
            auto& piece = object.AddComponent<BenchPiece>();
            piece.kind = (i * 7) % 12;
            kyv::DragPrefabs::AddHandler(object, kyv::DragPrefabs::ItemDragging()).Setup(&piece);
            pieces.push_back(&piece);
        }
        scene->Seconds(3.0f);  // the pile settles
        dragged = pieces.front()->GetComponent<kyv::ItemDragHandler>();
    }
    ~Jar() { kyv::ResetProcessState(); }

    eng::Vec2 At(const BenchPiece& piece) const { return piece.transform().position().xy(); }
};

void BM_PartnerSearch(benchmark::State& state) {
    Jar jar;
    // A finger holds the first piece's ghost over the middle of the pile.
    const eng::Vec2 from = jar.At(*jar.pieces.front());
    jar.scene->PressAndMove(from, jar.At(*jar.pieces[kPieces / 2]));
    if (jar.dragged->itemDragging() == nullptr) {
        state.SkipWithError("no drag began");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(jar.dragged->CheckMerge());
    }
}
BENCHMARK(BM_PartnerSearch);

void BM_FrameWhileDragging(benchmark::State& state) {
    Jar jar;
    std::vector<double> frames;
    double dragsBegun = 0.0;
    const eng::Vec2 left{-5.0f, -4.0f};
    const eng::Vec2 right{5.0f, -2.0f};
    for (auto _ : state) {
        // One drag across the pile and back (120 frames), released where no partner is.
        jar.scene->input->InjectPointerDown(jar.scene->Screen(jar.At(*jar.pieces.front())));
        for (int i = 0; i < 120; ++i) {
            const float t = static_cast<float>(i < 60 ? i : 120 - i) / 60.0f;
            const eng::Vec2 at = left + (right - left) * t;
            jar.scene->input->InjectPointerMove(jar.scene->Screen(at));
            const auto start = std::chrono::steady_clock::now();
            jar.app.RunFrame(kyv::test::DragScene::kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        dragsBegun += jar.dragged->itemDragging() != nullptr ? 1 : 0;
        jar.scene->input->InjectPointerUp(jar.scene->Screen(left));
        jar.scene->Seconds(0.8f);  // the ghost flies back
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) {
        return frames.empty() ? 0.0 : frames[static_cast<std::size_t>(q * (frames.size() - 1))];
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    // Every pass must have dragged the ghost (1 when each did).
    state.counters["dragged"] = dragsBegun / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
