/*
 * Describes a rectangle of a texture in two spaces: texture coordinates for drawing, and local
 * units around the pivot for size and physics. Texture rows run down while local y runs up, so the
 * outline tracer's points are flipped on their way into the stored shapes. Both spaces derive from
 * the same rectangle, and the constructor keeps the scale positive so the divisions by it are
 * defined.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/SpriteOutline.h"

namespace eng {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      border_(border) {
    if (pixelsPerUnit <= 0.0f) {
        Log::ErrorF("Sprite {}: pixels per unit must be positive, using 100", name_);
    }
    if (texture_) {
        name_ = texture_->name();
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                       Vec2 pivot) {
    Rect rect{0, 0, 1, 1};
    // The size is read before the pointer is moved on below. Without a texture the rectangle stays
    // 1 by 1 pixel.
    if (texture) {
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    return Create(std::move(texture), rect, pivot, pixelsPerUnit);
}

// The pivot is a fraction of the size, so it sets how far the box reaches below and left of the
// origin. A 200x100 pixel sprite at 100 pixels per unit with pivot (0.5, 0) spans (-1, 0) to (1,
// 1).
Bounds Sprite::bounds() const {
    Vec2 s = size();
    Vec3 lo{-pivot_.x * s.x, -pivot_.y * s.y, 0.0f};
    Vec3 hi{lo.x + s.x, lo.y + s.y, 0.0f};
    return Bounds::FromMinMax(lo, hi);
}

Vec2 Sprite::uvMin() const {
    if (!texture_) {
        return {0, 0};
    }
    return {rect_.x / texture_->width(), rect_.y / texture_->height()};
}

Vec2 Sprite::uvMax() const {
    if (!texture_) {
        return {1, 1};
    }
    return {(rect_.x + rect_.width) / texture_->width(),
            (rect_.y + rect_.height) / texture_->height()};
}

int Sprite::GetPhysicsShapePointCount(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= PhysicsShapeCount()) {
        return 0;
    }
    return static_cast<int>(physicsShapes_[static_cast<std::size_t>(shapeIndex)].size());
}

int Sprite::GetPhysicsShape(int shapeIndex, std::vector<Vec2>& points) const {
    // Cleared before the index check, so a failed call cannot leave a previous shape in a reused
    // list.
    points.clear();
    if (shapeIndex < 0 || shapeIndex >= PhysicsShapeCount()) {
        return 0;
    }
    points = physicsShapes_[static_cast<std::size_t>(shapeIndex)];
    return static_cast<int>(points.size());
}

void Sprite::GeneratePhysicsShapeFromAlpha(float alphaThreshold, float tolerancePixels) {
    // Earlier shapes go even when there is no texture to trace.
    physicsShapes_.clear();
    if (!texture_) {
        return;
    }
    auto shapes = TraceAlphaOutlines(*texture_, rect_, alphaThreshold, tolerancePixels);
    // Pixel outline (top-left origin, y down) to local units around the pivot (y up).
    for (auto& shape : shapes) {
        std::vector<Vec2> local;
        local.reserve(shape.size());
        for (Vec2 p : shape) {
            float x = p.x - pivot_.x * rect_.width;
            // With a height of 100, pivot y of 0.5 and 100 pixels per unit, the top row's y of 0
            // becomes 50 pixels, or 0.5 units above the pivot.
            float y = (rect_.height - p.y) - pivot_.y * rect_.height;
            local.push_back({x / pixelsPerUnit_, y / pixelsPerUnit_});
        }
        physicsShapes_.push_back(std::move(local));
    }
}

}  // namespace eng
