#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"

namespace eng {

// Border of a nine-sliced sprite in texture pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture cut from a texture: a pixel rectangle of the texture, a pivot (0..1 within the
// rectangle, (0, 0) its bottom-left corner), a scale (pixels per world unit), an optional
// nine-slice border and an authored physics outline: zero or more closed shapes in the
// sprite's local units (origin at the pivot, y up).
class Sprite {
  public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
           SpriteBorder border);

    // `rect` is in texture pixels measured from the texture's top-left corner.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          SpriteBorder border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.0f, Vec2 pivot = {0.5f, 0.5f});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }

    // Size in world units at scale 1.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Local bounds around the pivot, in world units at scale 1.
    Bounds bounds() const;
    // Texture coordinates of the rectangle: u0, v0 (top-left) and u1, v1 (bottom-right).
    Vec2 uvMin() const;
    Vec2 uvMax() const;

    // The authored physics outline.
    int PhysicsShapeCount() const { return static_cast<int>(physicsShapes_.size()); }
    int GetPhysicsShapePointCount(int shapeIndex) const;
    // Copies shape `shapeIndex` into `points` and returns its point count (0 and an empty
    // list for an index out of range).
    int GetPhysicsShape(int shapeIndex, std::vector<Vec2>& points) const;
    void OverridePhysicsShape(std::vector<std::vector<Vec2>> shapes) {
        physicsShapes_ = std::move(shapes);
    }
    void AddPhysicsShape(std::vector<Vec2> shape) { physicsShapes_.push_back(std::move(shape)); }
    // Traces the outline of the opaque pixels (alpha ≥ threshold) into closed shapes, one per
    // separate opaque region, simplified to `tolerancePixels`, and stores them.
    void GeneratePhysicsShapeFromAlpha(float alphaThreshold = 0.5f, float tolerancePixels = 1.0f);

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
    std::vector<std::vector<Vec2>> physicsShapes_;
};

}  // namespace eng
