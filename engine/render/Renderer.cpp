/*
 * Draws a scene's frame in a fixed order: cameras by depth, each with its sprites, particles,
 * texts and canvases sorted into one list, then overlay canvases on top. Each item is built into a
 * scratch mesh; Submit converts it to output pixels and appends it to a shared batch, which Flush
 * sends to the backend when the texture or clip changes. A clear, a read-back or the end of a
 * frame must come after a Flush, or pending triangles land out of order. For a backend that reads
 * no triangles, only canvas updates, sprite visibility and a few counts remain.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/text/TextSystem.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::uint8_t To8(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// Flips the rectangle to a top-left origin and rounds it outwards, so a partly touched pixel is
// included. On a screen 100 high, y 10.5 with height 20 spans 69.5 to 89.5 from the top and
// becomes row 69 with height 21.
PixelRect ToPixelRect(Rect bottomLeft, int screenHeight) {
    int x0 = static_cast<int>(std::floor(bottomLeft.x));
    int x1 = static_cast<int>(std::ceil(bottomLeft.x + bottomLeft.width));
    int yTop = static_cast<int>(std::floor(screenHeight - (bottomLeft.y + bottomLeft.height)));
    int yBottom = static_cast<int>(std::ceil(screenHeight - bottomLeft.y));
    return {x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
}

// One entry in a camera's sorted draw list. Exactly one of the four pointers is set, and it tells
// DrawCamera how to draw the entry. They are borrowed: `group` points into the renderer's groups_,
// so entries are valid only for the frame that made them.
struct WorldItem {
    DrawOrder order;
    SpriteRenderer* sprite = nullptr;
    ParticleSystemRenderer* particles = nullptr;
    TextMesh* text = nullptr;
    const UISortGroup* group = nullptr;
};

// A running total, read before and after a frame; the difference is that frame's share.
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

// Whether a camera that sees the layers of `mask` and the world rectangle `view` draws the
// sprite: not at all (no picture, or a layer it does not see), culled (outside the view), or
// seen.
enum class Sight { Hidden, Culled, Seen };

Sight SightOf(const SpriteRenderer& sprite, unsigned mask, const Rect& view) {
    // The mask of 31 keeps the shift within 32 bits, whatever the layer number.
    if (!sprite.sprite() || (mask & (1u << (sprite.gameObject().layer() & 31))) == 0) {
        return Sight::Hidden;
    }
    return sprite.bounds().ToRect().Overlaps(view) ? Sight::Seen : Sight::Culled;
}

}  // namespace

// What a camera draws, kept from frame to frame so that its storage is reused.
struct Renderer::CameraItems {
    std::vector<WorldItem> items;
};

Renderer::Renderer(Scene& scene, std::unique_ptr<IRenderBackend> backend)
    : SceneSystem(scene),
      backend_(std::move(backend)),
      cameraItems_(std::make_unique<CameraItems>()) {
    // Created up front because DrawCamera dereferences the SortingLayers system without testing
    // for null.
    scene.GetOrAddSystem<UISystem>();
    scene.GetOrAddSystem<SortingLayers>();
    scene.GetOrAddSystem<TextSystem>();
}

// Defined here, where CameraItems is a complete type, as the owning pointer needs in order to
// delete it.
Renderer::~Renderer() = default;

void Renderer::Render() {
    DrawFrame(false, nullptr, nullptr, nullptr);
}

bool Renderer::CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!backend_->drawsPixels()) {
        return false;
    }
    // Emptied first so that leftover bytes cannot pass for success: if the frame cannot begin or
    // nothing is read back, rgba stays empty and the result is false.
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
    // Reset before anything can return early, so a frame that does not begin leaves no figures
    // from the last one.
    stats_ = {};

    UISystem& ui = scene().GetOrAddSystem<UISystem>();
    // Runs ahead of both the full and the reduced path, since the game reads canvas layout even
    // when nothing is drawn.
    ui.UpdateCanvases();

    int w = Screen::width();
    int h = Screen::height();
    if (!backend_->BeginFrame(w, h)) {
        return;
    }
    // A capture takes the full path regardless, because it needs real triangles.
    if (!backend_->readsTriangles() && !capture) {
        // Nothing will look at this frame's triangles: only what the game reads of a frame.
        MarkSeenSprites();
        backend_->Present();
        stats_.frameSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        return;
    }
    // The remembered clip is dropped along with the backend's, so the first Flush of the frame
    // sets its own clip.
    clipApplied_ = false;
    appliedClip_.reset();
    backend_->SetClip(nullptr);
    backend_->Clear(background_, nullptr);

    // The overlay list and the cameras' draw lists hold pointers into groups_, so it must not
    // change again before the frame ends.
    ui.CollectSortGroupsInto(groups_);
    for (SpriteRenderer* sprite : scene().EnabledComponents<SpriteRenderer>()) {
        // Cleared once before all cameras, which only ever set it to true: a sprite seen by any
        // one of them counts as visible.
        sprite->SetVisibleThisFrame(false);
    }

    const auto& enabledCameras = scene().EnabledComponents<Camera>();
    cameras_.assign(enabledCameras.begin(), enabledCameras.end());
    // By depth, cameras of one depth in the order they were added (an insertion sort: there
    // are few, and it needs no buffer as std::stable_sort does).
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        // The strict comparison stops at an equal depth, which is what keeps the order of
        // addition.
        for (std::size_t j = i; j > 0 && cameras_[j]->depth() < cameras_[j - 1]->depth(); --j) {
            std::swap(cameras_[j], cameras_[j - 1]);
        }
    }
    for (Camera* camera : cameras_) {
        DrawCamera(*camera, groups_, h);
        ++stats_.cameras;
    }

    // Overlays (and camera canvases whose camera is gone) on top of every camera.
    overlays_.clear();
    for (const UISortGroup& g : groups_) {
        if (g.camera == nullptr) {
            overlays_.push_back(&g);
        }
    }
    // The sequence makes every key distinct, so a plain sort keeps the order stable without
    // the buffer std::stable_sort allocates.
    std::sort(overlays_.begin(), overlays_.end(), [](const UISortGroup* a, const UISortGroup* b) {
        return DrawnBefore(DrawOrderOf(*a), DrawOrderOf(*b));
    });
    // Overlays under an opaque full-screen element (a loading screen over the home screen)
    // are neither built nor drawn: their texts are not laid out into pixels and their
    // pictures not uploaded until they can be seen.
    const std::optional<OverlayCover> cover = FindOverlayCover(w, h);
    // With a cover at element 3 of group 2, groups 0 and 1 are skipped, group 2 starts at element
    // 3, and later groups are drawn from their first element. Without a cover, everything is
    // drawn.
    for (std::size_t i = cover ? cover->group : 0; i < overlays_.size(); ++i) {
        DrawUIGroup(*overlays_[i], h, cover && i == cover->group ? cover->element : 0);
    }
    // The last batch is still waiting here; without this it would be missing from both the
    // captured pixels and the presented frame.
    Flush();

    if (capture && rgba != nullptr) {
        backend_->ReadPixels(*rgba, *width, *height);
    }
    backend_->Present();
    stats_.textSeconds = TextSeconds(scene()) - textBefore;
    stats_.textRasterizations = TextRasterCount(scene()) - rasterBefore;
    stats_.frameSeconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// The reduced frame for a backend that ignores triangles. It uses the same SightOf test as
// DrawCamera, so the game reads the same visibility with or without drawing. A sprite seen by two
// cameras is counted twice, as it would be drawn twice.
void Renderer::MarkSeenSprites() {
    const auto& sprites = scene().EnabledComponents<SpriteRenderer>();
    for (SpriteRenderer* sprite : sprites) {
        sprite->SetVisibleThisFrame(false);
    }
    for (Camera* camera : scene().EnabledComponents<Camera>()) {
        ++stats_.cameras;
        const Rect view = camera->WorldRect();
        const unsigned mask = camera->cullingMask();
        for (SpriteRenderer* sprite : sprites) {
            const Sight sight = SightOf(*sprite, mask, view);
            if (sight == Sight::Seen) {
                sprite->SetVisibleThisFrame(true);
                ++stats_.sprites;
            } else if (sight == Sight::Culled) {
                ++stats_.spritesCulled;
            }
        }
    }
}

void Renderer::DrawCamera(const Camera& camera, const std::vector<UISortGroup>& groups,
                          int screenHeight) {
    // The previous triangles must be sent before this camera clears its area, or they would be
    // painted over the new background.
    Flush();
    Rect viewport = camera.pixelRect();
    PixelRect area = ToPixelRect(viewport, screenHeight);
    if (camera.clearsBackground()) {
        // The clear must not be cut by a clip left from earlier drawing. The backend's clip then
        // no longer matches the remembered one, so the next Flush has to set it again.
        backend_->SetClip(nullptr);
        clipApplied_ = false;
        backend_->Clear(camera.backgroundColor(), &area);
    }
    const SortingLayers& layers = *scene().GetSystem<SortingLayers>();
    Rect view = camera.WorldRect();
    unsigned mask = camera.cullingMask();
    std::vector<WorldItem>& items = cameraItems_->items;
    items.clear();
    // Runs on through sprites, particles and texts and counts skipped ones too, so an item's
    // number depends on its place among the enabled components and does not shift when others
    // leave the view.
    int sequence = 0;
    for (SpriteRenderer* sprite : scene().EnabledComponents<SpriteRenderer>()) {
        ++sequence;
        const Sight sight = SightOf(*sprite, mask, view);
        if (sight != Sight::Seen) {
            // Hidden sprites are left out of the count; only those outside the view were culled.
            stats_.spritesCulled += sight == Sight::Culled ? 1 : 0;
            continue;
        }
        WorldItem item;
        item.order =
            DrawOrder::World(camera.depth(), layers.IndexOf(sprite->sortingLayerName()),
                             sprite->sortingOrder(), sprite->transform().position().z, sequence);
        item.sprite = sprite;
        items.push_back(item);
    }
    for (ParticleSystemRenderer* particles : scene().EnabledComponents<ParticleSystemRenderer>()) {
        ++sequence;
        // These tests come before WorldRect, which walks every particle.
        if (!particles->HasParticles() ||
            (mask & (1u << (particles->gameObject().layer() & 31))) == 0) {
            continue;
        }
        if (!particles->WorldRect().Overlaps(view)) {
            continue;
        }
        WorldItem item;
        item.order = DrawOrder::World(camera.depth(), layers.IndexOf(particles->sortingLayerName()),
                                      particles->sortingOrder(),
                                      particles->transform().position().z, sequence);
        item.particles = particles;
        items.push_back(item);
    }
    for (TextMesh* text : scene().EnabledComponents<TextMesh>()) {
        ++sequence;
        // Texts are filtered by content and layer only; one outside the view still enters the
        // list.
        if (text->text().empty() || (mask & (1u << (text->gameObject().layer() & 31))) == 0) {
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
        // A canvas belonging to this camera joins the same list as the world items, so it can be
        // sorted between sprites.
        if (g.camera != &camera) {
            continue;
        }
        WorldItem item;
        item.order = DrawOrderOf(g);
        item.group = &g;
        items.push_back(item);
    }
    // Sequences are distinct, so a plain sort (which allocates no buffer) gives a stable order.
    std::sort(items.begin(), items.end(),
              [](const WorldItem& a, const WorldItem& b) { return DrawnBefore(a.order, b.order); });

    std::optional<PixelRect> viewportClip = area;
    bool pixels = backend_->drawsPixels();
    for (const WorldItem& item : items) {
        if (item.sprite != nullptr) {
            // One scratch mesh serves every item: Submit copies its vertices into the batch, so
            // the next item may overwrite it.
            item.sprite->BuildMesh(scratch_);
            Submit(scratch_, item.sprite->transform().localToWorld(), &camera, 1.0f, viewportClip,
                   screenHeight);
            item.sprite->SetVisibleThisFrame(true);
            ++stats_.sprites;
        } else if (item.particles != nullptr) {
            // The particles' quads are already in world units.
            item.particles->BuildMesh(scratch_);
            Submit(scratch_, Affine2D::Identity(), &camera, 1.0f, viewportClip, screenHeight);
            ++stats_.particleSystems;
        } else if (item.text != nullptr) {
            Vec3 scale = item.text->transform().lossyScale();
            float upp = camera.unitsPerPixel();
            // Output pixels per local unit of the text, which tells BuildMesh the resolution
            // needed: a scale of 2 at 0.01 units per pixel gives 200. The absolute value handles
            // flipped texts, and a camera without a usable scale gives 0.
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

// Both the cover test and the drawing take their context from here, so the mesh judged opaque is
// built under the same settings as the one drawn.
UIRenderContext Renderer::RenderContextOf(const UISortGroup& group) {
    UIRenderContext context;
    context.text = &scene().GetOrAddSystem<TextSystem>().engine();
    context.pixelScale = group.pixelScale;
    context.drawPixels = backend_->drawsPixels();
    return context;
}

// Searches from the topmost element down, so the first hit hides the most. Everything beneath is
// added to the covered count: with groups of 4 and 5 elements below and the hit at element 3 of
// its own group, that is 4 + 5 + 3 = 12.
std::optional<Renderer::OverlayCover> Renderer::FindOverlayCover(int screenWidth,
                                                                 int screenHeight) {
    for (std::size_t g = overlays_.size(); g-- > 0;) {
        const UISortGroup& group = *overlays_[g];
        for (std::size_t e = group.elements.size(); e-- > 0;) {
            if (CoversScreen(group.elements[e], group, screenWidth, screenHeight)) {
                for (std::size_t below = 0; below < g; ++below) {
                    stats_.uiElementsCovered += static_cast<int>(overlays_[below]->elements.size());
                }
                stats_.uiElementsCovered += static_cast<int>(e);
                return OverlayCover{g, e};
            }
        }
    }
    return std::nullopt;
}

// An element covers the screen when it draws one straight quad over all of it, of one
// colour at full opacity, with no picture or a picture without a single see-through pixel,
// and no clip that cuts it: whatever was drawn beneath it is painted over. Overlay
// elements are placed in screen pixels, so their rectangle is checked first, and only an
// element as large as the screen has its mesh built here.
bool Renderer::CoversScreen(const UIDrawElement& element, const UISortGroup& group, int screenWidth,
                            int screenHeight) {
    if (!element.visible || element.alpha < 1.0f || element.graphic->drawColor().a < 1.0f) {
        return false;
    }
    const RectTransform* rect = element.graphic->rectTransform();
    if (rect == nullptr) {
        return false;
    }
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    const auto containsScreen = [w, h](float left, float bottom, float right, float top) {
        return left <= 0.0f && bottom <= 0.0f && right >= w && top >= h;
    };
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    float right = std::numeric_limits<float>::lowest();
    // lowest() is needed here: min() of a float is the smallest positive value and would hide a
    // negative right edge.
    float top = right;
    // This is the upright box around the corners, so a turned rectangle can still pass; the corner
    // test at the end rejects it.
    for (const Vec3& corner : rect->GetWorldCorners()) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    if (!containsScreen(left, bottom, right, top)) {
        return false;
    }
    if (element.clipped) {
        const Rect& clip = element.clip;
        if (!containsScreen(clip.x, clip.y, clip.x + clip.width, clip.y + clip.height)) {
            return false;
        }
    }
    element.graphic->PopulateMesh(coverScratch_, RenderContextOf(group));
    const Mesh2D& mesh = coverScratch_;
    // Two triangles over four corners in this exact order. A mesh with other indices is turned
    // down even if it would fill the same area, so at worst a cover is missed and more is drawn.
    constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    if (mesh.vertices.size() != 4 ||
        !std::equal(mesh.indices.begin(), mesh.indices.end(), kQuad.begin(), kQuad.end()) ||
        (mesh.texture != nullptr && !mesh.texture->IsOpaque())) {
        return false;
    }
    std::array<Vec2, 4> corners;
    const Affine2D& toWorld = element.graphic->transform().localToWorld();
    for (std::size_t i = 0; i < 4; ++i) {
        const MeshVertex& v = mesh.vertices[i];
        // Compared after rounding to 8 bits, since that is the alpha the backend receives: 0.999
        // becomes 255 and passes, 0.998 becomes 254 and does not.
        if (To8(v.color.a * element.alpha) != 255) {
            return false;
        }
        corners[i] = toWorld.TransformPoint(v.position);
    }
    // A quad straight on screen (bottom-left, top-left, top-right, bottom-right) as large as
    // the screen or larger.
    const auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    // Corners 0 and 1 must share the left side, 2 and 3 the right, 1 and 2 the top, 0 and 3 the
    // bottom, each within a thousandth of a pixel. The last check takes corner 0 as the bottom
    // left and 2 as the top right, so a mirrored quad fails.
    return same(corners[0].x, corners[1].x) && same(corners[2].x, corners[3].x) &&
           same(corners[1].y, corners[2].y) && same(corners[0].y, corners[3].y) &&
           containsScreen(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

// Draws the group's elements in list order, from `firstElement` on. An overlay has no camera: its
// positions are already screen pixels and it is clipped only where an element asks for it. A
// camera's canvas is held to that camera's viewport as well.
void Renderer::DrawUIGroup(const UISortGroup& group, int screenHeight, std::size_t firstElement) {
    const UIRenderContext context = RenderContextOf(group);
    std::optional<PixelRect> cameraClip;
    if (group.camera != nullptr) {
        cameraClip = ToPixelRect(group.camera->pixelRect(), screenHeight);
    }
    for (std::size_t i = firstElement; i < group.elements.size(); ++i) {
        const UIDrawElement& e = group.elements[i];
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
                // Intersects the element's clip with the viewport: spans of 0 to 100 and 60 to 160
                // leave x = 60, width 40. Rectangles that do not meet come out with zero size, and
                // the element is skipped below.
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

// Appends a mesh to the pending batch, converted to output pixels and 8-bit colour. Neighbours in
// draw order that share a texture and clip thus become one draw call; nothing is reordered to gain
// more.
void Renderer::Submit(const Mesh2D& mesh, const Affine2D& toWorld, const Camera* camera,
                      float alpha, const std::optional<PixelRect>& clip, int screenHeight) {
    if (mesh.empty()) {
        return;
    }
    if (mesh.texture != batchTexture_ || clip != batchClip_) {
        // Must come before the two assignments, because Flush draws the waiting triangles with the
        // old texture and clip.
        Flush();
        batchTexture_ = mesh.texture;
        batchClip_ = clip;
    }
    // Mesh indices count from 0, so they are shifted past the vertices already waiting: with 4 in
    // the batch, index 2 becomes 6.
    int base = static_cast<int>(batchVertices_.size());
    for (const MeshVertex& v : mesh.vertices) {
        Vec3 world = toWorld.TransformPoint(Vec3{v.position.x, v.position.y, 0.0f});
        Vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
        ScreenVertex sv;
        sv.x = screen.x;
        // World and screen points have y pointing up, the backend has it pointing down.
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

// Sends the pending batch and empties it. Calling it with nothing pending does nothing, so callers
// may flush freely.
void Renderer::Flush() {
    if (batchIndices_.empty()) {
        return;
    }
    // The clip is set only when it differs from the one the backend has, or when that is unknown
    // after a clear or at the start of a frame.
    if (!clipApplied_ || batchClip_ != appliedClip_) {
        backend_->SetClip(batchClip_ ? &*batchClip_ : nullptr);
        appliedClip_ = batchClip_;
        clipApplied_ = true;
    }
    backend_->DrawTriangles(batchTexture_.get(), batchVertices_, batchIndices_);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
    // Clearing keeps the vectors' storage, so later batches of similar size need no new
    // allocation.
    batchVertices_.clear();
    batchIndices_.clear();
}

}  // namespace eng
