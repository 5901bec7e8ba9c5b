#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class ParticleSystem;
class SpriteRenderer;
}  // namespace eng

namespace kyv {

// Sizes a particle effect to a sprite: its own system emits from a circle, and
// UpdateRadius makes that circle as wide as the sprite's larger half extent and plays the
// listed systems. A paste-mode colour sticker holds one for its arrival sparkle.
class MatchShapeRadiusToSprite : public eng::Component {
  public:
    eng::WeakRef<eng::SpriteRenderer> targetSprite;
    std::vector<eng::WeakRef<eng::ParticleSystem>> particleSystems;

    // Without a target logs "No targetSprite assigned on <name>" and changes nothing.
    void UpdateRadius();

  protected:
    void Awake() override;
};

}  // namespace kyv
