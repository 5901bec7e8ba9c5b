#include "engine/physics/detail/PileFreezer.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {
namespace {

// Shapes closer than their skins plus this count as touching.
constexpr float kTouchMargin = 0.01f;
// A body rests on another when the way from the other to it points this much upwards
// (about 10° above the horizontal).
constexpr float kRestingOnUp = 0.17f;

class FixtureCollector : public b2QueryCallback {
  public:
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

Rigidbody2D* PileFreezer::FrozenOf(const b2Body* body) {
    if (body->GetType() != b2_staticBody) {
        return nullptr;
    }
    Rigidbody2D* rigidbody = RigidbodyOf(body);
    return rigidbody != nullptr && rigidbody->frozen_ ? rigidbody : nullptr;
}

Rigidbody2D* PileFreezer::RestingOf(b2Body* body) {
    if (body->GetType() == b2_dynamicBody && !body->IsAwake()) {
        return RigidbodyOf(body);
    }
    return FrozenOf(body);
}

void PileFreezer::Configure(const SettleSettings2D& settings) {
    thawSpeed_ = settings.thawSpeed;
    // Twice the resting speed: slower than that, a body under a frozen one only jitters.
    supportSpeed_ = 2.0f * settings.linearSpeed;
}

b2Vec2 PileFreezer::Up() const {
    b2Vec2 up = -world_.GetGravity();
    float length = up.Normalize();
    return length > 1e-6f ? up : b2Vec2(0.0f, 0.0f);
}

void PileFreezer::Freeze(Rigidbody2D& body) {
    b2Body* b = body.body_;
    if (body.frozen_ || b == nullptr || b->GetType() != b2_dynamicBody) {
        return;
    }
    body.frozenCenter_ = FromB2(b->GetLocalCenter());
    tracker_.SetHolding(true);
    b->SetType(b2_staticBody);
    tracker_.SetHolding(false);
    // Box2D then looks for the body's contacts at the start of the next step (not only at
    // its end), so the bodies resting on it never go a step without it.
    b->SetTransform(b->GetPosition(), b->GetAngle());
    body.frozen_ = true;
    body.slowFor_ = 0.0f;
    ++frozenCount_;
}

void PileFreezer::Thaw(Rigidbody2D& body) {
    b2Body* b = body.body_;
    if (!body.frozen_ || b == nullptr) {
        return;
    }
    body.frozen_ = false;
    --frozenCount_;
    tracker_.SetHolding(true);
    b->SetType(b2_dynamicBody);
    tracker_.SetHolding(false);
    body.ApplyMass();
    // As when freezing: its contacts are back before the next step solves anything.
    b->SetTransform(b->GetPosition(), b->GetAngle());
    b->SetAwake(true);
    body.Disturb();
}

void PileFreezer::Forget(Rigidbody2D& body) {
    if (body.frozen_) {
        body.frozen_ = false;
        --frozenCount_;
    }
}

void PileFreezer::FindRestingNeighbours(b2Body& body, float margin) {
    neighbours_.clear();
    FixtureCollector collector(candidates_);
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) {
            continue;
        }
        b2AABB box = f->GetAABB(0);
        box.lowerBound -= b2Vec2(margin, margin);
        box.upperBound += b2Vec2(margin, margin);
        candidates_.clear();
        world_.QueryAABB(&collector, box);
        for (b2Fixture* g : candidates_) {
            b2Body* other = g->GetBody();
            Rigidbody2D* resting = other == &body || g->IsSensor() ? nullptr : RestingOf(other);
            if (resting == nullptr || resting->thawStamp_ == stamp_ ||
                !tracker_.ShouldCollide(f, g)) {
                continue;
            }
            b2DistanceInput input;
            input.proxyA.Set(f->GetShape(), 0);
            input.proxyB.Set(g->GetShape(), 0);
            input.transformA = body.GetTransform();
            input.transformB = other->GetTransform();
            input.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance <= margin) {
                resting->thawStamp_ = stamp_;
                neighbours_.push_back(resting);
            }
        }
    }
}

void PileFreezer::ThawAround(b2Body& from, Reach reach, float extraMargin) {
    ++stamp_;
    stack_.assign(1, &from);
    float margin = kTouchMargin + extraMargin;
    while (!stack_.empty()) {
        b2Body* body = stack_.back();
        stack_.pop_back();
        FindRestingNeighbours(*body, margin);
        margin = kTouchMargin;
        for (Rigidbody2D* neighbour : neighbours_) {
            if (!neighbour->frozen_) {
                // Asleep in Box2D and perhaps without a contact to wake it through (Box2D
                // makes contacts only at its next step): Box2D wakes its group from here.
                neighbour->body_->SetAwake(true);
                continue;
            }
            Thaw(*neighbour);
            if (reach == Reach::Connected) {
                stack_.push_back(neighbour->body_);
            }
        }
        if (frozenCount_ == 0) {
            break;
        }
    }
}

void PileFreezer::QueueThaw(Rigidbody2D& body) {
    if (!body.thawQueued_) {
        body.thawQueued_ = true;
        pending_.push_back(&body);
    }
}

void PileFreezer::PreSolve(b2Contact& contact) {
    if (frozenCount_ == 0) {
        return;
    }
    b2Body* a = contact.GetFixtureA()->GetBody();
    b2Body* b = contact.GetFixtureB()->GetBody();
    Rigidbody2D* frozen = nullptr;
    b2Body* mover = nullptr;
    bool frozenIsA = false;
    if (b->GetType() == b2_dynamicBody && (frozen = FrozenOf(a)) != nullptr) {
        mover = b;
        frozenIsA = true;
    } else if (a->GetType() == b2_dynamicBody && (frozen = FrozenOf(b)) != nullptr) {
        mover = a;
    }
    if (frozen == nullptr || frozen->thawQueued_) {
        return;
    }
    const int points = contact.GetManifold()->pointCount;
    if (points <= 0) {
        return;
    }
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    // From the moving body towards the frozen one.
    b2Vec2 towards = frozenIsA ? -manifold.normal : manifold.normal;
    float approach = 0.0f;
    float away = 0.0f;
    for (int i = 0; i < points; ++i) {
        b2Vec2 v = mover->GetLinearVelocityFromWorldPoint(manifold.points[i]);
        float along = b2Dot(v, towards);
        approach = std::max(approach, along);
        away = std::max(away, std::max(-along, (v - along * towards).Length()));
    }
    if (approach > thawSpeed_) {
        // A hard hit. The frozen body stops the mover as a wall would this once, then thaws
        // and the two share the blow as two free bodies would have.
        QueueThaw(*frozen);
        float mf = frozen->mass_;
        float mm = mover->GetMass();
        if (mf > 0.0f && mm > 0.0f) {
            b2Vec2 point(0.0f, 0.0f);
            for (int i = 0; i < points; ++i) {
                point += (1.0f / static_cast<float>(points)) * manifold.points[i];
            }
            hits_.push_back({frozen, mover, (approach * mf * mm / (mf + mm)) * towards, point});
        }
        return;
    }
    // The body under a frozen one moving away from it or sliding from under it.
    if (away > supportSpeed_ && b2Dot(towards, Up()) >= kRestingOnUp) {
        QueueThaw(*frozen);
    }
}

void PileFreezer::TouchEnded(b2Contact& contact) {
    if (frozenCount_ == 0 || contact.GetFixtureA()->IsSensor() ||
        contact.GetFixtureB()->IsSensor()) {
        return;
    }
    b2Body* a = contact.GetFixtureA()->GetBody();
    b2Body* b = contact.GetFixtureB()->GetBody();
    Rigidbody2D* frozen = FrozenOf(a);
    b2Body* mover = b;
    if (frozen == nullptr) {
        frozen = FrozenOf(b);
        mover = a;
    }
    if (frozen == nullptr || mover->GetType() != b2_dynamicBody) {
        return;
    }
    // A frozen body that the other one held up has lost that support (contacts in a pile
    // flicker between touching and not: only a body really leaving counts).
    b2Vec2 towards = frozen->body_->GetPosition() - mover->GetPosition();
    towards.Normalize();
    if (b2Dot(towards, Up()) >= kRestingOnUp &&
        mover->GetLinearVelocity().LengthSquared() > supportSpeed_ * supportSpeed_) {
        QueueThaw(*frozen);
    }
}

void PileFreezer::AfterStep() {
    for (Rigidbody2D* body : pending_) {
        body->thawQueued_ = false;
        Thaw(*body);
    }
    pending_.clear();
    for (const Hit& hit : hits_) {
        if (b2Body* frozen = hit.frozen->body_; frozen != nullptr) {
            frozen->ApplyLinearImpulse(hit.impulse, hit.point, true);
            // The mover was stopped as by a wall; it keeps what a free body would have kept.
            hit.mover->ApplyLinearImpulse((hit.mover->GetMass() / frozen->GetMass()) * hit.impulse,
                                          hit.point, true);
        }
    }
    hits_.clear();
}

}  // namespace eng
