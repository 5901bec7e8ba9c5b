#pragma once

// Records Box2D's contact begin/end calls (during a step, or when shapes are destroyed)
// and delivers them later, on the main thread, as trigger and collision events per pair of
// colliders. Internal to the physics sources.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/Box2DBridge.h"
#include "engine/scene/Object.h"

namespace eng {

class Collider2D;

class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(const std::array<LayerMaskBits, 32>& collisionMatrix)
        : matrix_(collisionMatrix) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Delivers the events recorded so far, then the stay events of overlapping triggers.
    void Dispatch();
    // Pairs of colliders touching now.
    std::size_t touchingPairCount() const { return pairs_.size(); }

  private:
    struct PairKey {
        std::uint64_t low;
        std::uint64_t high;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        WeakRef<Collider2D> a;
        WeakRef<Collider2D> b;
        int touching = 0;
        bool trigger = false;
    };
    struct Event {
        bool enter = true;
        bool trigger = false;
        WeakRef<Collider2D> a;
        WeakRef<Collider2D> b;
        // Seen from A: the normal points from A to B (Box2D's manifold normal).
        std::vector<b2Vec2> points;
        std::vector<float> separations;
        b2Vec2 normal{0.0f, 0.0f};
        // B's velocity minus A's.
        b2Vec2 relativeVelocity{0.0f, 0.0f};
    };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    void Deliver(const Event& event);

    const std::array<LayerMaskBits, 32>& matrix_;
    std::map<PairKey, PairState> pairs_;
    std::vector<Event> events_;
};

}  // namespace eng
