/*
 * Wakes the sleeping dynamic bodies that touch a given body or lie within a small margin of it.
 * For each solid fixture, a box query gathers candidates, cheap tests and the collision filter
 * thin them out, and an exact distance test decides. Only direct neighbours are woken here.
 */
#include "engine/physics/detail/SleepingNeighbours.h"

#include <box2d/b2_distance.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/FixtureCollector.h"

namespace eng {
namespace {

// Shapes closer than their skins plus this count as touching.
constexpr float kTouchMargin = 0.01f;

}  // namespace

void SleepingNeighbours::WakeAround(b2Body& from, float extraMargin) {
    // A new stamp per search marks bodies already woken, so their other fixtures are skipped
    // without resetting old marks.
    ++stamp_;
    const float margin = kTouchMargin + extraMargin;
    FixtureCollector collector(candidates_);
    for (b2Fixture* f = from.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) {
            continue;
        }
        b2AABB box = f->GetAABB(0);
        box.lowerBound -= b2Vec2(margin, margin);
        box.upperBound += b2Vec2(margin, margin);
        // The collector appends to this list, so the previous fixture's candidates must go first.
        candidates_.clear();
        world_.QueryAABB(&collector, box);
        for (b2Fixture* g : candidates_) {
            b2Body* other = g->GetBody();
            if (other == &from || g->IsSensor() || other->GetType() != b2_dynamicBody ||
                other->IsAwake()) {
                continue;
            }
            Rigidbody2D* sleeping = RigidbodyOf(other);
            if (sleeping == nullptr || sleeping->wakeStamp_ == stamp_ ||
                !tracker_.ShouldCollide(f, g)) {
                continue;
            }
            b2DistanceInput input;
            input.proxyA.Set(f->GetShape(), 0);
            input.proxyB.Set(g->GetShape(), 0);
            input.transformA = from.GetTransform();
            input.transformB = other->GetTransform();
            input.useRadii = true;
            b2SimplexCache cache;
            // A zero count starts the distance search afresh; the cache is otherwise
            // uninitialised.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            // Boxes can overlap while shapes are apart, hence the exact test. With extraMargin
            // 0.05 the limit is 0.06: a gap of 0.04 between skins wakes the body, 0.07 does not.
            if (output.distance <= margin) {
                sleeping->wakeStamp_ = stamp_;
                other->SetAwake(true);
            }
        }
    }
}

}  // namespace eng
