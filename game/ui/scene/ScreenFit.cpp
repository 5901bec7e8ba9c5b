/*
 * Keeps layouts in step with the window and with their own contents: a canvas scaler is told which
 * side to match, and tab buttons are put in a row by their current widths. Both are recomputed
 * every frame, so a resized window or an animated button needs no notice.
 */
#include "game/ui/scene/ScreenFit.h"

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/tabs/BaseTabController.h"

namespace kyv {

LetterboxFitter& MakeFittedOverlayCanvas(eng::GameObject& object, int sortingOrder) {
    auto& canvas = object.AddComponent<eng::Canvas>();
    canvas.SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<eng::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    auto& fitter = object.AddComponent<LetterboxFitter>();
    fitter.scaler = eng::WeakRef<eng::CanvasScaler>(&scaler);
    fitter.Fit();
    return fitter;
}

void LetterboxFitter::Fit() {
    eng::CanvasScaler* own = scaler.Get();
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    // A window without height would make the ratio below a division by zero; the last match is
    // kept instead.
    if (own == nullptr || w <= 0 || h <= 0) {
        return;
    }
    // kAspect is 0.5625. A 1920×1080 window gives 1.78 and matches the height, while 1080×2400
    // gives 0.45 and matches the width.
    own->SetMatchWidthOrHeight(w / h > kAspect ? 1.0f : 0.0f);
}

void TabBarLayout::Arrange() {
    float x = 0.0f;
    for (const auto& entry : buttons) {
        eng::RectTransform* button = entry.Get();
        if (button == nullptr) {
            continue;
        }
        const float width = button->sizeDelta().x;
        button->SetAnchors({0, 0.5f}, {0, 0.5f});
        button->SetPivot({0, 0.5f});
        button->SetAnchoredPosition({x, 0});
        // Widths of 432, 324 and 324 put the buttons at 0, 432 and 756. A button that is gone adds
        // nothing, so the rest close up.
        x += width;
    }
}

void HomeTabBarSizer::ForceInitStart(const std::any& /*data*/) {
    if (HomeTabController* tabs = controller.Get()) {
        tabs->InitButtonSizes();
    }
}

}  // namespace kyv
