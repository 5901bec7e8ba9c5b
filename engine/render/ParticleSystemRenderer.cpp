/*
 * Turns the live particles of the particle system on the same object into tinted quads, and works
 * out the world rectangle around them. The system is looked up on each call rather than held, so
 * HasParticles, WorldRect and BuildMesh each test for it and for the sprite. Only HasParticles
 * also asks that the system be enabled, so a caller should consult it first.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Half the extent of a particle's quad: its height is the particle's size, its width keeps
// the sprite's aspect.
Vec2 HalfExtent(const Sprite& sprite, float size) {
    const Vec2 s = sprite.size();
    // A sprite of no height counts as square, which avoids a division by zero. A 2 x 1 sprite at
    // size 3 has aspect 2 and half extents 3 and 1.5.
    const float aspect = s.y > 0.0f ? s.x / s.y : 1.0f;
    return {size * aspect * 0.5f, size * 0.5f};
}

int MainTexId() {
    static const int id = MaterialPropertyBlock::PropertyToID("_MainTex");
    return id;
}

}  // namespace

const ParticleSystem* ParticleSystemRenderer::system() const {
    return GetComponent<ParticleSystem>();
}

bool ParticleSystemRenderer::HasParticles() const {
    const ParticleSystem* ps = system();
    return sprite_ && ps != nullptr && ps->enabled() && ps->particleCount() > 0;
}

Rect ParticleSystemRenderer::WorldRect() const {
    const ParticleSystem* ps = system();
    if (!sprite_ || ps == nullptr || ps->particleCount() == 0) {
        return {};
    }
    // The box starts inside out, so the first particle sets both corners.
    Vec2 lo{1e30f, 1e30f};
    Vec2 hi{-1e30f, -1e30f};
    for (const Particle& p : ps->particles()) {
        const Vec3 at = ps->WorldPosition(p);
        const Vec2 half = HalfExtent(*sprite_, p.size);
        lo = {std::min(lo.x, at.x - half.x), std::min(lo.y, at.y - half.y)};
        hi = {std::max(hi.x, at.x + half.x), std::max(hi.y, at.y + half.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ParticleSystemRenderer::BuildMesh(Mesh2D& mesh) const {
    mesh.Clear();
    const ParticleSystem* ps = system();
    if (!sprite_ || ps == nullptr) {
        return;
    }
    mesh.texture = sprite_->texture();
    if (auto overrideTexture = properties_.GetTexture(MainTexId())) {
        mesh.texture = overrideTexture;
    }
    const Vec2 uv0 = sprite_->uvMin();
    const Vec2 uv1 = sprite_->uvMax();
    for (const Particle& p : ps->particles()) {
        const Color tint{p.color.r * color_.r, p.color.g * color_.g, p.color.b * color_.b,
                         p.color.a * color_.a};
        // WorldRect does not skip these particles, so its rectangle can be larger than what is
        // drawn.
        if (p.size <= 0.0f || tint.a <= 0.0f) {
            continue;
        }
        const Vec3 at = ps->WorldPosition(p);
        const Vec2 half = HalfExtent(*sprite_, p.size);
        mesh.AddQuad({at.x - half.x, at.y - half.y, half.x * 2.0f, half.y * 2.0f}, uv0, uv1, tint);
    }
}

}  // namespace eng
