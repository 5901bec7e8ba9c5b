#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// At most this many rounds of events per step: handlers that keep making and breaking
// contacts (by destroying colliders) cannot hold the step forever.
constexpr int kMaxDispatchRounds = 8;

// The collision as `self` sees it. Box2D's normal points from A to B; each side is told the
// normal that points towards itself.
Collision2D MakeCollision(Collider2D& self, Collider2D& other, bool selfIsB,
                          const b2Manifold& manifold, const b2Transform& xfA,
                          const b2Transform& xfB, float radiusA, float radiusB,
                          b2Vec2 velocityBMinusA) {
    Collision2D c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.otherCollider = &self;
    Vec2 relative = FromB2(velocityBMinusA);
    c.relativeVelocity = selfIsB ? -relative : relative;
    if (manifold.pointCount > 0) {
        b2WorldManifold world;
        world.Initialize(&manifold, xfA, radiusA, xfB, radiusB);
        Vec2 normal = FromB2(world.normal);
        for (int i = 0; i < manifold.pointCount; ++i) {
            c.contacts.push_back(
                {FromB2(world.points[i]), selfIsB ? normal : -normal, world.separations[i]});
        }
    }
    return c;
}

// The colliders on the two sides of a contact; nullptrs unless both sides are ours and
// they are two colliders (not two shapes of one).
std::pair<Collider2D*, Collider2D*> CollidersOf(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (a == nullptr || b == nullptr || a == b) {
        return {nullptr, nullptr};
    }
    return {a, b};
}

// The velocity of side B relative to side A.
b2Vec2 RelativeVelocity(b2Contact& contact) {
    return contact.GetFixtureB()->GetBody()->GetLinearVelocity() -
           contact.GetFixtureA()->GetBody()->GetLinearVelocity();
}

}  // namespace

ContactTracker::PairKey ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    std::uint64_t ia = a.InstanceId();
    std::uint64_t ib = b.InstanceId();
    return {std::min(ia, ib), std::max(ia, ib)};
}

// Components on the collider's object (and on its body's object, when that is another
// object) that implement H; collected first so handlers may add or destroy components.
template <typename H>
void ContactTracker::CollectHandlers(Collider2D& collider, std::vector<Listener>& out) {
    auto collect = [&out](GameObject& object) {
        if (object.IsDestroyed() || !object.activeInHierarchy()) {
            return;
        }
        for (const auto& component : object.components()) {
            if (auto* handler = dynamic_cast<H*>(component.get());
                handler != nullptr && !component->IsDestroyed()) {
                out.push_back({WeakRef<Component>(component.get()), handler});
            }
        }
    };
    GameObject& own = collider.gameObject();
    collect(own);
    if (Rigidbody2D* body = collider.attachedRigidbody();
        body != nullptr && &body->gameObject() != &own) {
        collect(body->gameObject());
    }
}

// Calls `call(handler, payload)` on each listener of `self`; the payload is made only when
// there is a listener. Each depth of sending (a handler may step the world, which sends
// again) keeps a list of its own, so listeners are collected without allocating once the
// lists have grown.
template <typename H, typename Make, typename Call>
void ContactTracker::Send(Collider2D& self, Make&& make, Call&& call) {
    if (sendDepth_ == listenerLists_.size()) {
        listenerLists_.emplace_back();
    }
    std::vector<Listener>& listeners = listenerLists_[sendDepth_];
    listeners.clear();
    CollectHandlers<H>(self, listeners);
    if (listeners.empty()) {
        return;
    }
    struct Deeper {
        std::size_t& depth;
        explicit Deeper(std::size_t& d) : depth(d) { ++depth; }
        ~Deeper() { --depth; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
    } deeper(sendDepth_);
    auto payload = make();
    for (const Listener& listener : listeners) {
        if (listener.alive.Get() != nullptr) {
            call(*static_cast<H*>(listener.handler), payload);
        }
    }
    listeners.clear();
}

b2Filter ContactTracker::FilterForLayer(int layer) {
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(layer >= 0 && layer < 32 ? layer : 0);
    return filter;
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (ColliderOf(fixtureA) == nullptr || ColliderOf(fixtureB) == nullptr) {
        return false;
    }
    auto la = static_cast<std::size_t>(fixtureA->GetFilterData().groupIndex);
    int lb = fixtureB->GetFilterData().groupIndex;
    return (matrix_[la] & (1u << lb)) != 0;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    auto [a, b] = CollidersOf(*contact);
    if (a == nullptr) {
        return;
    }
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    PairKey key = KeyOf(*a, *b);
    PairState& pair = pairs_[key];
    if (pair.touching++ > 0) {
        return;  // another shape of the same two colliders already touches
    }
    pair.a = WeakRef<Collider2D>(a);
    pair.b = WeakRef<Collider2D>(b);
    pair.trigger = fa->IsSensor() || fb->IsSensor();
    if (pair.trigger) {
        triggerPairs_.insert(key);
    }

    Event event;
    event.enter = true;
    event.trigger = pair.trigger;
    event.a = pair.a;
    event.b = pair.b;
    if (!event.trigger) {
        event.manifold = *contact->GetManifold();
        event.transformA = fa->GetBody()->GetTransform();
        event.transformB = fb->GetBody()->GetTransform();
        event.radiusA = fa->GetShape()->m_radius;
        event.radiusB = fb->GetShape()->m_radius;
        event.relativeVelocity = RelativeVelocity(*contact);
    }
    events_.push_back(event);
}

void ContactTracker::EndContact(b2Contact* contact) {
    auto [a, b] = CollidersOf(*contact);
    if (a == nullptr) {
        return;
    }
    auto it = pairs_.find(KeyOf(*a, *b));
    if (it == pairs_.end()) {
        return;
    }
    EndTouch(it, *a, *b, RelativeVelocity(*contact));
}

void ContactTracker::EndTouch(std::pmr::map<PairKey, PairState>::iterator it, Collider2D& a,
                              Collider2D& b, b2Vec2 relativeVelocity) {
    if (--it->second.touching > 0) {
        return;
    }
    Event event;
    event.enter = false;
    event.trigger = it->second.trigger;
    event.a = WeakRef<Collider2D>(&a);
    event.b = WeakRef<Collider2D>(&b);
    event.relativeVelocity = relativeVelocity;
    triggerPairs_.erase(it->first);
    pairs_.erase(it);
    events_.push_back(event);
}

void ContactTracker::Deliver(const Event& event) {
    // A side whose collider was freed (destroyed at once by an earlier handler) ends the
    // event; one whose destruction is only pending still hears it.
    auto both = [&event]() -> std::pair<Collider2D*, Collider2D*> {
        return {event.a.GetEvenIfDestroying(), event.b.GetEvenIfDestroying()};
    };
    // Plain variables, not structured bindings: the lambdas below capture them, which clang
    // 14 does not allow for bindings.
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::tie(a, b) = both();
    if (a == nullptr || b == nullptr) {
        return;
    }
    auto none = [] { return 0; };
    if (event.trigger) {
        if (event.enter) {
            Send<ITriggerEnter2DHandler>(*a, none, [&](auto& h, int) { h.OnTriggerEnter2D(*b); });
        } else {
            Send<ITriggerExit2DHandler>(*a, none, [&](auto& h, int) { h.OnTriggerExit2D(*b); });
        }
        std::tie(a, b) = both();
        if (a == nullptr || b == nullptr) {
            return;
        }
        if (event.enter) {
            Send<ITriggerEnter2DHandler>(*b, none, [&](auto& h, int) { h.OnTriggerEnter2D(*a); });
        } else {
            Send<ITriggerExit2DHandler>(*b, none, [&](auto& h, int) { h.OnTriggerExit2D(*a); });
        }
        return;
    }
    auto seenBy = [&](Collider2D& self, Collider2D& other, bool selfIsB) {
        return [&event, s = &self, o = &other, selfIsB] {
            return MakeCollision(*s, *o, selfIsB, event.manifold, event.transformA,
                                 event.transformB, event.radiusA, event.radiusB,
                                 event.relativeVelocity);
        };
    };
    auto enter = [](auto& h, const Collision2D& c) { h.OnCollisionEnter2D(c); };
    auto exit = [](auto& h, const Collision2D& c) { h.OnCollisionExit2D(c); };
    if (event.enter) {
        Send<ICollisionEnter2DHandler>(*a, seenBy(*a, *b, false), enter);
    } else {
        Send<ICollisionExit2DHandler>(*a, seenBy(*a, *b, false), exit);
    }
    std::tie(a, b) = both();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (event.enter) {
        Send<ICollisionEnter2DHandler>(*b, seenBy(*b, *a, true), enter);
    } else {
        Send<ICollisionExit2DHandler>(*b, seenBy(*b, *a, true), exit);
    }
}

void ContactTracker::Dispatch() {
    // The lists borrow the spare room kept from the last dispatch; a handler that steps the
    // world dispatches again inside, finds none and makes its own.
    std::vector<Event> batch = std::move(spareEvents_);
    for (int round = 0; round < kMaxDispatchRounds && !events_.empty(); ++round) {
        batch.clear();
        batch.swap(events_);
        for (const Event& event : batch) {
            Deliver(event);
        }
    }
    batch.clear();
    spareEvents_ = std::move(batch);
    // Stay events: triggers that still overlap, unless both bodies sleep. Their keys are
    // copied first: a handler may end pairs.
    std::vector<PairKey> keys = std::move(spareKeys_);
    keys.assign(triggerPairs_.begin(), triggerPairs_.end());
    auto none = [] { return 0; };
    for (const PairKey& key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            continue;
        }
        WeakRef<Collider2D> wa = it->second.a;
        WeakRef<Collider2D> wb = it->second.b;
        Collider2D* a = wa.GetEvenIfDestroying();
        Collider2D* b = wb.GetEvenIfDestroying();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Rigidbody2D* ra = a->attachedRigidbody();
        Rigidbody2D* rb = b->attachedRigidbody();
        bool awake = (ra != nullptr && ra->IsAwake()) || (rb != nullptr && rb->IsAwake());
        if (!awake) {
            continue;
        }
        Send<ITriggerStay2DHandler>(*a, none, [&](auto& h, int) { h.OnTriggerStay2D(*b); });
        a = wa.GetEvenIfDestroying();
        b = wb.GetEvenIfDestroying();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Send<ITriggerStay2DHandler>(*b, none, [&](auto& h, int) { h.OnTriggerStay2D(*a); });
    }
    keys.clear();
    spareKeys_ = std::move(keys);
}

}  // namespace eng
