// The resting rule of PhysicsWorld2D: which bodies have come to rest and may be held still
// (frozen), and the thawing that hands them back to Box2D when something can move them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/PileFreezer.h"

namespace eng {
namespace {

// The rest clock of a body whose rest has just begun (zero: not resting).
constexpr float kRestStarted = 1e-6f;

void WakeTouching(b2Body* body) {
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

}  // namespace

void PhysicsWorld2D::Settle(float dt) {
    if (!settle_.enabled) {
        return;
    }
    const float linearSq = settle_.linearSpeed * settle_.linearSpeed;
    const float angular = settle_.angularSpeed * kDegToRad;
    const float distanceSq = settle_.restDistance * settle_.restDistance;
    const float turn = settle_.restAngle * kDegToRad;
    const float restTime = settle_.restTime;
    std::vector<Rigidbody2D*>& rested = settleGroup_;
    rested.clear();
    bool anyKeptAwake = false;
    for (Rigidbody2D* body : bodies_) {
        b2Body* b = body->body_;
        if (b == nullptr || body->type_ == RigidbodyType2D::Static) {
            continue;
        }
        if (!b->IsAwake()) {
            body->slowFor_ = 0.0f;
            continue;
        }
        Vec2 position = FromB2(b->GetPosition());
        float angle = b->GetAngle();
        const float movedSq = (position - body->restPosition_).SqrLength();
        const float turned = std::fabs(angle - body->restAngle_);
        bool slow = b->GetLinearVelocity().LengthSquared() <= linearSq &&
                    std::fabs(b->GetAngularVelocity()) <= angular;
        bool still = movedSq <= distanceSq && turned <= turn;
        if (body->slowFor_ <= 0.0f) {
            // The rest begins here: its clock and its pose start together.
            if (slow) {
                body->restPosition_ = position;
                body->restAngle_ = angle;
                body->slowFor_ = kRestStarted;
            }
        } else if (slow || still) {
            body->slowFor_ += dt;
        } else {
            body->slowFor_ = 0.0f;
        }
        if (body->type_ != RigidbodyType2D::Dynamic) {
            continue;
        }
        if (!b->IsSleepingAllowed()) {
            anyKeptAwake = true;
            continue;
        }
        // On average no faster than the resting speeds over the rest: a slow drift stays
        // within the rest distance for a while without being at rest. A rest that drifted
        // starts over from here.
        const float span = body->slowFor_;
        if (span >= restTime) {
            if (movedSq <= linearSq * span * span && turned <= angular * span) {
                rested.push_back(body);
            } else {
                body->slowFor_ = 0.0f;
            }
        }
    }
    if (rested.empty()) {
        return;
    }
    // Bodies joined through touching awake bodies to one that may not sleep stay awake with
    // it, as Box2D keeps its group awake.
    const std::uint64_t keptAwake = ++keepAwakeStamp_;
    if (anyKeptAwake) {
        settleStack_.clear();
        for (Rigidbody2D* body : bodies_) {
            if (body->body_ != nullptr && body->type_ == RigidbodyType2D::Dynamic &&
                body->body_->IsAwake() && !body->body_->IsSleepingAllowed()) {
                body->settleStamp_ = keptAwake;
                settleStack_.push_back(body);
            }
        }
        while (!settleStack_.empty()) {
            Rigidbody2D* body = settleStack_.back();
            settleStack_.pop_back();
            for (b2ContactEdge* edge = body->body_->GetContactList(); edge != nullptr;
                 edge = edge->next) {
                b2Contact* contact = edge->contact;
                Rigidbody2D* next = RigidbodyOf(edge->other);
                if (next == nullptr || edge->other->GetType() == b2_staticBody ||
                    !contact->IsTouching() || contact->GetFixtureA()->IsSensor() ||
                    contact->GetFixtureB()->IsSensor() || next->settleStamp_ == keptAwake) {
                    continue;
                }
                next->settleStamp_ = keptAwake;
                settleStack_.push_back(next);
            }
        }
    }
    // A body that rested by staying near one place may still jitter: it sleeps at a quiet
    // moment.
    const float quietSq = 4.0f * linearSq;
    const float thawSq = settle_.thawSpeed * settle_.thawSpeed;
    for (Rigidbody2D* body : rested) {
        if ((anyKeptAwake && body->settleStamp_ == keptAwake) ||
            body->body_->GetLinearVelocity().LengthSquared() > quietSq) {
            continue;
        }
        bool threatened = false;
        for (b2ContactEdge* edge = body->body_->GetContactList(); edge != nullptr && !threatened;
             edge = edge->next) {
            b2Contact* contact = edge->contact;
            b2Body* other = edge->other;
            if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor() ||
                other->GetType() == b2_staticBody || !other->IsAwake()) {
                continue;
            }
            if (contact->IsTouching() && contact->IsEnabled()) {
                // Touching a body fast enough to wake it again at once.
                threatened = other->GetLinearVelocity().LengthSquared() > thawSq;
            } else {
                // A body closing in on it within reach (Box2D already keeps a contact for the
                // pair) would reach it within a step or two: sleeping now would only stop it
                // mid-settle.
                b2Vec2 towards = body->body_->GetPosition() - other->GetPosition();
                towards.Normalize();
                float closing =
                    b2Dot(other->GetLinearVelocity() - body->body_->GetLinearVelocity(), towards);
                threatened = closing > settle_.linearSpeed;
            }
        }
        if (!threatened) {
            impl_->freezer.Freeze(*body);
        }
    }
}

void PhysicsWorld2D::SetSettleSettings(const SettleSettings2D& settings) {
    settle_ = settings;
    impl_->freezer.Configure(settle_);
    if (!settle_.enabled) {
        ThawAll();
    }
}

void PhysicsWorld2D::ThawBody(Rigidbody2D& body, bool pushed) {
    if (!body.frozen_ || body.body_ == nullptr) {
        return;
    }
    impl_->freezer.Thaw(body);
    impl_->freezer.ThawAround(
        *body.body_, pushed ? PileFreezer::Reach::Connected : PileFreezer::Reach::Touching);
}

void PhysicsWorld2D::ThawAll() {
    if (impl_->freezer.frozenCount() == 0) {
        return;
    }
    for (Rigidbody2D* body : bodies_) {
        impl_->freezer.Thaw(*body);
    }
}

void PhysicsWorld2D::WakeAround(b2Body& body) {
    WakeTouching(&body);
    impl_->freezer.ThawAround(body, PileFreezer::Reach::Touching);
}

void PhysicsWorld2D::ThawAhead(Rigidbody2D& body, float distance) {
    if (body.body_ != nullptr) {
        impl_->freezer.ThawAround(*body.body_, PileFreezer::Reach::Connected, distance);
    }
}

int PhysicsWorld2D::awakeBodyCount() const {
    int count = 0;
    for (const Rigidbody2D* body : bodies_) {
        if (body->body_ != nullptr && body->type_ == RigidbodyType2D::Dynamic &&
            body->body_->IsAwake()) {
            ++count;
        }
    }
    return count;
}

}  // namespace eng
