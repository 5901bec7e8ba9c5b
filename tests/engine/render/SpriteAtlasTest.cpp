/*
 * Packs small two-coloured sprites into shared atlas pages and compares each result with its
 * source, pixel by pixel and setting by setting. It also covers pictures that do not fit a page,
 * pages that fill up, and the gain in draw calls once neighbouring sprites use one texture. The
 * source sprites stay alive beside the packed ones, because they supply the expected values.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// A picture whose left half is `left` and right half `right`, so a wrong cut shows.
std::shared_ptr<Sprite> TwoTone(int w, int h, Color left, Color right, const char* name) {
    // The canvas starts wholly in the right colour and the left half is painted over it. An odd
    // width rounds down: 7 gives 3 left columns and 4 right ones.
    PixelCanvas canvas(w, h, right);
    canvas.FillRect({0, 0, static_cast<float>(w / 2), static_cast<float>(h)}, Paint::Solid(left));
    return canvas.ToSprite(name, 10.0f, {0.25f, 0.75f});
}

// Coordinates count from the sprite's own corner on its page, so -1 or the full width reads the
// padding just outside the cut.
Rgba PixelOf(const Sprite& sprite, int x, int y) {
    Rect r = sprite.rect();
    return sprite.texture()->GetPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
}

TEST(SpriteAtlasTest, PackedSpritesShareAPageAndKeepTheirPixelsAndPlacement) {
    auto a = TwoTone(20, 10, {1, 0, 0, 1}, {0, 1, 0, 1}, "a");
    auto b = TwoTone(7, 31, {0, 0, 1, 1}, {1, 1, 1, 1}, "b");
    a->SetBorder({2, 3, 4, 1});
    a->AddPhysicsShape({{0, 0}, {1, 0}, {1, 1}});
    // The null in the middle checks that results keep the positions of their inputs: b must come
    // back at index 2, not 1.
    auto packed = SpriteAtlas::Pack({a, nullptr, b}, "set");
    ASSERT_EQ(packed.size(), 3u);
    EXPECT_EQ(packed[1], nullptr);
    ASSERT_NE(packed[0]->texture(), a->texture());
    EXPECT_EQ(packed[0]->texture(), packed[2]->texture());
    EXPECT_EQ(packed[0]->texture()->name(), "set");

    // Index 1 is left out because its entry is null and cannot be dereferenced.
    for (std::size_t i : {0u, 2u}) {
        const Sprite& original = *(i == 0 ? a : b);
        const Sprite& cut = *packed[i];
        EXPECT_EQ(cut.name(), original.name());
        // Only the size is compared, since the place of the rectangle on the page is up to the
        // packer.
        EXPECT_EQ(cut.rect().width, original.rect().width);
        EXPECT_EQ(cut.rect().height, original.rect().height);
        EXPECT_EQ(cut.pivot(), original.pivot());
        EXPECT_EQ(cut.pixelsPerUnit(), original.pixelsPerUnit());
        EXPECT_EQ(cut.border(), original.border());
        EXPECT_EQ(cut.PhysicsShapeCount(), original.PhysicsShapeCount());
        int w = static_cast<int>(original.rect().width);
        int h = static_cast<int>(original.rect().height);
        // The four corners would expose a cut shifted by one pixel in either direction. The fifth
        // point is the first column of the right half, x = 3 for a width of 7, where the colour
        // changes.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, 1}}) {
            EXPECT_EQ(PixelOf(cut, x, y), original.texture()->GetPixel(x, y)) << i << " " << x;
        }
        // The padding repeats the edge, so filtering at the edge stays in the picture.
        EXPECT_EQ(PixelOf(cut, -1, -1), original.texture()->GetPixel(0, 0));
        EXPECT_EQ(PixelOf(cut, w, h / 2), original.texture()->GetPixel(w - 1, h / 2));
    }
}

TEST(SpriteAtlasTest, PicturesTooLargeForAPageKeepTheirTextureAndFullPagesOpenANewOne) {
    auto big = TwoTone(40, 40, {1, 0, 0, 1}, {0, 1, 0, 1}, "big");
    std::vector<std::shared_ptr<Sprite>> set{big};
    for (int i = 0; i < 6; ++i) {
        set.push_back(TwoTone(12, 12, {0, 0, 1, 1}, {1, 1, 0, 1}, "small"));
    }
    // A 12-pixel picture with 2 pixels of padding on both sides takes 12 + 2 + 2 = 16, so two fit
    // along a 32-pixel page. The 40-pixel picture exceeds the page even without padding and comes
    // back as the same sprite object.
    auto packed = SpriteAtlas::Pack(set, "pages", {.padding = 2, .maxPageSize = 32});
    EXPECT_EQ(packed[0], big);
    // Six 16×16 cells on 32×32 pages: four to a page.
    EXPECT_EQ(packed[1]->texture(), packed[4]->texture());
    // Pictures 1 to 4 fill the first page, and 5 and 6 go to the second, whose name carries the
    // number 1.
    EXPECT_NE(packed[1]->texture(), packed[5]->texture());
    EXPECT_EQ(packed[5]->texture(), packed[6]->texture());
    EXPECT_EQ(packed[5]->texture()->name(), "pages 1");
    for (std::size_t i = 1; i < packed.size(); ++i) {
        EXPECT_EQ(PixelOf(*packed[i], 11, 11), set[i]->texture()->GetPixel(11, 11));
    }
}

TEST(SpriteAtlasTest, AlternatingPicturesFromOnePageDrawInOneCall) {
    // The screen size is shared by all tests in the process, so it is put back at the end of this
    // one.
    Screen::SetSize(200, 200);
    auto countDrawCalls = [](const std::shared_ptr<Sprite>& first,
                             const std::shared_ptr<Sprite>& second) {
        // Each count uses its own scene and renderer, so no objects from the first measurement are
        // drawn in the second.
        Scene scene;
        auto& renderer = scene.AddSystem<Renderer>(std::make_unique<NullRenderBackend>());
        GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>().SetOrthographicSize(10);
        for (int i = 0; i < 10; ++i) {
            GameObject& go = scene.CreateGameObject("piece");
            go.transform().SetPosition({static_cast<float>(i) - 5.0f, 0, 0});
            go.AddComponent<SpriteRenderer>().SetSprite(i % 2 == 0 ? first : second);
        }
        renderer.Render();
        return renderer.stats().drawCalls;
    };
    auto a = TwoTone(16, 16, {1, 0, 0, 1}, {0, 1, 0, 1}, "a");
    auto b = TwoTone(16, 16, {0, 0, 1, 1}, {1, 1, 1, 1}, "b");
    // With separate textures each piece differs from the one before it, so none of the ten can
    // join its neighbour's call. After packing, all ten share one texture and merge.
    EXPECT_EQ(countDrawCalls(a, b), 10);
    auto packed = SpriteAtlas::Pack({a, b}, "pieces");
    EXPECT_EQ(countDrawCalls(packed[0], packed[1]), 1);
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace eng
