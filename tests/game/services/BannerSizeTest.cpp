#include <gtest/gtest.h>

#include "game/services/banner/AdsController.h"
#include "game/ui/popups/settings/BannerAdsUI.h"

namespace KYV::test {
namespace {

// The banner's screen pixels in the interface's reference units, plus the margin; the
// placeholder keeps it within its bounds.
TEST(BannerSizeTest, TheBannersPixelsBecomeReferenceUnitsPlusTheMargin) {
    struct Case {
        float pixels;
        float reference;
        float screen;
        float size;
        float placeholder;
    };
    const Case cases[] = {
        {150.0f, 1920.0f, 1920.0f, 160.0f, 160.0f},
        {400.0f, 1920.0f, 3840.0f, 210.0f, 210.0f},
        {1000.0f, 1920.0f, 1920.0f, 1010.0f, 400.0f},
        {30.0f, 1920.0f, 1920.0f, 40.0f, 100.0f},
    };
    for (const Case& c : cases) {
        const float size = AdsController::BannerSize(c.pixels, c.reference, c.screen);
        EXPECT_FLOAT_EQ(size, c.size) << c.pixels;
        EXPECT_FLOAT_EQ(kyv::BannerAdsUI::ClampSize(size), c.placeholder) << c.pixels;
    }
}

}  // namespace
}  // namespace KYV::test
