/*
 * Fits a particle emitter's circle to a sprite's current bounds and then starts the listed
 * effects.
 */
#include "game/sticker/paste/MatchShapeRadiusToSprite.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace kyv {

void MatchShapeRadiusToSprite::Awake() {
    // Emission from a circle: every direction around the emitter.
    if (auto* system = gameObject().GetComponent<eng::ParticleSystem>()) {
        system->settings.spread = 360.0f;
    }
}

void MatchShapeRadiusToSprite::UpdateRadius() {
    eng::SpriteRenderer* target = targetSprite.Get();
    if (target == nullptr) {
        eng::Log::Warning("No targetSprite assigned on " + gameObject().name());
        return;
    }
    const eng::Vec3 extents = target->bounds().extents;
    if (auto* system = gameObject().GetComponent<eng::ParticleSystem>()) {
        // Extents are half sizes: a sprite 4 wide and 6 high gives 2 and 3, so the radius is 3.
        system->settings.shapeRadius = std::max(extents.x, extents.y);
    }
    // Played after the radius is set, so new particles start on the resized circle. The
    // component's own system plays only if it is listed.
    for (const auto& entry : particleSystems) {
        if (eng::ParticleSystem* system = entry.Get()) {
            system->Play();
        }
    }
}

}  // namespace kyv
