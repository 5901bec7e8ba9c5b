/*
 * Packs sprites into shared page textures and returns new sprites cut from those pages. Pack first
 * reduces each usable sprite to a whole-pixel rectangle, then handles one filter mode at a time:
 * PlaceOnPages assigns positions, Blit fills the page buffers, the buffers become textures, and
 * Recut builds the results. The Placement records carry the state between these steps, and a page
 * of -1 marks a picture that was not placed. That order matters, because page sizes are known only
 * after placement and the buffers are moved away once the textures are made.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// A sprite's pixel rectangle in its texture, rounded to whole pixels and kept inside.
struct SourceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Rounds both edges instead of the width, so neighbouring rectangles that share an edge still
// meet: x 10.4 with width 5.3 becomes 10 to 16, six pixels. The far edge is clamped to at least
// the near one, so a rectangle outside the texture gets size zero, never a negative one. The
// sprite must have a texture.
SourceRect PixelsOf(const Sprite& sprite) {
    const Texture& texture = *sprite.texture();
    Rect r = sprite.rect();
    int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, texture.width());
    int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, texture.height());
    int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), x0, texture.width());
    int y1 = std::clamp(static_cast<int>(std::lround(r.y + r.height)), y0, texture.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Placement {
    std::size_t index = 0;
    SourceRect source;
    int page = -1;
    int x = 0;  // of the picture itself, inside its padding
    int y = 0;
};

struct Page {
    int width = 0;
    int height = 0;
};

// Shelf packing: pictures by decreasing height, left to right in rows.
void PlaceOnPages(std::vector<Placement*>& order, int padding, int maxSide,
                  std::vector<Page>& pages) {
    // With decreasing heights the first picture on a shelf is its tallest, so later ones never
    // raise the shelf. The stable sort keeps the given order among equal heights, which makes the
    // layout repeatable.
    std::stable_sort(order.begin(), order.end(), [](const Placement* a, const Placement* b) {
        return a->source.height > b->source.height;
    });
    long long area = 0;
    int widest = 0;
    for (const Placement* p : order) {
        area += static_cast<long long>(p->source.width + 2 * padding) *
                (p->source.height + 2 * padding);
        widest = std::max(widest, p->source.width + 2 * padding);
    }
    // Doubles the width until a square of that side would hold the total padded area and the
    // widest picture fits. An area of 10000 rejects 64 (4096) and settles on 128 (16384). The cap
    // can leave the square too small for everything, and the rest then goes to further pages. Any
    // picture that passes the size test below still fits on an empty shelf.
    int width = 64;
    while (width < maxSide && (static_cast<long long>(width) * width < area || width < widest)) {
        width *= 2;
    }
    width = std::min(width, maxSide);
    int page = -1;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    for (Placement* p : order) {
        int w = p->source.width + 2 * padding;
        int h = p->source.height + 2 * padding;
        if (w > maxSide || h > maxSide) {
            continue;  // keeps its own texture
        }
        // The row is full, so the next shelf starts right below the tallest picture of this one.
        if (page < 0 || shelfX + w > width) {
            shelfY += shelfHeight;
            shelfX = 0;
            shelfHeight = 0;
        }
        // Height is tested against the limit and not the page width, so a page may become taller
        // than it is wide before another is opened.
        if (page < 0 || shelfY + h > maxSide) {
            pages.push_back({width, 0});
            page = static_cast<int>(pages.size()) - 1;
            shelfX = 0;
            shelfY = 0;
            shelfHeight = 0;
        }
        p->page = page;
        p->x = shelfX + padding;
        p->y = shelfY + padding;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        // The page is only as tall as its lowest shelf needs, so no unused rows are allocated
        // below it.
        pages[static_cast<std::size_t>(page)].height =
            std::max(pages[static_cast<std::size_t>(page)].height, shelfY + shelfHeight);
    }
}

// Copies the picture and repeats its edge pixels into the padding around it.
void Blit(const Texture& from, const SourceRect& source, std::vector<std::uint8_t>& to,
          int pageWidth, int x, int y, int padding) {
    // Offsets in the padding are clamped to the nearest source row or column: height 4 with
    // padding 2 reads rows 0, 0, 0, 1, 2, 3, 3, 3. The source must not be empty, or the clamp
    // range would be reversed. The target position must be at least the padding away from the
    // page's top and left, which PlaceOnPages ensures.
    const auto& pixels = from.pixels();
    for (int dy = -padding; dy < source.height + padding; ++dy) {
        int sy = source.y + std::clamp(dy, 0, source.height - 1);
        for (int dx = -padding; dx < source.width + padding; ++dx) {
            int sx = source.x + std::clamp(dx, 0, source.width - 1);
            std::size_t s = (static_cast<std::size_t>(sy) * from.width() + sx) * 4;
            std::size_t d = (static_cast<std::size_t>(y + dy) * pageWidth + (x + dx)) * 4;
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(s), 4,
                        to.begin() + static_cast<std::ptrdiff_t>(d));
        }
    }
}

// Physics shapes are copied unchanged: they are in local units around the pivot, and pivot and
// scale stay the same wherever the picture lies. The name is set afterwards because a new sprite
// takes its texture's name, here the page's.
std::shared_ptr<Sprite> Recut(const Sprite& original, std::shared_ptr<Texture> page, int x, int y,
                              const SourceRect& source) {
    Rect rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(source.width),
              static_cast<float>(source.height)};
    auto sprite = Sprite::Create(std::move(page), rect, original.pivot(), original.pixelsPerUnit(),
                                 original.border());
    sprite->SetName(original.name());
    std::vector<std::vector<Vec2>> shapes;
    std::vector<Vec2> points;
    for (int i = 0; i < original.PhysicsShapeCount(); ++i) {
        original.GetPhysicsShape(i, points);
        shapes.push_back(points);
    }
    sprite->OverridePhysicsShape(std::move(shapes));
    return sprite;
}

}  // namespace

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::Pack(
    const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& name, Options options) {
    // Starts as a copy of the input, so entries that are null, have no texture, cover no pixels or
    // are too large for a page come back as the same sprite objects.
    std::vector<std::shared_ptr<Sprite>> out(sprites);
    int padding = std::max(0, options.padding);
    int maxSide = std::max(1, options.maxPageSize);
    std::vector<Placement> placements;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const auto& sprite = sprites[i];
        if (!sprite || !sprite->texture()) {
            continue;
        }
        SourceRect source = PixelsOf(*sprite);
        if (source.width > 0 && source.height > 0) {
            placements.push_back({i, source});
        }
    }
    int pageNumber = 0;
    // The filter mode belongs to a whole texture, so the two modes cannot share a page. The page
    // number runs on across both passes: two bilinear pages and one point page are named "set",
    // "set 1" and "set 2" for the name "set".
    for (FilterMode mode : {FilterMode::Bilinear, FilterMode::Point}) {
        std::vector<Placement*> group;
        for (Placement& p : placements) {
            if (sprites[p.index]->texture()->filterMode() == mode) {
                // Points into the placements list, which must not grow from here on. PlaceOnPages
                // reorders these pointers and writes the positions through them.
                group.push_back(&p);
            }
        }
        if (group.empty()) {
            continue;
        }
        std::vector<Page> pages;
        PlaceOnPages(group, padding, maxSide, pages);
        std::vector<std::shared_ptr<Texture>> textures;
        std::vector<std::vector<std::uint8_t>> pixels;
        for (const Page& page : pages) {
            // Zero-filled, so areas no picture covers stay fully transparent.
            pixels.emplace_back(static_cast<std::size_t>(page.width) * page.height * 4, 0);
        }
        for (const Placement* p : group) {
            if (p->page >= 0) {
                const Page& page = pages[static_cast<std::size_t>(p->page)];
                Blit(*sprites[p->index]->texture(), p->source,
                     pixels[static_cast<std::size_t>(p->page)], page.width, p->x, p->y, padding);
            }
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            std::string pageName = pageNumber == 0 ? name : name + " " + std::to_string(pageNumber);
            ++pageNumber;
            auto texture = Texture::Create(pages[i].width, pages[i].height, std::move(pixels[i]),
                                           std::move(pageName));
            texture->SetFilterMode(mode);
            textures.push_back(std::move(texture));
        }
        for (const Placement* p : group) {
            if (p->page >= 0) {
                out[p->index] =
                    Recut(*sprites[p->index], textures[static_cast<std::size_t>(p->page)], p->x,
                          p->y, p->source);
            }
        }
    }
    return out;
}

}  // namespace eng
