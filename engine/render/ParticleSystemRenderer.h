#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {

class ParticleSystem;

// Draws the live particles of the particle system on its object: each particle is a copy
// of `sprite` centred on the particle's world position, `size` world units tall (the
// sprite's aspect kept), tinted by the particle's colour times `color`. Size and colour
// change over a particle's life as the system's settings give. Ordered among sprite
// renderers by sorting layer, then order in layer, then distance, then hierarchy; nothing is
// drawn without a sprite or without live particles. The property block's texture "_MainTex"
// replaces the sprite's texture (the sprite's texture coordinates kept).
class ParticleSystemRenderer : public Component {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }

    // The system drawn: the one on this object.
    const ParticleSystem* system() const;
    // Whether there is anything to draw, and the world rectangle that holds it.
    bool HasParticles() const;
    Rect WorldRect() const;
    // The particles as quads in world units (the mesh is reused, so a steady frame
    // allocates nothing).
    void BuildMesh(Mesh2D& mesh) const;

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    MaterialPropertyBlock properties_;
};

}  // namespace eng
