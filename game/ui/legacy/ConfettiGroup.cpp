/*
 * Registers the confetti group in Pool and drives the particle effects on its direct children.
 * StartConfettiRoutine runs a coroutine that takes the effects in child order, records a point for
 * each and plays it, with a pause of kEffectInterval after each one. StopConfetti ends that
 * coroutine as well as the effects.
 */
#include "game/ui/legacy/ConfettiGroup.h"

#include <cmath>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/registry/Pool.h"

namespace KYV {
namespace {

std::vector<eng::ParticleSystem*> DirectChildEffects(eng::Transform& parent) {
    std::vector<eng::ParticleSystem*> effects;
    for (eng::Transform* child : parent.children()) {
        if (auto* effect = child->gameObject().GetComponent<eng::ParticleSystem>()) {
            effects.push_back(effect);
        }
    }
    return effects;
}

}  // namespace

void ConfettiGroup::LocateGroup() {
    kyv::Pool::Set<ConfettiGroup>(this);
}

void ConfettiGroup::ShowConfetti() {}

// The routine has to stop before the effects do; left running, it would go on to play the next
// effect half a second later.
void ConfettiGroup::StopConfetti() {
    StopAllCoroutines();
    for (eng::ParticleSystem* effect : DirectChildEffects(transform())) {
        effect->Stop();
    }
}

void ConfettiGroup::StartConfettiRoutine() {
    StartCoroutine(ConfettiRoutine());
}

eng::Vec3 ConfettiGroup::RandomPoint() const {
    return {eng::Random::Range(areaX[0], areaX[1]), eng::Random::Range(areaY[0], areaY[1]), kDepth};
}

// Compares x and y only, and strictly: with a radius of 1, points 0.7 apart overlap and points
// exactly 1 apart do not. With nothing recorded yet, no point overlaps.
bool ConfettiGroup::Overlaps(eng::Vec3 point) const {
    for (const eng::Vec3& earlier : recorded_) {
        if (std::hypot(point.x - earlier.x, point.y - earlier.y) < radiusNoOverlap) {
            return true;
        }
    }
    return false;
}

eng::Task<void> ConfettiGroup::ConfettiRoutine() {
    for (eng::ParticleSystem* effect : DirectChildEffects(transform())) {
        eng::WeakRef<eng::ParticleSystem> alive(effect);
        eng::Vec3 point = RandomPoint();
        if (Overlaps(point)) {
            // Only the first point is checked: once it overlaps, the draws simply run out.
            for (int draws = 1; draws < kMaxDraws; ++draws) {
                point = RandomPoint();
            }
        }
        // The list is not cleared between runs, so a later run also measures against the points of
        // earlier ones.
        recorded_.push_back(point);
        if (eng::ParticleSystem* live = alive.Get()) {
            live->transform().SetPosition(RandomPoint());
            live->Play();
        }
        co_await eng::WaitForSeconds(kEffectInterval);
    }
}

}  // namespace KYV
