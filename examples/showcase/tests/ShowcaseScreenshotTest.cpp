#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/render/Texture.h"
#include "examples/showcase/tests/PixelShare.h"

namespace showcase {
namespace {

// Colours quantised to four bits a channel, so that anti-aliasing and font changes do not
// move the count much.
std::size_t CoarseColourCount(const std::vector<std::uint8_t>& rgba) {
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4);
    }
    return colours.size();
}

// The screenshot written by the showcase program run before this suite.
TEST(ShowcaseScreenshot, TheProgramDrewTheWorldAndTheUi) {
    const std::filesystem::path file = MJ_SHOWCASE_PNG;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    auto image = eng::Texture::Load(file);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 540);
    ASSERT_EQ(image->height(), 960);
    const auto& pixels = image->pixels();
    EXPECT_GT(ShareOfPixelsUnlike(pixels, kSkyColor), 0.3);
    // Something is drawn over the sky in every quarter of the screen, top to bottom.
    for (int quarter = 0; quarter < 4; ++quarter) {
        EXPECT_GT(ShareOfPixelsUnlike(pixels, kSkyColor, 540, quarter * 240, (quarter + 1) * 240),
                  0.1)
            << "quarter " << quarter;
    }
    // Panels, buttons, sprites and text give many colours; a blank or one-colour frame does not.
    EXPECT_GT(CoarseColourCount(pixels), 40u);
}

}  // namespace
}  // namespace showcase
