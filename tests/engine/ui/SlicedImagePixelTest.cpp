/*
 * Draws nine-sliced panels offscreen at awkward sizes, positions and scales and searches the
 * captured pixels for background showing through the seams. `SlicedPanelScene` sets up screen,
 * renderer and sprite; the test places one panel per case, captures a frame, works out which
 * pixels the panel must cover and scans them. White on magenta makes a gap easy to tell from the
 * panel.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"
#include "tests/engine/ui/UITestScene.h"

namespace eng {
namespace {

// A nine-sliced panel on a magenta screen, drawn by the SDL software renderer offscreen.
struct SlicedPanelScene {
    // The UI scene comes first and the screen is resized after it, so canvas and offscreen target
    // are both 200×200 and one canvas unit is one pixel. Borders of 10 on a 30×30 sprite leave a
    // 10×10 centre.
    SlicedPanelScene() : ui(true) {
        Screen::SetSize(kSize, kSize);
        renderer = &ui.scene.AddSystem<Renderer>(SdlRenderBackend::CreateOffscreen(kSize, kSize));
        renderer->SetBackgroundColor(kBackground);
        PixelCanvas pixels(30, 30, Color::White());
        sprite = pixels.ToSprite("panel", 100.0f);
        sprite->SetBorder({10, 10, 10, 10});
    }
    // The screen size is static state that outlives the scene, so it is put back for the tests
    // that run afterwards.
    ~SlicedPanelScene() { Screen::SetSize(540, 960); }

    Image& Panel(Vec2 position, Vec2 size) {
        Image& image = ui.Box("panel", position, size);
        image.SetSprite(sprite);
        image.SetType(Image::Type::Sliced);
        return image;
    }

    // Uses `EXPECT` because an `ASSERT` returns without a value and does not compile in a function
    // that returns one.
    std::vector<std::uint8_t> Capture() {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, w, h));
        EXPECT_EQ(w, kSize);
        EXPECT_EQ(h, kSize);
        return rgba;
    }

    // Four bytes per pixel, rows from the top; x and y must lie within 0 to 199, as there is no
    // range check. Green decides between white and magenta: a pixel half covered by the panel has
    // green near 128 and does not count as background.
    static bool IsBackground(const std::vector<std::uint8_t>& rgba, int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
        return p[0] > 200 && p[1] < 60 && p[2] > 200;
    }

    static constexpr int kSize = 200;
    static constexpr Color kBackground{1.0f, 0.0f, 1.0f, 1.0f};
    test::UIScene ui;
    Renderer* renderer = nullptr;
    std::shared_ptr<Sprite> sprite;
};

struct PanelCase {
    std::string name;
    Vec2 position;  // centre, pixels from the screen's centre
    Vec2 size;
    float scale = 1.0f;
};

// Every pixel inside the panel (all but the outermost ring, which a fractional edge may
// leave partly uncovered) shows the panel, never the background.
TEST(SlicedImagePixels, NoBackgroundColumnOrRowShowsBetweenSlices) {
    // The borders need 20 units in each direction. A width of 20.4 leaves 0.4 for the centre, and
    // 13.3 is less than the borders themselves.
    const std::vector<PanelCase> cases = {
        {"whole pixels", {0, 0}, {100, 60}},
        {"fractional size", {0, 0}, {101.3f, 47.7f}},
        {"fractional position", {10.5f, -20.25f}, {80, 90}},
        {"fractional both", {-33.7f, 41.3f}, {73.6f, 88.9f}},
        {"centre thinner than a pixel", {3.3f, 7.6f}, {20.4f, 20.6f}},
        {"borders squeezed", {0.4f, 0.4f}, {13.3f, 15.7f}},
        {"scaled", {5.2f, -3.1f}, {61.1f, 43.9f}, 1.37f},
        {"scaled down", {-7.9f, 12.3f}, {120.5f, 70.3f}, 0.63f},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, so no earlier panel is in the picture.
        SlicedPanelScene s;
        Image& panel = s.Panel(c.position, c.size);
        panel.transform().SetLocalScale({c.scale, c.scale, 1});
        std::vector<std::uint8_t> rgba = s.Capture();

        const float half = SlicedPanelScene::kSize / 2.0f;
        // Scaling works about the panel's centre, so it changes the size but not the position.
        float w = c.size.x * c.scale;
        float h = c.size.y * c.scale;
        // Rounding inwards keeps pixels that lie wholly inside. For the width 101.3 the edges are
        // 49.35 and 150.65, which gives 50 and 150; the loop then skips one more pixel at each
        // side and scans 51 to 148.
        int x0 = static_cast<int>(std::ceil(half + c.position.x - w / 2));
        int x1 = static_cast<int>(std::floor(half + c.position.x + w / 2));
        // Screen rows count from the top, the canvas's y from the bottom.
        int y0 = static_cast<int>(std::ceil(half - c.position.y - h / 2));
        int y1 = static_cast<int>(std::floor(half - c.position.y + h / 2));
        // Without these, a panel too small to have an inside would skip the loops and pass
        // unchecked.
        ASSERT_LT(x0 + 1, x1 - 1);
        ASSERT_LT(y0 + 1, y1 - 1);
        // Sets keep each column and row once and in order, so a vertical seam is reported as one
        // column instead of a long list of pixels.
        std::set<int> holeColumns;
        std::set<int> holeRows;
        for (int x = x0 + 1; x < x1 - 1; ++x) {
            for (int y = y0 + 1; y < y1 - 1; ++y) {
                if (SlicedPanelScene::IsBackground(rgba, x, y)) {
                    holeColumns.insert(x);
                    holeRows.insert(y);
                }
            }
        }
        EXPECT_TRUE(holeColumns.empty() && holeRows.empty())
            << "background shows in columns " << fmt::format("{}", holeColumns) << " and rows "
            << fmt::format("{}", holeRows) << " of the panel's x " << x0 << ".." << x1 << ", y "
            << y0 << ".." << y1;
        // The outside stays background: the panel is where its rectangle says.
        EXPECT_TRUE(SlicedPanelScene::IsBackground(rgba, x0 - 2, (y0 + y1) / 2));
        EXPECT_TRUE(SlicedPanelScene::IsBackground(rgba, x1 + 2, (y0 + y1) / 2));
        EXPECT_TRUE(SlicedPanelScene::IsBackground(rgba, (x0 + x1) / 2, y0 - 2));
        EXPECT_TRUE(SlicedPanelScene::IsBackground(rgba, (x0 + x1) / 2, y1 + 2));
    }
}

}  // namespace
}  // namespace eng
