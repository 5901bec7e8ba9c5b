#pragma once

#include "game/board/drag/ItemDragging.h"

namespace eng {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace eng

namespace kyv {

// The ghost of a theme box: the box's picture, its finished count as it reads now, its theme
// icon fitted into the icon frame, and the tap-cost icon (energy, or a bomb on bomb boxes).
class ThemeBoxDragging : public ItemDragging {
  public:
    eng::SpriteRenderer* themeIcon = nullptr;
    eng::TextMesh* txt = nullptr;
    eng::GameObject* energyIcon = nullptr;
    eng::GameObject* bombIcon = nullptr;
    eng::SpriteRenderer* iconBounds = nullptr;

    void Setup(IMerge* imerge, eng::Vec3 rotation, eng::Vec3 scale) override;

    // The local scale that fits an icon of `iconHeight` into a frame `frameWidth` wide, the
    // same fit the box itself uses (uniform in x and y).
    static eng::Vec3 IconScale(float frameWidth, float iconHeight);
};

}  // namespace kyv
