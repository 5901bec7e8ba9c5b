/*
 * Runs a whole application on SDL's offscreen video driver, saves a screenshot of the sample scene
 * and loads it back as a texture to check what was drawn. The window must exist before the
 * rendering backend that draws into it, and the scene must be built before the frames run. The
 * screenshot and the renderer's counts are read only after those frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SampleScene.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / name;
}

// Pixels that differ from the most common colour of the image.
double ShareOfPixelsUnlike(const std::vector<std::uint8_t>& rgba, std::array<std::uint8_t, 4> bg) {
    // The red, green and blue differences are added up and must exceed 24 in total, so a pixel off
    // by 8 in each channel still counts as background; alpha is ignored.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (std::abs(rgba[i] - bg[0]) + std::abs(rgba[i + 1] - bg[1]) +
                std::abs(rgba[i + 2] - bg[2]) >
            24) {
            ++differ;
        }
    }
    return static_cast<double>(differ) / static_cast<double>(rgba.size() / 4);
}

TEST(ScreenshotTest, SampleSceneThroughAnOffscreenWindowWritesAPngOfTheScreenSize) {
    // An unset variable gives a null pointer, which also fails here, before any application or
    // window is made.
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "offscreen");
    Application app;
    auto window = Window::Create({});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    auto& renderer = app.scene().AddSystem<Renderer>(std::make_unique<SdlRenderBackend>(*window));
    BuildRenderSampleScene(app.scene());
    app.RunFrames(3);

    auto file = TempFile("mj_sample_window.png");
    // A picture left by an earlier run could otherwise be loaded in place of the new one.
    std::filesystem::remove(file);
    ASSERT_TRUE(renderer.WriteScreenshot(file));
    auto image = Texture::Load(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 540);
    EXPECT_EQ(image->height(), 960);
    // The camera's sky colour is the background; the sample draws much else over it.
    EXPECT_GT(ShareOfPixelsUnlike(image->pixels(), {120, 200, 255, 255}), 0.3);
    EXPECT_GT(renderer.stats().sprites, 10);
    EXPECT_GT(renderer.stats().uiElements, 30);
}

}  // namespace
}  // namespace eng
