// The resting rule of PhysicsWorld2D: which bodies have come to rest, and which groups of
// them may sleep, and the waking of sleeping bodies next to one that changes.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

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
    const std::uint64_t ready = ++keepAwakeStamp_;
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
            body->readyStamp_ = ready;
        }
    }
    SleepReadyGroups(ready);
}

// A group of touching awake bodies sleeps together, and only when every one of them is
// ready: Box2D keeps the group's contacts and their impulses while it sleeps, so a woken
// pile starts out carrying its weight as it did and does not slump.
void PhysicsWorld2D::SleepReadyGroups(std::uint64_t ready) {
    const std::uint64_t searched = ++keepAwakeStamp_;
    std::vector<Rigidbody2D*>& group = settleStack_;
    std::vector<Rigidbody2D*> open;
    std::vector<b2Body*> carriers;
    for (Rigidbody2D* seed : settleGroup_) {
        if (seed->readyStamp_ != ready || seed->groupStamp_ == searched) {
            continue;
        }
        group.clear();
        open.clear();
        carriers.clear();
        seed->groupStamp_ = searched;
        open.push_back(seed);
        bool allReady = true;
        while (!open.empty()) {
            Rigidbody2D* body = open.back();
            open.pop_back();
            group.push_back(body);
            allReady = allReady && body->readyStamp_ == ready;
            for (b2ContactEdge* edge = body->body_->GetContactList(); edge != nullptr;
                 edge = edge->next) {
                b2Contact* contact = edge->contact;
                b2Body* other = edge->other;
                if (other->GetType() == b2_staticBody || !other->IsAwake() ||
                    !contact->IsTouching() || !contact->IsEnabled() ||
                    contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
                    continue;
                }
                if (other->GetType() == b2_kinematicBody) {
                    // A moving kinematic body carries the group; a still one sleeps with it
                    // (awake, Box2D would wake the group through it at the next step).
                    if (other->GetLinearVelocity().LengthSquared() > 0.0f ||
                        other->GetAngularVelocity() != 0.0f) {
                        allReady = false;
                    } else {
                        carriers.push_back(other);
                    }
                    continue;
                }
                Rigidbody2D* next = RigidbodyOf(other);
                if (next == nullptr) {
                    allReady = false;
                    continue;
                }
                if (next->groupStamp_ != searched) {
                    next->groupStamp_ = searched;
                    open.push_back(next);
                }
            }
        }
        if (!allReady) {
            continue;
        }
        for (Rigidbody2D* body : group) {
            body->body_->SetAwake(false);
            body->slowFor_ = 0.0f;
        }
        for (b2Body* carrier : carriers) {
            carrier->SetAwake(false);
        }
    }
}

void PhysicsWorld2D::SetSettleSettings(const SettleSettings2D& settings) {
    settle_ = settings;
}

void PhysicsWorld2D::WakeAround(b2Body& body) {
    WakeTouching(&body);
    impl_->sleeping.WakeAround(body);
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
