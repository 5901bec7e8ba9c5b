#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class CanvasScaler;
class GameObject;
class RectTransform;
}  // namespace eng

namespace kyv {

class HomeTabController;

// Keeps the whole 9:16 reference layout on screen: the root scaler follows the width on
// screens narrower than 9:16 and the height on wider ones, so that the 1080×1920 frame
// fits and the rest of the window shows as bars.
class LetterboxFitter : public BaseUIBehaviour {
  public:
    eng::WeakRef<eng::CanvasScaler> scaler;
    static constexpr float kAspect = 1080.0f / 1920.0f;

    void Fit();

  protected:
    void InitAwake() override { Fit(); }
    void Update() override { Fit(); }
};

// Makes `object` an overlay canvas, drawn at `sortingOrder`, whose 1080×1920 reference
// layout a LetterboxFitter keeps whole on screen; it is fitted at once.
LetterboxFitter& MakeFittedOverlayCanvas(eng::GameObject& object, int sortingOrder = 0);

// Lays the buttons of a tab bar side by side, from the left edge, each at its current width.
class TabBarLayout : public BaseUIBehaviour {
  public:
    std::vector<eng::WeakRef<eng::RectTransform>> buttons;

    void Arrange();

  protected:
    void LateUpdate() override { Arrange(); }
};

// Lays the home tab bar's buttons out once the module starts, when the bar has its size.
class HomeTabBarSizer : public BaseUIBehaviour, public IForceInitStartUI {
  public:
    eng::WeakRef<HomeTabController> controller;

    void ForceInitStart(const std::any& data) override;
};

}  // namespace kyv
