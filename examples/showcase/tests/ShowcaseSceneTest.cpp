/*
 * Builds the showcase scene against three render targets (an SDL window, a backend that draws
 * nothing, and an image in memory) and checks the size, content and counts of what comes out. Each
 * test adds a Renderer to its scene before building the showcase, then draws and reads the result
 * back. Screen holds the size shared by all of them, so tests that don't take it from a window set
 * it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "examples/showcase/ShowcaseScene.h"
#include "examples/showcase/tests/PixelShare.h"

namespace showcase {
namespace {

using namespace eng;

TEST(ShowcaseScene, ThroughAnOffscreenWindowWritesAPngOfTheScreenSize) {
    // A missing variable fails here too, since ASSERT_STREQ accepts a null pointer.
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
    Application app;
    auto window = Window::Create({});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    auto& renderer = app.scene().AddSystem<Renderer>(std::make_unique<SdlRenderBackend>(*window));
    BuildShowcaseScene(app.scene());
    app.RunFrames(3);

    auto file = std::filesystem::temp_directory_path() / "mj_showcase_window.png";
    // Clears any picture left by an earlier run, so the one loaded below must come from this run.
    std::filesystem::remove(file);
    ASSERT_TRUE(renderer.WriteScreenshot(file));
    auto image = Texture::Load(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 960);
    // The camera's sky colour is the background; the showcase draws much else over it.
    EXPECT_GT(ShareOfPixelsUnlike(image->pixels(), kSkyColor), 0.3);
    EXPECT_GT(renderer.stats().sprites, 10);
    EXPECT_GT(renderer.stats().uiElements, 30);
}

TEST(ShowcaseScene, TheNullBackendLaysItOutWithoutDrawingText) {
    Screen::SetSize(540, 960);
    Scene scene;
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move, which leaves backend empty; the counters are read through this
    // pointer while the scene still holds the backend.
    NullRenderBackend* null = backend.get();
    auto& renderer = scene.AddSystem<Renderer>(std::move(backend));
    BuildShowcaseScene(scene);
    renderer.Render();
    EXPECT_EQ(null->frames(), 1);
    EXPECT_GT(null->drawCalls(), 0);
    EXPECT_GT(renderer.stats().uiElements, 30);
    EXPECT_EQ(renderer.stats().textRasterizations, 0u);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // With no pixels to read back, both the capture and the screenshot must report failure.
    EXPECT_FALSE(renderer.CaptureFrame(rgba, w, h));
    EXPECT_FALSE(renderer.WriteScreenshot(std::filesystem::temp_directory_path() / "mj_none.png"));
}

TEST(ShowcaseScene, AWindowAndAnInMemoryImageDrawTheSamePixels) {
    Screen::SetSize(540, 960);
    std::vector<std::uint8_t> fromWindow;
    std::vector<std::uint8_t> fromMemory;
    int w = 0, h = 0;
    {
        auto window = Window::Create({});
        ASSERT_NE(window, nullptr);
        Scene scene;
        auto& r = scene.AddSystem<Renderer>(std::make_unique<SdlRenderBackend>(*window));
        BuildShowcaseScene(scene);
        ASSERT_TRUE(r.CaptureFrame(fromWindow, w, h));
    }
    {
        Scene scene;
        auto& r = scene.AddSystem<Renderer>(SdlRenderBackend::CreateOffscreen(540, 960));
        BuildShowcaseScene(scene);
        ASSERT_TRUE(r.CaptureFrame(fromMemory, w, h));
    }
    // The loop below indexes both buffers by the first one's size, so a mismatch has to stop the
    // test here.
    ASSERT_EQ(fromWindow.size(), fromMemory.size());
    int differing = 0;
    int maxDiff = 0;
    for (std::size_t i = 0; i < fromWindow.size(); ++i) {
        // Bytes widen to int before the subtraction, so 10 - 13 gives -3 and a difference of 3,
        // with no wrap-around.
        int d = std::abs(fromWindow[i] - fromMemory[i]);
        if (d > 0)
            ++differing;
        maxDiff = std::max(maxDiff, d);
    }
    EXPECT_EQ(differing, 0) << "max difference " << maxDiff;
}

}  // namespace
}  // namespace showcase
