#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld2D;
class SleepingNeighbours;

// A 2D rigid body driven by the scene's PhysicsWorld2D. It moves the colliders on its
// object and its children. Its transform and the body stay in step both ways: the world
// writes the body's pose into the transform after every step, and a transform moved by
// code teleports the body before the next step or query. Rotations are in degrees, angular
// velocities in degrees per second. The component's enable switch is its "simulated"
// switch: a disabled body takes no part in the world.
//
// Mass: by default the body weighs `mass()` (1) whatever its shapes, with the inertia of its
// shapes scaled to that mass; with SetUseAutoMass(true) the shapes' density decides.
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // Switches between kinematic and dynamic at run time.
    void SetIsKinematic(bool kinematic);
    bool simulated() const { return enabled(); }
    void SetSimulated(bool simulated) { SetEnabled(simulated); }

    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping.
    float drag() const { return linearDamping_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDamping_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return fixedRotation_; }
    void SetFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose in world space. Setting it teleports the body and its transform now.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const;
    void SetRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    // Moves the body to `position` during the next fixed step: the body gets the velocity
    // that reaches the target in one step (so a kinematic body pushes what it meets), and its
    // own velocity afterwards. The last call before the step wins.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);

    // Colliders moving with this body now.
    std::vector<Collider2D*> attachedColliders() const { return colliders_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld2D;
    friend class SleepingNeighbours;

    void CaptureState();
    void ApplyMass();
    void MeasureSweepShape();
    // Something moved or pushed the body: its time at rest starts again.
    void Disturb() { slowFor_ = 0.0f; }

    PhysicsWorld2D* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;
    unsigned syncedVersion_ = 0;
    Vec2 writtenPosition_{};
    float writtenAngle_ = 0.0f;
    bool massDirty_ = false;
    // The thinnest width across its solid shapes and their farthest point from its centre
    // of mass (world units): how far it may move in a step before it needs a sweep.
    float sweepThickness_ = 0.0f;
    float sweepReach_ = 0.0f;
    // Forces and torques (Force mode) given for the coming step, by size.
    float forceThisStep_ = 0.0f;
    float torqueThisStep_ = 0.0f;

    std::optional<Vec2> pendingPosition_;
    std::optional<float> pendingRotation_;
    bool moveQueued_ = false;

    // Settling: how long the body has rested, and the mark of
    // the last group search that reached it.
    float slowFor_ = 0.0f;
    std::uint64_t settleStamp_ = 0;
    // The mark of the last settle that found the body ready to sleep, and of the last group
    // search of ready bodies that reached it.
    std::uint64_t readyStamp_ = 0;
    std::uint64_t groupStamp_ = 0;
    // Where the body's rest began (Box2D position, radians).
    Vec2 restPosition_{};
    float restAngle_ = 0.0f;
    // The mark of the last search for sleeping neighbours that found the body.
    std::uint64_t wakeStamp_ = 0;

    // Settings, kept while no Box2D body exists and applied when it is made.
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    bool sleepingAllowed_ = true;
    bool awake_ = true;
    Vec2 velocity_{};
    float angularVelocity_ = 0.0f;
};

}  // namespace eng
