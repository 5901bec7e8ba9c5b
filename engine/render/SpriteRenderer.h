#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite in the world at its object's transform: tinted by `color` (alpha
// included), ordered by sorting layer, then order in layer, then distance (farther first),
// then hierarchy. Sliced and tiled modes stretch the sprite to `size` keeping its border
// (tiled draws as sliced). Per-renderer fills come from the property block (see
// MaterialPropertyBlock).
class SpriteRenderer : public Component {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode);
    // Size in local units for sliced and tiled drawing (the sprite's size until set).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = properties_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties_ = block; }
    bool HasPropertyBlock() const { return !properties_.isEmpty(); }

    // Bounds in local units (around the pivot), and the world box that holds them.
    Bounds localBounds() const;
    Bounds bounds() const;
    // Drawn by some camera in the last frame.
    bool isVisible() const { return visible_; }
    void SetVisibleThisFrame(bool visible) { visible_ = visible; }

    // The geometry in local units (fills, slicing and flips applied).
    void BuildMesh(Mesh2D& mesh) const;

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1.0f, 1.0f};
    bool sizeSet_ = false;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    MaterialPropertyBlock properties_;
    bool visible_ = false;
};

}  // namespace eng
