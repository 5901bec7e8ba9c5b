#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace eng;

// A frame of the game's size: 300 sprites on the board, and a UI of 200 elements (panels,
// icons in grids and rows) of which 50 are text labels, on a 540×960 screen.
struct BenchScene {
    explicit BenchScene(bool draw) {
        Screen::SetSize(540, 960);
        if (draw) {
            window = Window::Create({});
            renderer = &scene.AddSystem<Renderer>(std::make_unique<SdlRenderBackend>(*window));
        } else {
            renderer = &scene.AddSystem<Renderer>(std::make_unique<NullRenderBackend>());
        }
        GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(12);

        PixelCanvas art(64, 64);
        art.FillCircle({32, 32}, 30,
                       Paint::Radial({24, 24}, 40, Color::White(), {0.6f, 0.6f, 0.9f, 1}));
        auto sprite = art.ToSprite("piece", 64.0f);
        for (int i = 0; i < 300; ++i) {
            GameObject& go = scene.CreateGameObject("piece");
            go.transform().SetPosition({-6.0f + (i % 15) * 0.85f, -10.0f + (i / 15) * 0.9f, 0});
            go.transform().SetLocalRotationZ(static_cast<float>(i * 13 % 90));
            auto& r = go.AddComponent<SpriteRenderer>();
            r.SetSprite(sprite);
            r.SetSortingOrder(i % 7);
        }

        GameObject& root = scene.CreateGameObjectWith<RectTransform>("canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        PixelCanvas panelArt(48, 48);
        panelArt.FillRoundedRect({0, 0, 48, 48}, 16, Paint::Solid(Color::White()));
        auto panel = panelArt.ToSprite("panel");
        panel->SetBorder({16, 16, 16, 16});
        int elements = 0;
        // 10 panels, each with 4 rows holding 10 icons and 5 labels: 10 × (1 + 4 + 15) = 200.
        for (int p = 0; p < 10; ++p) {
            GameObject& box = scene.CreateGameObjectWith<RectTransform>("panel", &root.transform());
            auto& rt = static_cast<RectTransform&>(box.transform());
            rt.SetSizeDelta({500, 360});
            rt.SetAnchoredPosition({(p % 2 == 0 ? -260.0f : 260.0f), 760.0f - (p / 2) * 380.0f});
            Image& bg = box.AddComponent<Image>();
            bg.SetSprite(panel);
            bg.SetType(Image::Type::Sliced);
            auto& column = box.AddComponent<VerticalLayoutGroup>();
            column.SetChildControlWidth(true);
            column.SetChildControlHeight(true);
            column.SetChildForceExpandWidth(true);
            column.SetChildForceExpandHeight(true);
            ++elements;
            for (int row = 0; row < 4; ++row) {
                GameObject& line =
                    scene.CreateGameObjectWith<RectTransform>("row", &box.transform());
                line.AddComponent<HorizontalLayoutGroup>().SetSpacing(6);
                ++elements;
                for (int k = 0; k < (row < 3 ? 4 : 3); ++k) {
                    GameObject& cell =
                        scene.CreateGameObjectWith<RectTransform>("cell", &line.transform());
                    static_cast<RectTransform&>(cell.transform()).SetSizeDelta({100, 70});
                    if (row == 3 || (row == 2 && k < 2)) {
                        Text& t = cell.AddComponent<Text>();
                        t.SetFontSize(34);
                        t.SetText("Label " + std::to_string(p * 10 + k) + " <sprite=0>");
                        labels.push_back(&t);
                    } else {
                        cell.AddComponent<Image>().SetSprite(sprite);
                    }
                    ++elements;
                }
            }
        }
        elementCount = elements;
        renderer->Render();
    }

    std::unique_ptr<Window> window;
    Scene scene;
    Renderer* renderer = nullptr;
    std::vector<Text*> labels;
    int elementCount = 0;
};

void Report(benchmark::State& state, const BenchScene& s, double textSeconds, double frameSeconds) {
    state.counters["sprites"] = s.renderer->stats().sprites;
    state.counters["ui_elements"] = s.elementCount;
    state.counters["labels"] = static_cast<double>(s.labels.size());
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
    state.counters["text_share_pct"] = frameSeconds > 0 ? 100.0 * textSeconds / frameSeconds : 0.0;
}

// Labels unchanged: their drawings are cached, so text costs next to nothing.
void BM_FrameStaticText(benchmark::State& state) {
    BenchScene s(true);
    double text = 0, frame = 0;
    for (auto _ : state) {
        s.renderer->Render();
        text += s.renderer->stats().textSeconds;
        frame += s.renderer->stats().frameSeconds;
    }
    Report(state, s, text, frame);
}
BENCHMARK(BM_FrameStaticText)->Unit(benchmark::kMillisecond);

// Every label shows a new number each frame (counters ticking): all 50 are laid out and
// drawn again.
void BM_FrameAllTextChanging(benchmark::State& state) {
    BenchScene s(true);
    double text = 0, frame = 0;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (std::size_t i = 0; i < s.labels.size(); ++i) {
            s.labels[i]->SetText(std::to_string(tick * 50 + static_cast<int>(i)) + " <sprite=0>");
        }
        s.renderer->Render();
        text += s.renderer->stats().textSeconds;
        frame += s.renderer->stats().frameSeconds;
    }
    Report(state, s, text, frame);
}
BENCHMARK(BM_FrameAllTextChanging)->Unit(benchmark::kMillisecond);

// The same frame without pixels: canvas layout, sorting and geometry only (headless runs).
void BM_FrameHeadless(benchmark::State& state) {
    BenchScene s(false);
    for (auto _ : state) {
        s.renderer->Render();
    }
    Report(state, s, 0, 1);
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

// One UI hit test at a point over the panels.
void BM_UIRaycast(benchmark::State& state) {
    BenchScene s(false);
    GraphicRaycaster& raycaster = s.scene.GetSystem<UISystem>()->raycaster();
    for (auto _ : state) {
        benchmark::DoNotOptimize(raycaster.Raycast({135, 800}));
    }
}
BENCHMARK(BM_UIRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The software renderer, with no display needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
