/*
 * Builds the meshes of sprite and texture elements and reports the sizes an Image offers to
 * layout. PopulateMesh fits the rectangle first, then draws nine slices, one full quad or a cut
 * part of it. Sizes and border widths go through UnitsPerSpritePixel, so layout and drawing agree
 * on the sprite's density. Setters that change the offered sizes mark the layout, while fill
 * settings affect only the mesh.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Image::SetFillMethod(FillMethod method) {
    // The same number names different sides in different methods: 1 is Right for Horizontal but
    // Top for Vertical. Hence callers must set the origin after the method.
    if (method != fillMethod_) {
        fillOrigin_ = 0;
    }
    fillMethod_ = method;
}

float Image::UnitsPerSpritePixel() const {
    if (!sprite_) {
        return 1.0f;
    }
    Canvas* c = canvas();
    float refPpu = c ? c->referencePixelsPerUnit() : 100.0f;
    // With 100 reference pixels per unit, a sprite of 50 gives 2 canvas units per pixel; a
    // multiplier of 2 brings that down to 1.
    return refPpu / sprite_->pixelsPerUnit() / ppuMultiplier_;
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, so editing the sprite already assigned does not trigger a new layout.
    if (sprite == sprite_) {
        return;
    }
    sprite_ = std::move(sprite);
    SetLayoutDirty();
}

void Image::SetType(Type type) {
    if (type == type_) {
        return;
    }
    type_ = type;
    SetLayoutDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    value = value > 0 ? value : 1.0f;
    if (value == ppuMultiplier_) {
        return;
    }
    ppuMultiplier_ = value;
    SetLayoutDirty();
}

void Image::OnEnable() {
    SetLayoutDirty();
}

void Image::OnDisable() {
    SetLayoutDirty();
}

// Only a sliced image insists on room for its borders: left and right borders of 10 pixels at 2
// units per pixel need 40 units.
float Image::minWidth() const {
    if (!sprite_ || type_ != Type::Sliced) {
        return 0.0f;
    }
    auto b = sprite_->border();
    return (b.left + b.right) * UnitsPerSpritePixel();
}

float Image::minHeight() const {
    if (!sprite_ || type_ != Type::Sliced) {
        return 0.0f;
    }
    auto b = sprite_->border();
    return (b.bottom + b.top) * UnitsPerSpritePixel();
}

float Image::preferredWidth() const {
    return sprite_ ? sprite_->rect().width * UnitsPerSpritePixel() : 0.0f;
}

float Image::preferredHeight() const {
    return sprite_ ? sprite_->rect().height * UnitsPerSpritePixel() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !sprite_) {
        return;
    }
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferredHeight());
}

void Image::PopulateMesh(Mesh2D& mesh, const UIRenderContext& /*context*/) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    Rect r = rt->rect();
    Color c = drawColor();
    Vec2 uv0{0, 0};
    Vec2 uv1{1, 1};
    if (sprite_) {
        mesh.texture = sprite_->texture();
        uv0 = sprite_->uvMin();
        uv1 = sprite_->uvMax();
        // Shrinks a local copy of the rectangle, leaving the RectTransform as it is, and the pivot
        // shares out the spare room. A square sprite in a 200 by 100 rectangle becomes 100 wide
        // and, with pivot 0.5, moves right by 50.
        if (preserveAspect_ && type_ != Type::Sliced && sprite_->rect().height > 0 &&
            r.height > 0) {
            float spriteAspect = sprite_->rect().width / sprite_->rect().height;
            float rectAspect = r.width / r.height;
            Vec2 pivot = rt->pivot();
            if (spriteAspect > rectAspect) {
                float h = r.width / spriteAspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                float w = r.height * spriteAspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    UvMapping mapping{r, uv0, uv1};

    if ((type_ == Type::Sliced || type_ == Type::Tiled) && sprite_ && !sprite_->border().IsZero()) {
        auto b = sprite_->border();
        float u = UnitsPerSpritePixel();
        float tw = mesh.texture ? static_cast<float>(mesh.texture->width()) : 1.0f;
        float th = mesh.texture ? static_cast<float>(mesh.texture->height()) : 1.0f;
        // Border sizes are passed twice: in canvas units for the corners, and as fractions of the
        // whole texture for the UVs. A 16 pixel border on a 256 pixel wide texture is 0.0625 in u.
        AddSlicedQuads(mesh, r, uv0, uv1, b.left * u, b.bottom * u, b.right * u, b.top * u,
                       b.left / tw, b.top / th, b.right / tw, b.bottom / th, c, fillCenter_);
        return;
    }
    if (type_ != Type::Filled || fillAmount_ >= 1.0f) {
        mesh.AddQuad(r, uv0, uv1, c);
        return;
    }
    // An empty fill leaves the mesh without geometry.
    if (fillAmount_ <= 0.0f) {
        return;
    }
    float amount = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            Rect part = r;
            part.width = r.width * amount;
            if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) {
                // For a rectangle 200 wide filled to 0.25 from the right, the part is 50 wide and
                // starts at 150.
                part.x = r.x + r.width - part.width;
            }
            // UVs are looked up at the part's own corners, so the sprite is cut off, not squeezed.
            // The first pair belongs to the top-left corner, since v runs downwards while y runs
            // upwards.
            mesh.AddQuad(part, mapping.At({part.x, part.y + part.height}),
                         mapping.At({part.x + part.width, part.y}), c);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = r;
            part.height = r.height * amount;
            if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) {
                part.y = r.y + r.height - part.height;
            }
            mesh.AddQuad(part, mapping.At({part.x, part.y + part.height}),
                         mapping.At({part.x + part.width, part.y}), c);
            return;
        }
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360: {
            Vec2 center = r.center();
            float rangeStart = 0.0f;
            float range = 360.0f;
            // SetFillOrigin accepts any integer; clamping keeps the table lookups below in bounds.
            int origin = std::clamp(fillOrigin_, 0, 3);
            if (fillMethod_ == FillMethod::Radial360) {
                // Degrees counter-clockwise from the right, indexed by Origin360. A clockwise
                // quarter from Top starts at 90 - 90 = 0 and covers 0 to 90, the upper right.
                static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
                rangeStart = kStart[origin];
                // Clockwise sweeps run backwards from the origin.
                float sweep = 360.0f * amount;
                float start = fillClockwise_ ? rangeStart - sweep : rangeStart;
                AddMappedSector(mesh, r, center, start, sweep, mapping, c);
                return;
            }
            if (fillMethod_ == FillMethod::Radial180) {
                // The centre is the middle of the origin's edge, and the half turn from kStart
                // faces into the rectangle: Left spans -90 to 90.
                static const Vec2 kCenter[4] = {
                    {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
                static const float kStart[4] = {0.0f, -90.0f, 180.0f, 90.0f};
                center = {r.x + r.width * kCenter[origin].x, r.y + r.height * kCenter[origin].y};
                rangeStart = kStart[origin];
                range = 180.0f;
            } else {
                // The sweep turns about the origin's corner, and the quarter turn from kStart
                // faces inwards: TopRight spans 180 to 270.
                static const Vec2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                static const float kStart[4] = {0.0f, -90.0f, 180.0f, 90.0f};
                center = {r.x + r.width * kCorner[origin].x, r.y + r.height * kCorner[origin].y};
                rangeStart = kStart[origin];
                range = 90.0f;
            }
            float sweep = range * amount;
            // A clockwise fill grows down from the end of the range: half of Radial180 from Bottom
            // covers 90 to 180, the left side first.
            float start = fillClockwise_ ? rangeStart + range - sweep : rangeStart;
            AddMappedSector(mesh, r, center, start, sweep, mapping, c);
            return;
        }
    }
}

void RawImage::PopulateMesh(Mesh2D& mesh, const UIRenderContext& /*context*/) {
    mesh.Clear();
    RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    mesh.texture = texture_;
    // The region's origin is its top-left corner: {0.5, 0, 0.5, 1} shows the right half of the
    // texture.
    mesh.AddQuad(r, {uvRect_.x, uvRect_.y}, {uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height},
                 drawColor());
}

}  // namespace eng
