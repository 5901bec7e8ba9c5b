/*
 * Draws frames through SDL's 2D renderer, using either the one shared with a window or a software
 * renderer that paints into a surface in memory. A frame runs from BeginFrame through Clear,
 * SetClip and DrawTriangles calls in painting order to Present, and ReadPixels copies the result
 * out. DrawTriangles gets its SDL texture from Upload, which caches one per texture id and
 * refreshes it when the version changes. Present drops the ones that have gone unused, with frame_
 * as the clock.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

// DrawTriangles hands ScreenVertex arrays to SDL by reinterpret_cast, so size and field offsets
// have to agree or SDL would read colours and texture coordinates from the wrong bytes.
static_assert(sizeof(ScreenVertex) == sizeof(SDL_Vertex), "vertex layouts must match");
static_assert(offsetof(ScreenVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(ScreenVertex, u) == offsetof(SDL_Vertex, tex_coord));

// A texture last drawn in frame 10 outlives the Present of frame 130 (difference 120) and is
// destroyed in that of frame 131.
constexpr std::int64_t kEvictAfterFrames = 120;

// Adding 0.5 before the truncating cast rounds to the nearest step: 0.5 gives 128, and 1.0 gives
// 255.5, cut to 255.
std::uint8_t To8(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

// Holds a share of the window's renderer, so the renderer stays alive as long as this backend
// does. renderer_ is read out of rendererOwner_, which therefore has to be declared, and so
// initialised, first.
SdlRenderBackend::SdlRenderBackend(Window& window)
    : rendererOwner_(window.sharedRenderer()),
      renderer_(rendererOwner_.get()),
      softwareWindow_(window.isSoftware()) {}

// Returns null when the surface or its renderer cannot be made; the half-built backend is then
// destroyed on return.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    backend->offscreen_ = true;
    if (!backend->MakeOffscreen(width, height)) {
        return nullptr;
    }
    return backend;
}

// Replaces surface and renderer together, because a software renderer is bound to the surface it
// was created on. Teardown runs from the dependent to its base: textures, renderer, surface. On
// failure renderer_ stays null, which turns the drawing methods into no-ops.
bool SdlRenderBackend::MakeOffscreen(int width, int height) {
    FreeTextures();
    rendererOwner_.reset();
    renderer_ = nullptr;
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    // The same pixel format as a software window's surface, so both draw the same pixels.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_RGB888);
    if (surface_ == nullptr) {
        Log::ErrorF("Cannot create the offscreen image: {}", SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (renderer == nullptr) {
        Log::ErrorF("Cannot create the software renderer: {}", SDL_GetError());
        return false;
    }
    rendererOwner_ = std::shared_ptr<SDL_Renderer>(renderer, SDL_DestroyRenderer);
    renderer_ = renderer;
    // Read back from the surface because the requested size may have been raised to 1.
    screenWidth_ = surface_->w;
    screenHeight_ = surface_->h;
    return true;
}

SdlRenderBackend::~SdlRenderBackend() {
    FreeTextures();
    rendererOwner_.reset();
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

// Must run while the renderer that made the textures still exists: destroying a renderer frees its
// textures too, and the cached handles would dangle.
void SdlRenderBackend::FreeTextures() {
    for (auto& [id, upload] : textures_) {
        SDL_DestroyTexture(upload.texture);
    }
    textures_.clear();
}

// An offscreen backend is rebuilt when the requested size changes. That empties the texture cache,
// so textures are uploaded again as they are next drawn.
bool SdlRenderBackend::BeginFrame(int width, int height) {
    if (offscreen_ && (surface_ == nullptr || surface_->w != width || surface_->h != height)) {
        if (!MakeOffscreen(width, height)) {
            return false;
        }
    }
    if (renderer_ == nullptr) {
        return false;
    }
    ++frame_;
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    // The window's drawable may lag behind the screen size for a frame: draw in screen
    // pixels and let SDL scale.
    int outW = screenWidth_;
    int outH = screenHeight_;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Example: a screen 1000 pixels wide on an output 2000 wide gives a scale of 2, so x = 300
    // lands on output column 600.
    scaleX_ = static_cast<float>(outW) / screenWidth_;
    scaleY_ = static_cast<float>(outH) / screenHeight_;
    SDL_RenderSetScale(renderer_, scaleX_, scaleY_);
    // Clip and scale persist in the renderer between frames; without this the last frame's clip
    // would still cut the new one.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderBackend::Clear(Color color, const PixelRect* area) {
    if (renderer_ == nullptr) {
        return;
    }
    // DrawTriangles leaves blending on, so it is switched off again here: a clear replaces the
    // pixels, alpha included.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, To8(color.r), To8(color.g), To8(color.b), To8(color.a));
    // An area over the whole screen, unclipped, is cleared as the whole target: the same
    // pixels, and the GL renderer needs no draw state for an unblended plain fill (on a
    // software GL driver that state's first use builds a pipeline before the first frame).
    const bool wholeScreen =
        area == nullptr || (area->x <= 0 && area->y <= 0 && area->x + area->width >= screenWidth_ &&
                            area->y + area->height >= screenHeight_ &&
                            SDL_RenderIsClipEnabled(renderer_) == SDL_FALSE);
    if (wholeScreen) {
        // SDL_RenderClear ignores the clip rectangle, which is why an area clear takes this path
        // only when no clip is set.
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_Rect r{area->x, area->y, area->width, area->height};
    SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderBackend::SetClip(const PixelRect* clip) {
    if (renderer_ == nullptr) {
        return;
    }
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // A negative size becomes an empty rectangle. Clipping then stays on, unlike with null, which
    // lifts it.
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Returns the cached texture while the version matches. Otherwise it rewrites the pixels in place
// if the size is unchanged, or creates a new texture. A change of pixels or filter mode reaches
// SDL only along with a new version. Returns null if creation fails.
SDL_Texture* SdlRenderBackend::Upload(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end() && it->second.version == texture.version()) {
        it->second.lastUsedFrame = frame_;
        return it->second.texture;
    }
    SDL_Texture* sdl = nullptr;
    if (it != textures_.end()) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
        // An SDL texture's size is fixed at creation, so only an equal size allows reuse.
        if (w == texture.width() && h == texture.height()) {
            sdl = it->second.texture;
        } else {
            SDL_DestroyTexture(it->second.texture);
        }
    }
    if (sdl == nullptr) {
        sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                texture.width(), texture.height());
        if (sdl == nullptr) {
            Log::ErrorF("Cannot upload texture {}: {}", texture.name(), SDL_GetError());
            // The entry's old texture was destroyed above; leaving the entry would get the same
            // handle used or destroyed again later.
            if (it != textures_.end()) {
                textures_.erase(it);
            }
            return nullptr;
        }
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(sdl, texture.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                           : SDL_ScaleModeLinear);
    // The last argument is the length of a row in bytes, at four bytes per pixel: 256 for a width
    // of 64.
    SDL_UpdateTexture(sdl, nullptr, texture.pixels().data(), texture.width() * 4);
    textures_[texture.id()] = {sdl, texture.version(), frame_};
    return sdl;
}

namespace {

bool Same(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// The quads that the engine's meshes are made of (corners bottom-left, top-left, top-right,
// bottom-right, two triangles 0-1-2 and 0-2-3) when they lie straight on screen with
// straight texture coordinates and one colour: those can be copied instead of rasterised.
bool IsStraightQuad(const ScreenVertex* v) {
    // Reads four consecutive vertices, so the caller checks the range first. Screen y grows
    // downwards, hence the bottom-left corner has the larger y. The strict comparisons turn away
    // mirrored and empty quads, which go to the rasteriser instead.
    return Same(v[0].x, v[1].x) && Same(v[2].x, v[3].x) && Same(v[1].y, v[2].y) &&
           Same(v[0].y, v[3].y) && v[2].x > v[0].x && v[0].y > v[1].y && Same(v[0].u, v[1].u) &&
           Same(v[2].u, v[3].u) && Same(v[1].v, v[2].v) && Same(v[0].v, v[3].v) &&
           v[2].u > v[0].u && v[0].v > v[1].v && v[0].r == v[1].r && v[0].r == v[2].r &&
           v[0].r == v[3].r && v[0].g == v[1].g && v[0].g == v[2].g && v[0].g == v[3].g &&
           v[0].b == v[1].b && v[0].b == v[2].b && v[0].b == v[3].b && v[0].a == v[1].a &&
           v[0].a == v[2].a && v[0].a == v[3].a;
}

}  // namespace

void SdlRenderBackend::DrawTriangles(const Texture* texture,
                                     const std::vector<ScreenVertex>& vertices,
                                     const std::vector<int>& indices) {
    if (renderer_ == nullptr || vertices.empty() || indices.empty()) {
        return;
    }
    // A null sdl, from no texture or a failed upload, means drawing in plain vertex colour.
    SDL_Texture* sdl = texture ? Upload(*texture) : nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!offscreen_ && !softwareWindow_) {
        SDL_RenderGeometry(renderer_, sdl, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return;
    }
    // Software drawing: copy straight quads (much faster than rasterising their
    // triangles), rasterise the rest, keeping the order.
    const float texW = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float texH = texture ? static_cast<float>(texture->height()) : 1.0f;
    // Indices before pendingStart are dealt with; those from it up to i wait to be rasterised in
    // one call. With quads rotated, straight, rotated: the first waits, the second flushes 0 to 6,
    // is copied and moves pendingStart to 12, and the last flush draws 12 to 18.
    std::size_t pendingStart = 0;
    // Does not advance pendingStart; callers inside the loop do that once they have handled their
    // own quad.
    auto flushPending = [&](std::size_t end) {
        if (end > pendingStart) {
            SDL_RenderGeometry(renderer_, sdl, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                               static_cast<int>(vertices.size()), indices.data() + pendingStart,
                               static_cast<int>(end - pendingStart));
        }
    };
    for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
        int b = indices[i];
        // Also proves that vertices b to b + 3 exist before IsStraightQuad reads them.
        bool quadPattern = indices[i + 1] == b + 1 && indices[i + 2] == b + 2 &&
                           indices[i + 3] == b && indices[i + 4] == b + 2 &&
                           indices[i + 5] == b + 3 && b >= 0 &&
                           static_cast<std::size_t>(b + 3) < vertices.size();
        if (!quadPattern || !IsStraightQuad(&vertices[static_cast<std::size_t>(b)])) {
            continue;
        }
        const ScreenVertex* v = &vertices[static_cast<std::size_t>(b)];
        // A copied rectangle covers whole pixels. Rounding each edge (rather than the corner
        // and the size apart) gives quads that share an edge the same pixel boundary there,
        // so no column or row of what lies below shows between them.
        float left = std::round(v[1].x);
        float top = std::round(v[1].y);
        // Edges at 10.4 and 20.6 become 10 and 21, and a neighbour starting at 20.6 starts at 21
        // too. Rounding the size 10.2 to 10 would end at 20 and leave a gap.
        SDL_FRect dst{left, top, std::round(v[2].x) - left, std::round(v[0].y) - top};
        if (dst.w <= 0 || dst.h <= 0) {
            flushPending(i);
            pendingStart = i + 6;  // covers no pixel centre
            continue;
        }
        if (sdl == nullptr) {
            flushPending(i);
            SDL_SetRenderDrawColor(renderer_, v[0].r, v[0].g, v[0].b, v[0].a);
            SDL_RenderFillRectF(renderer_, &dst);
            pendingStart = i + 6;
            continue;
        }
        // The source rectangle in texels: on a texture 64 wide, u from 0.25 to 0.5 gives x 16 and
        // width 16, which can be copied, while u starting at 0.26 gives 16.64 and is rasterised.
        float sx = v[1].u * texW;
        float sy = v[1].v * texH;
        float sw = (v[2].u - v[1].u) * texW;
        float sh = (v[0].v - v[1].v) * texH;
        SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                     static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
        // Only whole texels can be copied.
        if (!Same(static_cast<float>(src.x), sx) || !Same(static_cast<float>(src.y), sy) ||
            !Same(static_cast<float>(src.w), sw) || !Same(static_cast<float>(src.h), sh) ||
            src.w <= 0 || src.h <= 0) {
            // pendingStart stays put, so the quad joins the waiting range and is still drawn.
            continue;
        }
        // Earlier waiting triangles go first, or this copy would end up beneath them.
        flushPending(i);
        SDL_SetTextureColorMod(sdl, v[0].r, v[0].g, v[0].b);
        SDL_SetTextureAlphaMod(sdl, v[0].a);
        SDL_RenderCopyF(renderer_, sdl, &src, &dst);
        // Modulation belongs to the texture, not to the call, so it is reset to keep this quad's
        // tint out of later uses.
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
        pendingStart = i + 6;
    }
    // Draws what still waits, including a tail of fewer than six indices.
    flushPending(indices.size());
}

// Gives the size in output pixels, which can differ from the screen size passed to BeginFrame.
// width and height are written only on success. For a window, call it before Present, after which
// SDL leaves the back buffer's contents undefined.
bool SdlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (renderer_ == nullptr) {
        return false;
    }
    int outW = 0;
    int outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
        return false;
    }
    rgba.assign(static_cast<std::size_t>(outW) * outH * 4, 0);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), outW * 4);
    // The scale is restored but the clip is not, so drawing on under a clip needs another SetClip.
    SDL_RenderSetScale(renderer_, scaleX_, scaleY_);
    if (rc != 0) {
        Log::ErrorF("Cannot read the frame: {}", SDL_GetError());
        return false;
    }
    width = outW;
    height = outH;
    return true;
}

void SdlRenderBackend::Present() {
    if (renderer_ == nullptr) {
        return;
    }
    SDL_RenderPresent(renderer_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            // erase returns the following entry, so only the other branch advances the iterator.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
