#pragma once

// Records Box2D's contact begin/end calls (during a step, or when shapes are destroyed)
// and delivers them later, on the main thread, as trigger and collision events per pair of
// colliders. Internal to the physics sources.

#include <array>
#include <compare>
#include <cstdint>
#include <deque>
#include <map>
#include <memory_resource>
#include <set>
#include <vector>

#include "engine/physics/detail/Box2DBridge.h"
#include "engine/scene/Object.h"

namespace eng {

class Collider2D;
class Component;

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

    // A component that listens for a contact event, and its handler interface.
    struct Listener {
        WeakRef<Component> alive;
        void* handler = nullptr;
    };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    template <typename H>
    static void CollectHandlers(Collider2D& collider, std::vector<Listener>& out);
    template <typename H, typename Make, typename Call>
    void Send(Collider2D& self, Make&& make, Call&& call);
    void Deliver(const Event& event);
    // One touching shape pair of `pairs_` ends: the pair's exit once none is left.
    void EndTouch(std::pmr::map<PairKey, PairState>::iterator it, Collider2D& a, Collider2D& b,
                  b2Vec2 relativeVelocity);

    const std::array<LayerMaskBits, 32>& matrix_;
    // The pair maps' nodes come from this pool and go back to it when a pair ends: once it
    // has grown to the most pairs the board has touched at once, contacts that begin and end
    // allocate nothing. Declared before the maps, which give their nodes back to it.
    std::pmr::unsynchronized_pool_resource nodes_;
    std::pmr::map<PairKey, PairState> pairs_{&nodes_};
    // The trigger pairs among them: stay events walk only these.
    std::pmr::set<PairKey> triggerPairs_{&nodes_};
    // Events recorded and not yet delivered.
    std::vector<Event> events_;
    // Room for the next dispatch's batch of events and its stay events' pairs, kept between
    // steps so that a step reuses it.
    std::vector<Event> spareEvents_;
    std::vector<PairKey> spareKeys_;
    // The listeners being told of an event, a list per depth of sending (a deque: a deeper
    // list added never moves the lists being walked).
    std::deque<std::vector<Listener>> listenerLists_;
    std::size_t sendDepth_ = 0;
};

}  // namespace eng
