#include "engine/physics/ContactTracker.h"

#include <algorithm>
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

// Components on the collider's object (and on its body's object, when that is another
// object) that implement H; collected first so handlers may add or destroy components.
template <typename H>
std::vector<std::pair<WeakRef<Component>, H*>> HandlersOf(Collider2D& collider) {
    std::vector<std::pair<WeakRef<Component>, H*>> out;
    auto collect = [&out](GameObject& object) {
        if (object.IsDestroyed() || !object.activeInHierarchy()) {
            return;
        }
        for (const auto& component : object.components()) {
            if (auto* handler = dynamic_cast<H*>(component.get());
                handler != nullptr && !component->IsDestroyed()) {
                out.emplace_back(WeakRef<Component>(component.get()), handler);
            }
        }
    };
    GameObject& own = collider.gameObject();
    collect(own);
    if (Rigidbody2D* body = collider.attachedRigidbody();
        body != nullptr && &body->gameObject() != &own) {
        collect(body->gameObject());
    }
    return out;
}

template <typename H, typename Call>
void Send(Collider2D& self, Call&& call) {
    for (auto& [alive, handler] : HandlersOf<H>(self)) {
        if (alive.Get() != nullptr) {
            call(*handler);
        }
    }
}

Collision2D MakeCollision(Collider2D& self, Collider2D& other, Vec2 normalTowardsSelf,
                          Vec2 relativeVelocity, const std::vector<b2Vec2>& points,
                          const std::vector<float>& separations) {
    Collision2D c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.otherCollider = &self;
    c.relativeVelocity = relativeVelocity;
    for (std::size_t i = 0; i < points.size(); ++i) {
        c.contacts.push_back({FromB2(points[i]), normalTowardsSelf, separations[i]});
    }
    return c;
}

}  // namespace

ContactTracker::PairKey ContactTracker::KeyOf(const Collider2D& a, const Collider2D& b) {
    std::uint64_t ia = a.InstanceId();
    std::uint64_t ib = b.InstanceId();
    return {std::min(ia, ib), std::max(ia, ib)};
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    int la = a->gameObject().layer();
    int lb = b->gameObject().layer();
    if (la < 0 || la >= 32 || lb < 0 || lb >= 32) {
        return true;
    }
    return (matrix_[static_cast<std::size_t>(la)] & (1u << lb)) != 0;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a == nullptr || b == nullptr || a == b) {
        return;
    }
    PairState& pair = pairs_[KeyOf(*a, *b)];
    if (pair.touching++ > 0) {
        return;  // another shape of the same two colliders already touches
    }
    pair.a = WeakRef<Collider2D>(a);
    pair.b = WeakRef<Collider2D>(b);
    pair.trigger = fa->IsSensor() || fb->IsSensor();

    Event event;
    event.enter = true;
    event.trigger = pair.trigger;
    event.a = pair.a;
    event.b = pair.b;
    if (!event.trigger) {
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            event.points.push_back(world.points[i]);
            event.separations.push_back(world.separations[i]);
        }
        event.normal = world.normal;
        event.relativeVelocity =
            fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
    }
    events_.push_back(std::move(event));
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr || a == b) {
        return;
    }
    auto it = pairs_.find(KeyOf(*a, *b));
    if (it == pairs_.end()) {
        return;
    }
    if (--it->second.touching > 0) {
        return;
    }
    Event event;
    event.enter = false;
    event.trigger = it->second.trigger;
    event.a = WeakRef<Collider2D>(a);
    event.b = WeakRef<Collider2D>(b);
    event.relativeVelocity = contact->GetFixtureB()->GetBody()->GetLinearVelocity() -
                             contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    pairs_.erase(it);
    events_.push_back(std::move(event));
}

void ContactTracker::Deliver(const Event& event) {
    // A side whose collider was freed (destroyed at once by an earlier handler) ends the
    // event; one whose destruction is only pending still hears it.
    auto both = [&event]() -> std::pair<Collider2D*, Collider2D*> {
        return {event.a.GetEvenIfDestroying(), event.b.GetEvenIfDestroying()};
    };
    auto [a, b] = both();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (event.trigger) {
        if (event.enter) {
            Send<ITriggerEnter2DHandler>(*a, [&](auto& h) { h.OnTriggerEnter2D(*b); });
        } else {
            Send<ITriggerExit2DHandler>(*a, [&](auto& h) { h.OnTriggerExit2D(*b); });
        }
        std::tie(a, b) = both();
        if (a == nullptr || b == nullptr) {
            return;
        }
        if (event.enter) {
            Send<ITriggerEnter2DHandler>(*b, [&](auto& h) { h.OnTriggerEnter2D(*a); });
        } else {
            Send<ITriggerExit2DHandler>(*b, [&](auto& h) { h.OnTriggerExit2D(*a); });
        }
        return;
    }
    Vec2 normal = FromB2(event.normal);
    Vec2 relative = FromB2(event.relativeVelocity);
    {
        Collision2D seenByA =
            MakeCollision(*a, *b, -normal, relative, event.points, event.separations);
        if (event.enter) {
            Send<ICollisionEnter2DHandler>(*a, [&](auto& h) { h.OnCollisionEnter2D(seenByA); });
        } else {
            Send<ICollisionExit2DHandler>(*a, [&](auto& h) { h.OnCollisionExit2D(seenByA); });
        }
    }
    std::tie(a, b) = both();
    if (a == nullptr || b == nullptr) {
        return;
    }
    Collision2D seenByB = MakeCollision(*b, *a, normal, -relative, event.points, event.separations);
    if (event.enter) {
        Send<ICollisionEnter2DHandler>(*b, [&](auto& h) { h.OnCollisionEnter2D(seenByB); });
    } else {
        Send<ICollisionExit2DHandler>(*b, [&](auto& h) { h.OnCollisionExit2D(seenByB); });
    }
}

void ContactTracker::Dispatch() {
    for (int round = 0; round < kMaxDispatchRounds && !events_.empty(); ++round) {
        std::vector<Event> batch;
        batch.swap(events_);
        for (const Event& event : batch) {
            Deliver(event);
        }
    }
    // Stay events: triggers that still overlap, unless both bodies sleep.
    std::vector<PairKey> keys;
    for (const auto& [key, pair] : pairs_) {
        if (pair.trigger) {
            keys.push_back(key);
        }
    }
    for (const PairKey& key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            continue;
        }
        Collider2D* a = it->second.a.GetEvenIfDestroying();
        Collider2D* b = it->second.b.GetEvenIfDestroying();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Rigidbody2D* ra = a->attachedRigidbody();
        Rigidbody2D* rb = b->attachedRigidbody();
        bool awake = (ra != nullptr && ra->IsAwake()) || (rb != nullptr && rb->IsAwake());
        if (!awake) {
            continue;
        }
        WeakRef<Collider2D> wa = it->second.a;
        WeakRef<Collider2D> wb = it->second.b;
        Send<ITriggerStay2DHandler>(*a, [&](auto& h) { h.OnTriggerStay2D(*b); });
        a = wa.GetEvenIfDestroying();
        b = wb.GetEvenIfDestroying();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Send<ITriggerStay2DHandler>(*b, [&](auto& h) { h.OnTriggerStay2D(*a); });
    }
}

}  // namespace eng
