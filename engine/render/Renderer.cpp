#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/DrawOrder.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/text/TextSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::uint8_t To8(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

PixelRect ToPixelRect(Rect bottomLeft, int screenHeight) {
    int x0 = static_cast<int>(std::floor(bottomLeft.x));
    int x1 = static_cast<int>(std::ceil(bottomLeft.x + bottomLeft.width));
    int yTop = static_cast<int>(std::floor(screenHeight - (bottomLeft.y + bottomLeft.height)));
    int yBottom = static_cast<int>(std::ceil(screenHeight - bottomLeft.y));
    return {x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
}

struct WorldItem {
    DrawOrder order;
    SpriteRenderer* sprite = nullptr;
    TextMesh* text = nullptr;
    const UISortGroup* group = nullptr;
};

double TextSeconds(Scene& scene) {
    if (auto* ts = scene.GetSystem<TextSystem>()) {
        return ts->engine().stats().layoutSeconds + ts->engine().stats().rasterSeconds;
    }
    return 0.0;
}

std::uint64_t TextRasterCount(Scene& scene) {
    if (auto* ts = scene.GetSystem<TextSystem>()) {
        return ts->engine().stats().rasterizations;
    }
    return 0;
}

}  // namespace

Renderer::Renderer(Scene& scene, std::unique_ptr<IRenderBackend> backend)
    : SceneSystem(scene), backend_(std::move(backend)) {
    scene.GetOrAddSystem<UISystem>();
    scene.GetOrAddSystem<SortingLayers>();
    scene.GetOrAddSystem<TextSystem>();
}

Renderer::~Renderer() = default;

void Renderer::Render() {
    DrawFrame(false, nullptr, nullptr, nullptr);
}

bool Renderer::CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!backend_->drawsPixels()) {
        return false;
    }
    rgba.clear();
    width = 0;
    height = 0;
    DrawFrame(true, &rgba, &width, &height);
    return !rgba.empty();
}

bool Renderer::WriteScreenshot(const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    if (!CaptureFrame(rgba, w, h)) {
        Log::ErrorF("Cannot write screenshot {}: the renderer draws no pixels", file.string());
        return false;
    }
    Texture image(w, h, std::move(rgba), "screenshot");
    return image.SavePng(file);
}

void Renderer::DrawFrame(bool capture, std::vector<std::uint8_t>* rgba, int* width, int* height) {
    auto start = SteadyClock::now();
    double textBefore = TextSeconds(scene());
    std::uint64_t rasterBefore = TextRasterCount(scene());
    stats_ = {};

    UISystem& ui = scene().GetOrAddSystem<UISystem>();
    ui.UpdateCanvases();

    int w = Screen::width();
    int h = Screen::height();
    if (!backend_->BeginFrame(w, h)) {
        return;
    }
    clipApplied_ = false;
    appliedClip_.reset();
    backend_->SetClip(nullptr);
    backend_->Clear(background_, nullptr);

    std::vector<UISortGroup> groups = ui.CollectSortGroups();
    for (auto* sprite : scene().FindObjectsOfType<SpriteRenderer>()) {
        sprite->SetVisibleThisFrame(false);
    }

    std::vector<Camera*> cameras;
    for (Camera* c : scene().FindObjectsOfType<Camera>()) {
        if (c->enabled()) {
            cameras.push_back(c);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* camera : cameras) {
        DrawCamera(*camera, groups, h);
        ++stats_.cameras;
    }

    // Overlays (and camera canvases whose camera is gone) on top of every camera.
    std::vector<const UISortGroup*> overlays;
    for (const UISortGroup& g : groups) {
        if (g.camera == nullptr) {
            overlays.push_back(&g);
        }
    }
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const UISortGroup* a, const UISortGroup* b) {
                         return DrawnBefore(DrawOrderOf(*a), DrawOrderOf(*b));
                     });
    for (const UISortGroup* g : overlays) {
        DrawUIGroup(*g, h);
    }
    Flush();

    if (capture && rgba != nullptr) {
        backend_->ReadPixels(*rgba, *width, *height);
    }
    backend_->Present();
    stats_.textSeconds = TextSeconds(scene()) - textBefore;
    stats_.textRasterizations = TextRasterCount(scene()) - rasterBefore;
    stats_.frameSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
}

void Renderer::DrawCamera(const Camera& camera, std::vector<UISortGroup>& groups,
                          int screenHeight) {
    Flush();
    Rect viewport = camera.pixelRect();
    PixelRect area = ToPixelRect(viewport, screenHeight);
    if (camera.clearsBackground()) {
        backend_->SetClip(nullptr);
        clipApplied_ = false;
        backend_->Clear(camera.backgroundColor(), &area);
    }
    const SortingLayers& layers = *scene().GetSystem<SortingLayers>();
    Rect view = camera.WorldRect();
    unsigned mask = camera.cullingMask();
    std::vector<WorldItem> items;
    int sequence = 0;
    for (SpriteRenderer* sprite : scene().FindObjectsOfType<SpriteRenderer>()) {
        ++sequence;
        if (!sprite->enabled() || !sprite->sprite() ||
            (mask & (1u << (sprite->gameObject().layer() & 31))) == 0) {
            continue;
        }
        if (!sprite->bounds().ToRect().Overlaps(view)) {
            ++stats_.spritesCulled;
            continue;
        }
        WorldItem item;
        item.order =
            DrawOrder::World(camera.depth(), layers.IndexOf(sprite->sortingLayerName()),
                             sprite->sortingOrder(), sprite->transform().position().z, sequence);
        item.sprite = sprite;
        items.push_back(item);
    }
    for (TextMesh* text : scene().FindObjectsOfType<TextMesh>()) {
        ++sequence;
        if (!text->enabled() || text->text().empty() ||
            (mask & (1u << (text->gameObject().layer() & 31))) == 0) {
            continue;
        }
        WorldItem item;
        item.order =
            DrawOrder::World(camera.depth(), layers.IndexOf(text->sortingLayerName()),
                             text->sortingOrder(), text->transform().position().z, sequence);
        item.text = text;
        items.push_back(item);
    }
    for (const UISortGroup& g : groups) {
        if (g.camera != &camera) {
            continue;
        }
        WorldItem item;
        item.order = DrawOrderOf(g);
        item.group = &g;
        items.push_back(item);
    }
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return DrawnBefore(a.order, b.order);
    });

    std::optional<PixelRect> viewportClip = area;
    bool pixels = backend_->drawsPixels();
    for (const WorldItem& item : items) {
        if (item.sprite != nullptr) {
            item.sprite->BuildMesh(scratch_);
            Submit(scratch_, item.sprite->transform().localToWorld(), &camera, 1.0f, viewportClip,
                   screenHeight);
            item.sprite->SetVisibleThisFrame(true);
            ++stats_.sprites;
        } else if (item.text != nullptr) {
            Vec3 scale = item.text->transform().lossyScale();
            float upp = camera.unitsPerPixel();
            float ppu = upp > 0 ? std::fabs(scale.y) / upp : 0.0f;
            item.text->BuildMesh(scratch_, ppu, pixels);
            Submit(scratch_, item.text->transform().localToWorld(), &camera, 1.0f, viewportClip,
                   screenHeight);
            ++stats_.worldTexts;
        } else if (item.group != nullptr) {
            DrawUIGroup(*item.group, screenHeight);
        }
    }
    Flush();
}

void Renderer::DrawUIGroup(const UISortGroup& group, int screenHeight) {
    UIRenderContext context;
    context.text = &scene().GetOrAddSystem<TextSystem>().engine();
    context.pixelScale = group.pixelScale;
    context.drawPixels = backend_->drawsPixels();
    std::optional<PixelRect> cameraClip;
    if (group.camera != nullptr) {
        cameraClip = ToPixelRect(group.camera->pixelRect(), screenHeight);
    }
    for (const UIDrawElement& e : group.elements) {
        if (!e.visible || e.alpha <= 0.0f || e.graphic->drawColor().a <= 0.0f) {
            continue;
        }
        e.graphic->PopulateMesh(scratch_, context);
        if (scratch_.empty()) {
            continue;
        }
        std::optional<PixelRect> clip = cameraClip;
        if (e.clipped) {
            PixelRect c = ToPixelRect(e.clip, screenHeight);
            if (clip) {
                int x0 = std::max(c.x, clip->x);
                int y0 = std::max(c.y, clip->y);
                int x1 = std::min(c.x + c.width, clip->x + clip->width);
                int y1 = std::min(c.y + c.height, clip->y + clip->height);
                c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            }
            if (c.width <= 0 || c.height <= 0) {
                continue;
            }
            clip = c;
        }
        Submit(scratch_, e.graphic->transform().localToWorld(), group.camera, e.alpha, clip,
               screenHeight);
        ++stats_.uiElements;
    }
}

void Renderer::Submit(const Mesh2D& mesh, const Affine2D& toWorld, const Camera* camera,
                      float alpha, const std::optional<PixelRect>& clip, int screenHeight) {
    if (mesh.empty()) {
        return;
    }
    if (mesh.texture != batchTexture_ || clip != batchClip_) {
        Flush();
        batchTexture_ = mesh.texture;
        batchClip_ = clip;
    }
    int base = static_cast<int>(batchVertices_.size());
    for (const MeshVertex& v : mesh.vertices) {
        Vec3 world = toWorld.TransformPoint(Vec3{v.position.x, v.position.y, 0.0f});
        Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
        ScreenVertex sv;
        sv.x = screen.x;
        sv.y = static_cast<float>(screenHeight) - screen.y;
        sv.r = To8(v.color.r);
        sv.g = To8(v.color.g);
        sv.b = To8(v.color.b);
        sv.a = To8(v.color.a * alpha);
        sv.u = v.uv.x;
        sv.v = v.uv.y;
        batchVertices_.push_back(sv);
    }
    for (int i : mesh.indices) {
        batchIndices_.push_back(base + i);
    }
}

void Renderer::Flush() {
    if (batchIndices_.empty()) {
        return;
    }
    if (!clipApplied_ || batchClip_ != appliedClip_) {
        backend_->SetClip(batchClip_ ? &*batchClip_ : nullptr);
        appliedClip_ = batchClip_;
        clipApplied_ = true;
    }
    backend_->DrawTriangles(batchTexture_.get(), batchVertices_, batchIndices_);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
    batchVertices_.clear();
    batchIndices_.clear();
}

}  // namespace eng
