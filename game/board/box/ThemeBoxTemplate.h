#pragma once

#include <memory>
#include <string>

#include "engine/render/SpriteCache.h"
#include "engine/scene/Prefab.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// The theme box's generated pictures: the box body with its open lid, the lock, the ice with
// its fill bar, the done ribbon, the icon frame, the tap-cost icons (energy, bomb), the
// unfreeze sparkle and the choosing marker. Each is drawn once per art set.
class ThemeBoxArt {
  public:
    // World units per picture pixel's inverse: pictures are drawn at this many pixels a unit.
    static constexpr float kPixelsPerUnit = 100.0f;
    // The box's size in world units (its collider).
    static constexpr float kWidth = 2.4f;
    static constexpr float kHeight = 2.0f;

    std::shared_ptr<eng::Sprite> Body();
    std::shared_ptr<eng::Sprite> Lid();
    std::shared_ptr<eng::Sprite> Lock();
    std::shared_ptr<eng::Sprite> Ice();
    std::shared_ptr<eng::Sprite> FillBar();
    std::shared_ptr<eng::Sprite> Done();
    std::shared_ptr<eng::Sprite> IconFrame();
    std::shared_ptr<eng::Sprite> EnergyIcon();
    std::shared_ptr<eng::Sprite> BombIcon();
    std::shared_ptr<eng::Sprite> Sparkle();
    std::shared_ptr<eng::Sprite> Marker();

  private:
    eng::SpriteCache cache_;
};

// The template of a theme box: a dynamic body with a box collider, its looks as groups under
// the visual root (open, info, lock, freeze, done), the count and lock texts, the freeze fill
// and countdown, the effect point, the unfreeze sparkle and the choosing marker, all wired to
// the ThemeBox component on the root.
eng::Prefab ThemeBoxTemplate(std::shared_ptr<ThemeBoxArt> art = std::make_shared<ThemeBoxArt>());

// The name the template is registered under.
inline constexpr const char* kThemeBoxPrefab = "ThemeBox";

}  // namespace kyv
