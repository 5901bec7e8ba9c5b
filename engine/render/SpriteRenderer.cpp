/*
 * Turns a sprite and its display settings into a mesh in local space, and reports the box it
 * covers. SetSprite and SetDrawMode maintain the size that localBounds uses outside simple mode,
 * and BuildMesh lays its geometry over that same box. BuildMesh picks one of four shapes: a linear
 * fill, a radial fill, a nine-slice or a plain quad. Flips are applied to the finished vertices.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace eng {
namespace {

struct FillIds {
    int fillAmount = MaterialPropertyBlock::PropertyToID("_FillAmount");
    int fillType = MaterialPropertyBlock::PropertyToID("_FillType");
    int invert = MaterialPropertyBlock::PropertyToID("_Invert");
    int radial = MaterialPropertyBlock::PropertyToID("_Fill");
    int mainTex = MaterialPropertyBlock::PropertyToID("_MainTex");
};

// The property names are looked up once, on the first call, and the ids are reused for each later
// mesh.
const FillIds& Ids() {
    static const FillIds ids;
    return ids;
}

}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size follows the sprite until it has been fixed, after which a new sprite is stretched
    // to the existing size in the non-simple modes.
    if (sprite_ && !sizeSet_) {
        size_ = sprite_->size();
    }
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    // The sprite's own size must be taken before the flag below is set, since the flag stops later
    // updates.
    if (mode != SpriteDrawMode::Simple && !sizeSet_ && sprite_) {
        size_ = sprite_->size();
    }
    if (mode != SpriteDrawMode::Simple) {
        sizeSet_ = true;
    }
    drawMode_ = mode;
}

Bounds SpriteRenderer::localBounds() const {
    if (!sprite_) {
        return {};
    }
    if (drawMode_ == SpriteDrawMode::Simple) {
        return sprite_->bounds();
    }
    Vec2 p = sprite_->pivot();
    Vec3 lo{-p.x * size_.x, -p.y * size_.y, 0};
    return Bounds::FromMinMax(lo, lo + Vec3{size_.x, size_.y, 0});
}

Bounds SpriteRenderer::bounds() const {
    Bounds local = localBounds();
    const Affine2D& m = transform().localToWorld();
    Vec3 lo = local.min();
    Vec3 hi = local.max();
    // Begins as an empty box at one corner and grows over the other three, because rotation can
    // make any corner the outermost. A unit square turned by 45 degrees gets a box about 1.41
    // wide.
    Bounds world{m.TransformPoint(lo), {}};
    world.Encapsulate(m.TransformPoint(Vec3{hi.x, lo.y, lo.z}));
    world.Encapsulate(m.TransformPoint(Vec3{hi.x, hi.y, lo.z}));
    world.Encapsulate(m.TransformPoint(Vec3{lo.x, hi.y, lo.z}));
    return world;
}

void SpriteRenderer::BuildMesh(Mesh2D& mesh) const {
    mesh.Clear();
    if (!sprite_) {
        return;
    }
    const FillIds& ids = Ids();
    mesh.texture = sprite_->texture();
    // Only the texture is replaced. The coordinates below still come from the sprite's rectangle
    // in its own texture.
    if (auto overrideTexture = properties_.GetTexture(ids.mainTex)) {
        mesh.texture = overrideTexture;
    }
    Rect local = localBounds().ToRect();
    Vec2 uv0 = sprite_->uvMin();
    Vec2 uv1 = sprite_->uvMax();
    UvMapping mapping{local, uv0, uv1};

    // The fills are tested before slicing, so a sprite with a fill property is not sliced. An
    // amount of 0.25 on a width of 4 keeps the left 1 unit, or the right 1 unit when inverted.
    if (properties_.HasFloat(ids.fillAmount)) {
        float amount = Clamp01(properties_.GetFloat(ids.fillAmount));
        bool vertical = properties_.GetFloat(ids.fillType) >= 0.5f;
        bool invert = properties_.GetFloat(ids.invert) >= 0.5f;
        Rect part = local;
        if (vertical) {
            part.height = local.height * amount;
            if (invert)
                part.y = local.y + local.height - part.height;
        } else {
            part.width = local.width * amount;
            if (invert)
                part.x = local.x + local.width - part.width;
        }
        if (part.width > 0 && part.height > 0) {
            // Mapping the corners of the part through the full rectangle crops the picture instead
            // of squeezing it into the smaller quad.
            Vec2 a = mapping.At({part.x, part.y + part.height});
            Vec2 b = mapping.At({part.x + part.width, part.y});
            mesh.AddQuad(part, a, b, color_);
        }
    } else if (properties_.HasFloat(ids.radial)) {
        // The first angle moves back as the sweep grows, so their sum stays 90: an amount of 0.25
        // gives 0 and 90, and 0.5 gives -90 and 180.
        float sweep = Clamp01(properties_.GetFloat(ids.radial)) * 360.0f;
        AddMappedSector(mesh, local, local.center(), 90.0f - sweep, sweep, mapping, color_);
    } else if (drawMode_ != SpriteDrawMode::Simple && !sprite_->border().IsZero()) {
        SpriteBorder b = sprite_->border();
        float ppu = sprite_->pixelsPerUnit();
        float tw = mesh.texture ? static_cast<float>(mesh.texture->width()) : 1.0f;
        float th = mesh.texture ? static_cast<float>(mesh.texture->height()) : 1.0f;
        // The border is passed twice, in local units and as texture fractions: 16 pixels at 100
        // per unit in a texture 64 wide are 0.16 and 0.25. Top and bottom swap places in the
        // second set because v grows downwards.
        AddSlicedQuads(mesh, local, uv0, uv1, b.left / ppu, b.bottom / ppu, b.right / ppu,
                       b.top / ppu, b.left / tw, b.top / th, b.right / tw, b.bottom / th, color_);
    } else {
        mesh.AddQuad(local, uv0, uv1, color_);
    }
    // Mirrors around the local origin, which is the pivot, and comes last so that it covers each
    // shape above. A single flip reverses the winding of the triangles.
    if (flipX_ || flipY_) {
        for (auto& v : mesh.vertices) {
            if (flipX_)
                v.position.x = -v.position.x;
            if (flipY_)
                v.position.y = -v.position.y;
        }
    }
}

}  // namespace eng
