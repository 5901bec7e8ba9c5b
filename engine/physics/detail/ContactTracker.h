#pragma once

// Records Box2D's contact begin/end calls (during a step, or when shapes are destroyed)
// and delivers them later, on the main thread, as trigger and collision events per pair of
// colliders. Internal to the physics sources.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/Box2DBridge.h"
#include "engine/scene/Object.h"

namespace eng {

class Collider2D;

// Told about contacts while Box2D solves a step (the world may not be changed from here).
class ContactSolveObserver {
  public:
    virtual ~ContactSolveObserver() = default;
    virtual void PreSolve(b2Contact& contact) = 0;
    // A touching contact stopped touching during the step.
    virtual void TouchEnded(b2Contact& contact) = 0;
};

// Fixtures carry their object's layer in their filter's group index (the Box2D filter
// bits are too narrow for 32 layers, and this filter replaces Box2D's), so the collision
// test reads no scene object.
class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    static b2Filter FilterForLayer(int layer);

    explicit ContactTracker(const std::array<LayerMaskBits, 32>& collisionMatrix)
        : matrix_(collisionMatrix) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    void SetSolveObserver(ContactSolveObserver* observer) { observer_ = observer; }

    // While holding, contacts that Box2D drops because a body changes type (a resting body
    // frozen or thawed) are not ended: the two colliders still touch. Box2D makes the
    // contact again once one side can move, and its begin continues the pair silently.
    void SetHolding(bool holding) { holding_ = holding; }
    // After a step: held contacts that Box2D has evaluated again and found apart end now.
    void ResolveHeld();
    // A fixture about to be destroyed ends the held contacts it is part of.
    void ReleaseHeld(b2Fixture* fixture);
    std::size_t heldContactCount() const { return held_.size(); }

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
        // The contact as Box2D saw it at the start; turned into world points only when a
        // collision handler listens (the normal points from A to B).
        b2Manifold manifold{};
        b2Transform transformA;
        b2Transform transformB;
        float radiusA = 0.0f;
        float radiusB = 0.0f;
        // B's velocity minus A's.
        b2Vec2 relativeVelocity{0.0f, 0.0f};
    };

    // Two fixtures, the lower address first.
    struct FixturePair {
        const b2Fixture* low;
        const b2Fixture* high;
        bool operator==(const FixturePair&) const = default;
    };
    struct FixturePairHash {
        std::size_t operator()(const FixturePair& pair) const {
            auto a = reinterpret_cast<std::uintptr_t>(pair.low);
            auto b = reinterpret_cast<std::uintptr_t>(pair.high);
            return std::hash<std::uintptr_t>()(a ^ (b * 0x9E3779B97F4A7C15ull));
        }
    };
    struct Held {
        b2Fixture* a;
        b2Fixture* b;
        PairKey key;
    };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    static FixturePair PairOf(const b2Fixture* a, const b2Fixture* b);
    void Deliver(const Event& event);
    // One touching shape pair of `pairs_` ends: the pair's exit once none is left.
    void EndTouch(std::map<PairKey, PairState>::iterator it, Collider2D& a, Collider2D& b,
                  b2Vec2 relativeVelocity);

    const std::array<LayerMaskBits, 32>& matrix_;
    std::map<PairKey, PairState> pairs_;
    // The trigger pairs among them: stay events walk only these.
    std::set<PairKey> triggerPairs_;
    std::vector<Event> events_;
    std::unordered_map<FixturePair, Held, FixturePairHash> held_;
    ContactSolveObserver* observer_ = nullptr;
    bool holding_ = false;
};

}  // namespace eng
