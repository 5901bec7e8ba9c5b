#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace kyv {

class BannerAdsUI;

// Keeps the banner's room free at the bottom of the in-game screen: while the banner
// placeholder shows, the rectangles it holds (the jar's layout rectangle and the jar's
// glass) start its height higher, so the jar's floor rises above the banner; when it hides
// they return. The game field lays the floor and the trash field out again from these
// rectangles on every banner change.
class BannerReservedArea : public eng::Component {
  public:
    void Hold(BannerAdsUI& banner, std::vector<eng::RectTransform*> raised);
    // The height the rectangles are raised by now: the placeholder's height while it shows.
    float Reserved() const { return reserved_; }

  protected:
    void LateUpdate() override;

  private:
    struct Raised {
        eng::WeakRef<eng::RectTransform> rect;
        eng::Vec2 baseSize;
        eng::Vec2 basePosition;
    };
    void Apply(float reserved);

    eng::WeakRef<BannerAdsUI> banner_;
    std::vector<Raised> raised_;
    float reserved_ = 0.0f;
};

// Puts the banner placeholder on the in-game screen, above the tab bar and hidden until
// the banner shows, and the reserved area that lifts the jar over it.
void AddBannerArea(eng::GameObject& uiRoot);

}  // namespace kyv
