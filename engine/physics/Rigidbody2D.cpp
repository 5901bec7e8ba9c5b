/*
 * Keeps a rigid body's settings and forwards them to its Box2D body while one exists. OnEnable
 * looks up the scene's physics world and registers there; disabling or destroying the component
 * unregisters it. Settings are stored before they are passed on, so they survive without a Box2D
 * body, whereas forces and torques are then dropped. Work that depends on shapes or pose has the
 * world flush or sync first. Velocity, force and move calls also restart the body's rest time
 * through Disturb.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/SweepShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
constexpr float kMinMass = 1e-4f;
}

Rigidbody2D::~Rigidbody2D() {
    if (registered_ && world_ != nullptr) {
        world_->UnregisterBody(*this);
    }
}

void Rigidbody2D::Awake() {}

void Rigidbody2D::OnEnable() {
    // Without a physics world the body stays unregistered, and setters only store their values.
    world_ = scene().GetSystem<PhysicsWorld2D>();
    if (world_ != nullptr && !registered_) {
        world_->RegisterBody(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (registered_ && world_ != nullptr) {
        world_->UnregisterBody(*this);
    }
}

void Rigidbody2D::OnDestroy() {
    OnDisable();
}

void Rigidbody2D::CaptureState() {
    if (body_ == nullptr) {
        return;
    }
    // Only the sleep state is carried over from the Box2D body.
    awake_ = body_->IsAwake();
    // A body switched off and on again (a pooled object) starts at rest.
    velocity_ = {};
    angularVelocity_ = 0.0f;
}

void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (body_ == nullptr) {
        return;
    }
    // Kinematic and static bodies have no mass to set, but their thickness is still measured and,
    // once they have fixtures, reported to the world as a wall.
    if (body_->GetType() != b2_dynamicBody) {
        MeasureSweepShape();
        if (world_ != nullptr && body_->GetFixtureList() != nullptr) {
            world_->NoteWall(sweepThickness_);
        }
        return;
    }
    // Recomputes mass, centre and inertia from the fixtures, undoing an earlier override. It must
    // precede MeasureSweepShape, whose reach is taken from the centre of mass.
    body_->ResetMassData();
    MeasureSweepShape();
    if (useAutoMass_) {
        return;
    }
    b2MassData data;
    body_->GetMassData(&data);
    float centerSq = b2Dot(data.center, data.center);
    b2MassData fixed;
    fixed.mass = mass_;
    fixed.center = data.center;
    if (data.mass > 0.0f && !body_->IsFixedRotation()) {
        // Box2D gives inertia about the body's origin, so the parallel axis term comes off before
        // scaling and goes back on with the new mass. With measured mass 4, I 10 and centre (1,
        // 0), the inertia about the centre is 6; for mass_ 2 the result is 6 * 0.5 + 2 * 1 = 5.
        float inertiaAboutCenter = data.I - data.mass * centerSq;
        fixed.I = inertiaAboutCenter * (mass_ / data.mass) + mass_ * centerSq;
    } else {
        // No measured mass, which would divide by zero above, or a fixed rotation: the body gets
        // no inertia.
        fixed.I = 0.0f;
    }
    body_->SetMassData(&fixed);
}

void Rigidbody2D::MeasureSweepShape() {
    const SweepShape shape = SweepShape::Of(*body_);
    sweepThickness_ = shape.thickness;
    sweepReach_ = shape.reach;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) {
        return;
    }
    type_ = type;
    if (body_ != nullptr) {
        world_->FlushStructure();
        // Box2D drops the body's contacts without waking what rested on it.
        world_->WakeAround(*body_);
        Disturb();
        body_->SetType(ToB2(type));
        // Must follow SetType, which makes Box2D recompute the mass from the fixtures and so loses
        // mass_.
        ApplyMass();
    }
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::mass() const {
    if (useAutoMass_ && body_ != nullptr) {
        world_->FlushStructure();
        return body_->GetMass();
    }
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // Box2D turns a mass of 0 or less into 1, so SetMass(0) is held at 0.0001 instead. In auto
    // mode the value is only kept for later.
    mass_ = std::max(kMinMass, mass);
    if (body_ != nullptr) {
        world_->FlushStructure();
        ApplyMass();
    }
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    if (useAutoMass_ == autoMass) {
        return;
    }
    useAutoMass_ = autoMass;
    // Fixture densities depend on the mode: rebuild the shapes.
    for (Collider2D* collider : colliders_) {
        world_->MarkDirty(*collider);
    }
    // The mass is not applied here, as the marked colliders still have their old fixtures;
    // ApplyMass clears the flag.
    massDirty_ = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) {
        body_->SetGravityScale(scale);
    }
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up, so it is clamped to 0.
    linearDamping_ = std::max(0.0f, drag);
    if (body_ != nullptr) {
        body_->SetLinearDamping(linearDamping_);
    }
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDamping_ = std::max(0.0f, drag);
    if (body_ != nullptr) {
        body_->SetAngularDamping(angularDamping_);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (fixedRotation_ == freeze) {
        return;
    }
    fixedRotation_ = freeze;
    if (body_ != nullptr) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation also resets the mass data, so the chosen mass and its inertia are put
        // back.
        ApplyMass();
    }
}

Vec2 Rigidbody2D::velocity() const {
    return body_ != nullptr ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    Disturb();
    velocity_ = velocity;
    if (body_ != nullptr) {
        body_->SetLinearVelocity(ToB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ != nullptr ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    Disturb();
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

Vec2 Rigidbody2D::position() const {
    // Equal versions mean the transform has not moved since the last sync, so the body's pose is
    // current. Otherwise code moved the transform and the body is behind it; rotation() chooses
    // the same way.
    if (body_ != nullptr && transform().version() == syncedVersion_) {
        return FromB2(body_->GetPosition());
    }
    return transform().position().xy();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    // The physics is 2D, so the object's z is kept.
    Vec3 p = transform().position();
    transform().SetPosition({position.x, position.y, p.z});
    if (body_ != nullptr) {
        world_->TeleportBody(*this);
    }
}

float Rigidbody2D::rotation() const {
    if (body_ != nullptr && transform().version() == syncedVersion_) {
        return body_->GetAngle() * kRadToDeg;
    }
    return transform().eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotationZ(degrees);
    if (body_ != nullptr) {
        world_->TeleportBody(*this);
    }
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (body_ == nullptr) {
        return transform().position().xy();
    }
    world_->FlushStructure();
    return FromB2(body_->GetWorldCenter());
}

void Rigidbody2D::MovePosition(Vec2 position) {
    Disturb();
    // Position and rotation targets are held separately, so one step can take both.
    pendingPosition_ = position;
    if (world_ != nullptr && registered_) {
        world_->QueueMove(*this);
    }
}

void Rigidbody2D::MoveRotation(float degrees) {
    Disturb();
    pendingRotation_ = degrees;
    if (world_ != nullptr && registered_) {
        world_->QueueMove(*this);
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (body_ == nullptr) {
        return;
    }
    world_->FlushStructure();
    Disturb();
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body_->ApplyForceToCenter(ToB2(force), true);
        // The force acts through the centre of mass, so the noted torque is 0.
        world_->NoteForce(*this, force.Length(), 0.0f);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (body_ == nullptr) {
        return;
    }
    // The torque depends on where the body is, so moved transforms must reach Box2D before the
    // force is applied.
    world_->SyncTransforms();
    Disturb();
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
        // The noted torque is the size of arm x force: a force of (0, 10) applied 2 units to the
        // right of the centre gives 2 * 10 = 20.
        const b2Vec2 arm = ToB2(worldPoint) - body_->GetWorldCenter();
        world_->NoteForce(*this, force.Length(), std::fabs(b2Cross(arm, ToB2(force))));
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (body_ == nullptr) {
        return;
    }
    world_->FlushStructure();
    Disturb();
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
        world_->NoteForce(*this, 0.0f, std::fabs(torque));
    }
}

bool Rigidbody2D::IsAwake() const {
    // With no Box2D body this is false, so IsSleeping() reports true.
    return body_ != nullptr ? body_->IsAwake() : false;
}

void Rigidbody2D::WakeUp() {
    Disturb();
    awake_ = true;
    if (body_ != nullptr) {
        body_->SetAwake(true);
    }
}

void Rigidbody2D::Sleep() {
    awake_ = false;
    if (body_ != nullptr) {
        // Putting a body to sleep in Box2D also clears its velocities and pending forces.
        body_->SetAwake(false);
    }
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_ != nullptr) {
        // Disallowing sleep also wakes the body in Box2D.
        body_->SetSleepingAllowed(allowed);
    }
}

}  // namespace eng
