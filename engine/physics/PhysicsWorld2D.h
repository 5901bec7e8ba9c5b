#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneSystem.h"

class b2Body;

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

// When the world puts a resting pile to sleep itself. Box2D only lets a group of touching
// bodies sleep once all their contacts are solved to within its slop, which a deep pile
// never reaches. The world therefore puts a group to sleep once every body of it has rested
// for `restTime` seconds, all at once and through Box2D's own sleep, which keeps the
// group's contacts and what they carry: a woken pile holds its weight as it did and does
// not slump. A rest begins when the body is under both speeds and lasts while it stays
// under them, or while it stays within `restDistance` and `restAngle` of where it began
// (the solver's jitter in a deep pile flickers speeds without moving anything); it counts
// only if the body moved no faster than those speeds on average (a slow, steady drift is
// not rest). A rested body is ready to sleep at a moment when it moves less than twice the
// linear speed, unless a body touching it moves faster than `thawSpeed`, a body within
// reach closes in on it faster than the linear speed (Box2D holds a contact for the pair
// but they do not touch yet), or it is joined through touching awake bodies to one that
// may not sleep. A group touching a moving kinematic body stays awake; a still one sleeps
// with it.
//
// A sleeping group wakes as Box2D wakes it (an awake body starting to touch one of it,
// forces, impulses and set velocities), and the world also wakes the sleeping bodies
// touching a body that is removed, moved, reshaped or changes type, and those ahead of a
// moving kinematic body. Its type and its mass stay as set while it sleeps.
struct SettleSettings2D {
    bool enabled = true;
    // Linear speed in world units per second.
    float linearSpeed = 0.15f;
    // Angular speed in degrees per second.
    float angularSpeed = 15.0f;
    // World units.
    float restDistance = 0.05f;
    // Degrees.
    float restAngle = 5.0f;
    float restTime = 0.15f;
    // World units per second: a resting body touched by one faster than this is not ready
    // to sleep.
    float thawSpeed = 2.0f;
};

// The scene's 2D physics (Box2D underneath). Steps once per fixed step of the frame loop,
// after the components' FixedUpdate: transforms moved by code are first carried into their
// bodies, pending MovePosition calls run, the world steps, bodies write their poses back
// into their transforms, and then trigger and collision events are delivered to the
// objects' components (never from inside Box2D). Queries see the transforms as they are at
// the moment of the query. Units are the game's world units.
//
// Add it to the scene once (scene.AddSystem<PhysicsWorld2D>()); bodies and colliders that
// were enabled before it existed are taken over when it is made.
class PhysicsWorld2D : public SceneSystem {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld2D(Scene& scene, Vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld2D() override;
    SystemPhase phase() const override { return SystemPhase::Physics; }

    // The world that the static Physics2D facade talks to: the latest one made and alive.
    static PhysicsWorld2D* Active();

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void SetIterations(int velocityIterations, int positionIterations);
    // Queries report triggers too (default on).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // A ray that starts inside a collider hits it at distance 0 (default on).
    bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void SetQueriesStartInColliders(bool hit) { queriesStartInColliders_ = hit; }
    // With auto simulation off, the fixed step does nothing and Simulate steps by hand.
    bool autoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool on) { autoSimulation_ = on; }

    const SettleSettings2D& settleSettings() const { return settle_; }
    void SetSettleSettings(const SettleSettings2D& settings);

    // The layer collision matrix: every pair collides until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    LayerMaskBits GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, LayerMaskBits mask);

    void FixedStep(float fixedDeltaTime) override;
    // One step of `dt` seconds with everything that goes with it (sync, moves, events).
    void Simulate(float dt);
    // Carries transforms moved by code into their bodies and rebuilds changed shapes now.
    void SyncTransforms();

    // Closest hit along a ray in the x-y plane; `direction` need not be normalised.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         LayerMaskBits layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first (one hit per collider).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         LayerMaskBits layerMask = kDefaultRaycastLayers);
    // A 3D ray against the flat colliders, each lying in the plane z of its object; nearest
    // along the ray first.
    RaycastHit2D GetRayIntersection(Vec3 origin, Vec3 direction, float distance = kInfinity,
                                    LayerMaskBits layerMask = kDefaultRaycastLayers);
    std::vector<RaycastHit2D> GetRayIntersectionAll(
        Vec3 origin, Vec3 direction, float distance = kInfinity,
        LayerMaskBits layerMask = kDefaultRaycastLayers);
    // The same hits, written into `results` (cleared first, its room reused); their count.
    int GetRayIntersectionAllInto(Vec3 origin, Vec3 direction, float distance,
                                  LayerMaskBits layerMask, std::vector<RaycastHit2D>& results);
    RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                    LayerMaskBits layerMask = kDefaultRaycastLayers) {
        return GetRayIntersection(ray.origin, ray.direction, distance, layerMask);
    }
    std::vector<RaycastHit2D> GetRayIntersectionAll(
        const Ray& ray, float distance = kInfinity,
        LayerMaskBits layerMask = kDefaultRaycastLayers) {
        return GetRayIntersectionAll(ray.origin, ray.direction, distance, layerMask);
    }

    // Colliders containing a point.
    Collider2D* OverlapPoint(Vec2 point, LayerMaskBits layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                             LayerMaskBits layerMask = kDefaultRaycastLayers);
    // Colliders touching a circle (triggers included while queriesHitTriggers is on).
    Collider2D* OverlapCircle(Vec2 center, float radius,
                              LayerMaskBits layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              LayerMaskBits layerMask = kDefaultRaycastLayers);
    // Fills `results` with at most its size; returns how many were written.
    int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                              LayerMaskBits layerMask = kDefaultRaycastLayers);
    // Colliders touching a box of `size` centred at `center`, turned by `angle` degrees.
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                           LayerMaskBits layerMask = kDefaultRaycastLayers);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                           LayerMaskBits layerMask = kDefaultRaycastLayers);
    int OverlapBoxNonAlloc(Vec2 center, Vec2 size, float angle, std::span<Collider2D*> results,
                           LayerMaskBits layerMask = kDefaultRaycastLayers);

    // Whether the last step swept fast bodies for tunnelling (Box2D's continuous collision):
    // only steps where a body moves far for its size next to a static or kinematic shape do.
    bool sweptLastStep() const { return sweptLastStep_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int awakeBodyCount() const;
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void RegisterBody(Rigidbody2D& body);
    void UnregisterBody(Rigidbody2D& body);
    void RegisterCollider(Collider2D& collider);
    void UnregisterCollider(Collider2D& collider);
    void MarkDirty(Collider2D& collider);
    void QueueMove(Rigidbody2D& body);
    // Rebuilds dirty colliders and applies pending masses (no transform sync).
    void FlushStructure();
    void TeleportBody(Rigidbody2D& body);

    void CreateBox2DBody(Rigidbody2D& body);
    void BuildCollider(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void DetachFromBody(Collider2D& collider);
    Rigidbody2D* FindRigidbody(const Collider2D& collider) const;
    void WriteBack();
    void RefilterAll();
    bool AnyBodyAwake() const;
    // Whether a body moves fast enough this step of `dt` to need Box2D's sweeps.
    bool NeedsSweeps(float dt);
    // A force or torque given to `body` for the coming step (sizes): it speeds the body up
    // within the step, before the sweeps are decided.
    void NoteForce(Rigidbody2D& body, float force, float torque);
    // Forgets the forces noted for the step just taken.
    void ForgetForces();
    // A static or kinematic shape `thickness` wide was made.
    void NoteWall(float thickness);
    // Puts to sleep every body that has rested long enough.
    void Settle(float dt);
    // `body` moved, changed or is going: what touches it wakes.
    void WakeAround(b2Body& body);

    template <typename Visit>
    void QueryShape(const void* shape, Vec2 lowerBound, Vec2 upperBound, LayerMaskBits layerMask,
                    Visit&& visit);
    bool Accepts(const Collider2D& collider, bool isSensor, LayerMaskBits layerMask) const;

    std::unique_ptr<Impl> impl_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> dirty_;
    // Room for the next batch of dirty colliders to rebuild (building one may mark others).
    std::vector<Collider2D*> spareDirty_;
    std::vector<Rigidbody2D*> movers_;
    // The velocities of the bodies moved by MovePosition/MoveRotation this step, given back
    // after the step: kept between steps, like the lists below.
    struct MoverVelocity {
        Rigidbody2D* body;
        Vec2 velocity;
        float angularVelocity;
    };
    std::vector<MoverVelocity> moverVelocities_;
    // The bodies given forces for the coming step.
    std::vector<Rigidbody2D*> forced_;
    std::array<LayerMaskBits, 32> collisionMatrix_;
    std::uint64_t queryStamp_ = 0;
    std::uint64_t settleStamp_ = 0;
    std::vector<Rigidbody2D*> settleGroup_;
    std::vector<Rigidbody2D*> settleStack_;
    // The group search's open list and the still kinematic bodies under a group: kept
    // between steps so that a step allocates nothing once they have grown.
    std::vector<Rigidbody2D*> settleOpen_;
    std::vector<b2Body*> settleCarriers_;
    std::uint64_t keepAwakeStamp_ = 0;
    void SleepReadyGroups(std::uint64_t ready);
    SettleSettings2D settle_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool queriesHitTriggers_ = true;
    bool queriesStartInColliders_ = true;
    bool autoSimulation_ = true;
    bool sweptLastStep_ = false;
    // The thinnest static or kinematic shape made so far (its narrowest width).
    float thinnestWall_ = kInfinity;
};

}  // namespace eng
