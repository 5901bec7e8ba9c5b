/*
 * Checks that LetterboxFitter sets up the canvas scaler so that the whole reference frame stays
 * inside the window.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/scene/ScreenFit.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

class ScreenFitTest : public UiTestScene {};

// The 1080×1920 frame always fits: narrow windows scale by width, wide ones by height,
// leaving bars on the other axis.
TEST_F(ScreenFitTest, TheReferenceFrameFitsEveryWindowShape) {
    Build();
    auto* fitter = ui->GetComponent<LetterboxFitter>();
    auto* scaler = ui->GetComponent<eng::CanvasScaler>();
    ASSERT_NE(fitter, nullptr);
    struct Window {
        int width, height;
        float scale;
    };
    // The expected scale is the smaller of width / 1080 and height / 1920: 1080x1080 gives min(1,
    // 0.5625) = 0.5625.
    for (const Window& w : {Window{540, 960, 0.5f}, Window{1080, 1080, 0.5625f},
                            Window{540, 1400, 0.5f}, Window{1920, 1080, 0.5625f}}) {
        eng::Screen::SetSize(w.width, w.height);
        // Must follow SetSize, so that the fit uses the new window.
        fitter->Fit();
        const float scale =
            scaler->ComputeScaleFactor(static_cast<float>(w.width), static_cast<float>(w.height));
        EXPECT_NEAR(scale, w.scale, 1e-4f) << w.width << "x" << w.height;
        // Half a pixel of slack absorbs rounding.
        EXPECT_LE(1080.0f * scale, static_cast<float>(w.width) + 0.5f);
        EXPECT_LE(1920.0f * scale, static_cast<float>(w.height) + 0.5f);
    }
    // The size is set through a static call, so the last window is not left behind.
    eng::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace kyv::test
