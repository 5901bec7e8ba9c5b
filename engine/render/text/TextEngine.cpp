/*
 * Runs text through its two stages, layout and drawing, and keeps count of the work and time spent
 * in each. Layout places the runs using the caller's icon registry or the engine's own, and
 * records that choice in the result. Rasterize then paints those runs into a pixel buffer of four
 * bytes per pixel and hands it to a texture. Both stages ask the same font library for a style and
 * pixel size, so the glyphs drawn match the widths measured.
 */
#include "engine/render/text/TextEngine.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot distort the totals.
double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Straight-alpha "over" of one pixel.
inline void BlendInto(std::uint8_t* dst, float r, float g, float b, float a) {
    if (a <= 0.0f) {
        return;
    }
    float da = dst[3] / 255.0f;
    // The new pixel covers a share `a`, and the old one shows through the rest: 0.5 over an
    // existing 0.5 gives 0.75.
    float outA = a + da * (1.0f - a);
    if (outA <= 0.0f) {
        return;
    }
    auto mix = [&](std::uint8_t d, float s) {
        // Dividing by outA turns the weighted sum back into a straight colour. Over a fully
        // transparent pixel the result is exactly the source colour.
        float v = (s * a + (d / 255.0f) * da * (1.0f - a)) / outA;
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    dst[0] = mix(dst[0], r);
    dst[1] = mix(dst[1], g);
    dst[2] = mix(dst[2], b);
    dst[3] = static_cast<std::uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TextEngine::TextEngine() = default;

TextEngine::TextEngine(std::filesystem::path fontDirectory) : fonts_(std::move(fontDirectory)) {}

TextLayoutResult TextEngine::Layout(std::string_view text, const TextLayoutParams& params) {
    auto start = SteadyClock::now();
    TextLayoutResult result =
        LayoutText(fonts_, params.sprites != nullptr ? *params.sprites : sprites_, text, params);
    // Rasterize picks its icons through this pointer, so both stages look in the same registry.
    // Null stands for the engine's own.
    result.sprites = params.sprites;
    stats_.layouts += 1;
    stats_.layoutSeconds += SecondsSince(start);
    return result;
}

// Does a complete layout, so each call also counts in the layout statistics.
Vec2 TextEngine::Measure(std::string_view text, const TextLayoutParams& params) {
    return Layout(text, params).size();
}

std::shared_ptr<Texture> TextEngine::Rasterize(const TextLayoutResult& layout, Color baseColor,
                                               std::shared_ptr<Texture> reuse) {
    // An empty layout returns before the timer and the counters, and leaves the pixels of `reuse`
    // untouched.
    if (layout.runs.empty() || layout.width <= 0.0f || layout.height <= 0.0f) {
        return nullptr;
    }
    auto start = SteadyClock::now();
    // One pixel of room on the right and below for italic overhang and rounding.
    int w = static_cast<int>(std::ceil(layout.width)) + 2;
    int h = static_cast<int>(std::ceil(layout.height)) + 1;
    // The cast comes first so that the whole product is computed as size_t and not as int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 0);
    // Transparent pixels carry the base colour, so filtered edges do not darken.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(Clamp01(baseColor.r) * 255.0f + 0.5f);
        pixels[i + 1] = static_cast<std::uint8_t>(Clamp01(baseColor.g) * 255.0f + 0.5f);
        pixels[i + 2] = static_cast<std::uint8_t>(Clamp01(baseColor.b) * 255.0f + 0.5f);
    }

    const InlineSpriteRegistry& icons = layout.sprites != nullptr ? *layout.sprites : sprites_;
    for (const TextLayoutRun& run : layout.runs) {
        if (run.spriteIndex >= 0) {
            auto sprite = icons.Get(run.spriteIndex);
            // A missing icon is skipped, but the room the layout reserved for it stays blank.
            if (!sprite || !sprite->texture()) {
                continue;
            }
            const Texture& tex = *sprite->texture();
            Vec2 uv0 = sprite->uvMin();
            Vec2 uv1 = sprite->uvMax();
            int x0 = static_cast<int>(std::floor(run.x));
            int y0 = static_cast<int>(std::floor(run.spriteTop));
            int x1 = static_cast<int>(std::ceil(run.x + run.width));
            int y1 = static_cast<int>(std::ceil(run.spriteTop + run.spriteHeight));
            for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
                // Samples at the pixel's centre. The box was rounded outwards, so a border pixel
                // can have its centre outside the icon: with the top at 3.7 and a height of 10,
                // row 3 gives -0.02 and is skipped.
                float v = (y + 0.5f - run.spriteTop) / run.spriteHeight;
                if (v < 0.0f || v > 1.0f)
                    continue;
                for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                    float u = (x + 0.5f - run.x) / run.width;
                    if (u < 0.0f || u > 1.0f)
                        continue;
                    // Stretches u and v over the sprite's own UV rectangle, which may be just a
                    // part of the texture.
                    Color c = tex.Sample(uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v);
                    BlendInto(&pixels[(static_cast<std::size_t>(y) * w + x) * 4], c.r, c.g, c.b,
                              c.a);
                }
            }
            continue;
        }
        if (run.text.empty()) {
            continue;
        }
        TTF_Font* font = fonts_.Font(run.style, run.pixelSize);
        if (font == nullptr) {
            continue;
        }
        // The glyphs are drawn in white because only their alpha is read below; the run's colour
        // is applied while blending.
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (glyphs == nullptr) {
            continue;
        }
        SDL_Surface* argb = glyphs;
        if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // The loop below takes alpha from the top eight bits of a 32-bit pixel, which holds
            // only in this format.
            argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        }
        if (argb != nullptr) {
            // A colour from a tag keeps its own alpha, while the base colour is forced to full
            // alpha.
            Color c = run.hasColor ? run.color : baseColor.WithAlpha(1.0f);
            int ox = static_cast<int>(std::lround(run.x));
            // The surface starts one ascent above the baseline: a baseline of 20.4 and an ascent
            // of 15 put its top at row 5.
            int oy = static_cast<int>(std::lround(run.baseline)) - TTF_FontAscent(font);
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int dy = oy + y;
                if (dy < 0 || dy >= h)
                    continue;
                // The pitch is in bytes and may exceed the visible width, so the row is found on a
                // byte pointer before the cast.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    int dx = ox + x;
                    if (dx < 0 || dx >= w)
                        continue;
                    float a = static_cast<float>(row[x] >> 24) / 255.0f * c.a;
                    BlendInto(&pixels[(static_cast<std::size_t>(dy) * w + dx) * 4], c.r, c.g, c.b,
                              a);
                }
            }
            SDL_UnlockSurface(argb);
            // Without a conversion both pointers name the same surface, and freeing it here as
            // well would free it twice.
            if (argb != glyphs) {
                SDL_FreeSurface(argb);
            }
        }
        SDL_FreeSurface(glyphs);
    }
    std::shared_ptr<Texture> texture = std::move(reuse);
    if (texture) {
        // The size is passed again because the new text may need other dimensions than the old.
        texture->Reset(w, h, std::move(pixels));
    } else {
        texture = Texture::Create(w, h, std::move(pixels), "text");
    }
    stats_.rasterizations += 1;
    stats_.rasterSeconds += SecondsSince(start);
    return texture;
}

}  // namespace eng
