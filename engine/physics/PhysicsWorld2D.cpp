/*
 * Keeps a Box2D world in step with the scene's bodies and colliders and answers spatial queries
 * against it. Components register here; changed colliders collect in a dirty list, and
 * FlushStructure rebuilds their fixtures before a step or query. SyncTransforms pushes transform
 * edits into Box2D, Simulate advances it, and WriteBack copies the new poses out. Transform
 * versions stored on the components tell an outside edit from the world's own write. Queries sync
 * first, gather candidate fixtures, and use a stamp so that a collider with several fixtures is
 * reported once.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/FixtureCollector.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/SweepShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// The most recently constructed world. A destructor clears it only if it still points to that same
// world, so an older world's end does not unset a newer one.
PhysicsWorld2D* g_activeWorld = nullptr;

// Longest ray Box2D is asked to cast (its rays need an end point).
constexpr float kMaxRayLength = 1e5f;
// Serves both as a distance in world units and as an angle in radians.
constexpr float kPoseEpsilon = 1e-6f;

// The pose a transform gives its body: world position and rotation about z, no scale.
Affine2D PoseOf(const Transform& t) {
    // Box2D bodies have no scale, so it is left to the collider's own matrix (`toBody_`), which
    // bakes it into the shape points.
    Vec3 p = t.position();
    return Affine2D::TRS({p.x, p.y, 0.0f}, {0.0f, 0.0f, t.eulerAngles().z}, Vec3::One());
}

// The same pose in Box2D's form, with degrees turned into radians: 90 becomes about 1.571.
b2Transform Box2DPose(const Transform& t) {
    Vec3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.eulerAngles().z * kDegToRad));
}

// Takes `item` out of a registry whose entries know their own slot (`slot`): the last entry
// moves into the freed slot, so removal costs the same wherever the entry stands.
template <typename T>
void RemoveFromRegistry(std::vector<T*>& registry, T& item, std::size_t T::*slot) {
    const std::size_t index = item.*slot;
    // Removing A from [A, B, C] puts C in slot 0, tells C its new index and pops the end, leaving
    // [C, B]; order is not kept. An entry whose slot holds something else is left alone.
    if (index < registry.size() && registry[index] == &item) {
        registry[index] = registry.back();
        registry[index]->*slot = index;
        registry.pop_back();
    }
}

bool NearlyEqual(const Affine2D& x, const Affine2D& y) {
    // The tolerance grows with the value: near 0 it is 0.0001, near 100 about 0.0101. Rounding in
    // large world coordinates therefore does not count as a change.
    auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * (1.0f + std::fabs(a)); };
    return close(x.a, y.a) && close(x.b, y.b) && close(x.c, y.c) && close(x.d, y.d) &&
           close(x.tx, y.tx) && close(x.ty, y.ty);
}

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(Scene& scene, Vec2 gravity) : SceneSystem(scene) {
    // Every layer starts out colliding with every layer, itself included. The matrix is filled
    // before Impl receives it.
    collisionMatrix_.fill(kAllLayers);
    impl_ = std::make_unique<Impl>(collisionMatrix_, gravity);
    g_activeWorld = this;
    // Take over bodies and colliders that were enabled before the world existed.
    for (GameObject* object : scene.AllObjects(false)) {
        for (Rigidbody2D* body : object->GetComponents<Rigidbody2D>()) {
            if (body->isActiveAndEnabled() && !body->registered_) {
                RegisterBody(*body);
            }
        }
    }
    // Registering a collider only queues it. Its fixtures are made at the first flush, by which
    // time all the bodies found above exist.
    for (GameObject* object : scene.AllObjects(false)) {
        for (Collider2D* collider : object->GetComponents<Collider2D>()) {
            if (collider->isActiveAndEnabled() && !collider->registered_) {
                collider->world_ = this;
                RegisterCollider(*collider);
            }
        }
    }
}

PhysicsWorld2D::~PhysicsWorld2D() {
    if (g_activeWorld == this) {
        g_activeWorld = nullptr;
    }
    // Box2D frees every body with the world; components that still point here forget it.
    for (Collider2D* collider : colliders_) {
        collider->fixtures_.clear();
        collider->body_ = nullptr;
        collider->ownStaticBody_ = nullptr;
        collider->rigidbody_ = nullptr;
        // With this flag and `world_` cleared, a world constructed later can take the component
        // over, since its constructor looks for enabled components that are not registered.
        collider->registered_ = false;
        collider->world_ = nullptr;
    }
    for (Rigidbody2D* body : bodies_) {
        body->body_ = nullptr;
        body->colliders_.clear();
        body->registered_ = false;
        body->world_ = nullptr;
    }
}

PhysicsWorld2D* PhysicsWorld2D::Active() {
    return g_activeWorld;
}

Vec2 PhysicsWorld2D::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(ToB2(gravity));
    // Box2D does not integrate sleeping bodies, so without waking them they would go on resting as
    // if the old gravity held.
    for (Rigidbody2D* body : bodies_) {
        if (body->body_ != nullptr) {
            body->body_->SetAwake(true);
        }
    }
}

void PhysicsWorld2D::SetIterations(int velocityIterations, int positionIterations) {
    // Zero or negative counts become 1, so a step runs at least one pass of each solver.
    velocityIterations_ = std::max(1, velocityIterations);
    positionIterations_ = std::max(1, positionIterations);
}

// --- layer collision matrix ---

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        return;
    }
    auto a = static_cast<std::size_t>(layerA);
    auto b = static_cast<std::size_t>(layerB);
    // The matrix is kept symmetric, so either row answers for the pair. Ignoring layers 2 and 5
    // clears bit 5 in row 2 and bit 2 in row 5.
    if (ignore) {
        collisionMatrix_[a] &= ~(1u << layerB);
        collisionMatrix_[b] &= ~(1u << layerA);
    } else {
        collisionMatrix_[a] |= 1u << layerB;
        collisionMatrix_[b] |= 1u << layerA;
    }
    RefilterAll();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        return false;
    }
    // A set bit means "collides", so the answer is the bit inverted. Indices outside 0..31 read as
    // not ignored.
    return (collisionMatrix_[static_cast<std::size_t>(layerA)] & (1u << layerB)) == 0;
}

LayerMaskBits PhysicsWorld2D::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= 32) {
        return 0;
    }
    return collisionMatrix_[static_cast<std::size_t>(layer)];
}

void PhysicsWorld2D::SetLayerCollisionMask(int layer, LayerMaskBits mask) {
    if (layer < 0 || layer >= 32) {
        return;
    }
    // Goes through IgnoreLayerCollision rather than storing the mask in its row, because the
    // mirrored bit in each other layer's row has to change with it.
    for (int other = 0; other < 32; ++other) {
        IgnoreLayerCollision(layer, other, (mask & (1u << other)) == 0);
    }
}

// Box2D remembers which pairs passed the filter. Refiltering makes it check current contacts again
// and look for pairs that are newly allowed.
void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* collider : colliders_) {
        for (b2Fixture* fixture : collider->fixtures_) {
            fixture->Refilter();
        }
    }
}

// --- registration ---

void PhysicsWorld2D::RegisterBody(Rigidbody2D& body) {
    body.world_ = this;
    body.registered_ = true;
    // Read before push_back, so it equals the slot the body is about to take. RemoveFromRegistry
    // relies on this index.
    body.registryIndex_ = bodies_.size();
    bodies_.push_back(&body);
    CreateBox2DBody(body);
    // Colliders on this object and below may now belong to this body.
    for (Collider2D* collider : body.gameObject().GetComponentsInChildren<Collider2D>()) {
        if (collider->registered_) {
            MarkDirty(*collider);
        }
    }
    // A move requested before registration sits only in the pending fields. It has to be queued
    // here, or Simulate, which walks `movers_`, would not see it.
    if (body.pendingPosition_ || body.pendingRotation_) {
        QueueMove(body);
    }
}

// Seeds the Box2D body from the values stored in the component, so settings made while it had no
// Box2D body take effect. The component keeps angular velocity in degrees per second and Box2D
// wants radians.
void PhysicsWorld2D::CreateBox2DBody(Rigidbody2D& body) {
    const Transform& t = body.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = ToB2(body.type_);
    def.position.Set(p.x, p.y);
    def.angle = t.eulerAngles().z * kDegToRad;
    def.linearVelocity = ToB2(body.velocity_);
    def.angularVelocity = body.angularVelocity_ * kDegToRad;
    def.linearDamping = body.linearDamping_;
    def.angularDamping = body.angularDamping_;
    def.allowSleep = body.sleepingAllowed_;
    def.awake = body.awake_;
    def.fixedRotation = body.fixedRotation_;
    def.gravityScale = body.gravityScale_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body_ = impl_->world.CreateBody(&def);
    // Records the pose just handed to Box2D as already seen and already written, so the next sync
    // finds no teleport and the next WriteBack no movement.
    body.syncedVersion_ = t.version();
    body.writtenPosition_ = {p.x, p.y};
    body.writtenAngle_ = def.angle;
    body.massDirty_ = true;
}

void PhysicsWorld2D::UnregisterBody(Rigidbody2D& body) {
    if (!body.registered_) {
        return;
    }
    // Its colliders fall back to static (or to a body further up) at the next flush.
    for (Collider2D* collider : std::vector<Collider2D*>(body.colliders_)) {
        // The fixtures go while `body_` is still set, because DestroyFixtures skips the Box2D
        // calls once it is null. Marking the collider dirty then has the next flush find it a new
        // body.
        DestroyFixtures(*collider);
        collider->rigidbody_ = nullptr;
        collider->body_ = nullptr;
        MarkDirty(*collider);
    }
    body.colliders_.clear();
    // Called while the Box2D body still exists, since it is destroyed further down.
    body.CaptureState();
    // Both lists hold raw pointers, so the body has to leave them before its component can go
    // away.
    movers_.erase(std::remove(movers_.begin(), movers_.end(), &body), movers_.end());
    body.moveQueued_ = false;
    forced_.erase(std::remove(forced_.begin(), forced_.end(), &body), forced_.end());
    body.forceThisStep_ = 0.0f;
    body.torqueThisStep_ = 0.0f;
    if (body.body_ != nullptr) {
        // Box2D does not wake what rested on a removed body: it would hang in the air.
        WakeAround(*body.body_);
        impl_->world.DestroyBody(body.body_);
        body.body_ = nullptr;
    }
    RemoveFromRegistry(bodies_, body, &Rigidbody2D::registryIndex_);
    body.registered_ = false;
}

void PhysicsWorld2D::RegisterCollider(Collider2D& collider) {
    collider.world_ = this;
    collider.registered_ = true;
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    // An unregistered collider can carry a set flag without standing in the list, and MarkDirty
    // would then take it as already queued and never build it.
    collider.dirty_ = false;  // MarkDirty queues it once
    MarkDirty(collider);
}

void PhysicsWorld2D::UnregisterCollider(Collider2D& collider) {
    if (!collider.registered_) {
        return;
    }
    // Order matters: destroying fixtures needs `body_` and detaching needs `rigidbody_`, so both
    // run before those pointers are cleared. The collider's own static body goes after its
    // fixtures have been destroyed.
    DestroyFixtures(collider);
    DetachFromBody(collider);
    if (collider.ownStaticBody_ != nullptr) {
        impl_->world.DestroyBody(collider.ownStaticBody_);
        collider.ownStaticBody_ = nullptr;
    }
    collider.body_ = nullptr;
    // Cancels a pending rebuild, as the list would otherwise keep a pointer to a collider that is
    // no longer registered.
    dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &collider), dirty_.end());
    RemoveFromRegistry(colliders_, collider, &Collider2D::registryIndex_);
    collider.registered_ = false;
    collider.dirty_ = true;
}

// For a registered collider the flag means "already in the list", so repeated changes before a
// flush cause one rebuild. An unregistered one is only flagged, as registering queues it anyway.
void PhysicsWorld2D::MarkDirty(Collider2D& collider) {
    if (!collider.registered_) {
        collider.dirty_ = true;
        return;
    }
    if (!collider.dirty_) {
        collider.dirty_ = true;
        dirty_.push_back(&collider);
    }
}

// Asking several times before a step leaves one entry. The target itself stays in the body's
// pending fields, which Simulate reads and then clears together with this flag.
void PhysicsWorld2D::QueueMove(Rigidbody2D& body) {
    if (!body.moveQueued_) {
        body.moveQueued_ = true;
        movers_.push_back(&body);
    }
}

// --- shapes ---

void PhysicsWorld2D::DestroyFixtures(Collider2D& collider) {
    if (collider.body_ != nullptr && !collider.fixtures_.empty()) {
        // Neighbours are woken while the fixtures are still in place; something asleep on top of
        // them would otherwise stay where it was with nothing below.
        WakeAround(*collider.body_);
        for (b2Fixture* fixture : collider.fixtures_) {
            collider.body_->DestroyFixture(fixture);
        }
    }
    collider.fixtures_.clear();
    if (collider.rigidbody_ != nullptr) {
        // Box2D derives mass from fixtures, so losing some calls for a new mass at the next flush.
        collider.rigidbody_->massDirty_ = true;
    }
}

// The body's collider list and the collider's `rigidbody_` are two ends of one link, so both are
// undone together. The fixtures are not touched here; callers destroy them first.
void PhysicsWorld2D::DetachFromBody(Collider2D& collider) {
    if (Rigidbody2D* body = collider.rigidbody_) {
        auto& list = body->colliders_;
        list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        body->massDirty_ = true;
    }
    collider.rigidbody_ = nullptr;
}

// Starts at the collider's own object and climbs, so the nearest registered body wins over one
// further up. Null means the collider stands still on a static body of its own.
Rigidbody2D* PhysicsWorld2D::FindRigidbody(const Collider2D& collider) const {
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        if (Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>();
            body != nullptr && body->registered_ && body->body_ != nullptr) {
            return body;
        }
    }
    return nullptr;
}

// Rebuilds what Box2D holds for one collider: drops the old fixtures, picks the body, works out
// the collider-to-body matrix and makes a fixture per usable shape. The fixtures go on the nearest
// rigidbody, or else on a static body owned by the collider. The body is searched for again each
// time, so a rigidbody that was added or removed above the collider is picked up here.
void PhysicsWorld2D::BuildCollider(Collider2D& collider) {
    DestroyFixtures(collider);
    Rigidbody2D* body = FindRigidbody(collider);
    if (body != collider.rigidbody_) {
        DetachFromBody(collider);
        if (body != nullptr) {
            collider.rigidbody_ = body;
            body->colliders_.push_back(&collider);
        }
    }
    const Transform& t = collider.transform();
    b2Body* target = nullptr;
    Affine2D pose;
    if (body != nullptr) {
        // The collider stood alone before and now belongs to a rigidbody, so its private static
        // body, already without fixtures, is given up.
        if (collider.ownStaticBody_ != nullptr) {
            impl_->world.DestroyBody(collider.ownStaticBody_);
            collider.ownStaticBody_ = nullptr;
        }
        target = body->body_;
        pose = PoseOf(body->transform());
    } else {
        b2Transform xf = Box2DPose(t);
        if (collider.ownStaticBody_ == nullptr) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = xf.p;
            def.angle = xf.q.GetAngle();
            collider.ownStaticBody_ = impl_->world.CreateBody(&def);
        } else {
            collider.ownStaticBody_->SetTransform(xf.p, xf.q.GetAngle());
        }
        target = collider.ownStaticBody_;
        pose = PoseOf(t);
    }
    collider.body_ = target;
    // With the body at (10, 0) and a child collider at (12, 0) scaled by 2, the local point (1, 0)
    // lies at (14, 0) in the world and at (4, 0) in body space. The shapes are built in that last
    // space.
    collider.toBody_ = pose.Inverse() * t.localToWorld();

    std::vector<ColliderShape2D> shapes;
    collider.BuildShapes(collider.toBody_, shapes);
    // The collider's own density counts only when the body takes its mass from its shapes;
    // otherwise each fixture gets 1.
    float density = (body != nullptr && body->useAutoMass_) ? collider.density_ : 1.0f;
    for (const ColliderShape2D& s : shapes) {
        b2FixtureDef def;
        def.density = density;
        def.friction = collider.friction_;
        def.restitution = collider.bounciness_;
        def.isSensor = collider.isTrigger_;
        // The way back from a Box2D fixture to its collider, needed by queries that get fixtures
        // as results.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        def.filter = ContactTracker::FilterForLayer(collider.gameObject().layer());
        // These may live on the stack, because CreateFixture copies the shape that `def.shape`
        // points to.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (s.kind) {
            case ColliderShape2D::Kind::Polygon: {
                b2Vec2 points[b2_maxPolygonVertices];
                // Clamped to the size of the fixed array. Fewer than three points enclose no area,
                // and the `continue` below moves on to the next shape, so no fixture is made.
                int count = std::min<int>(static_cast<int>(s.points.size()), b2_maxPolygonVertices);
                if (count < 3) {
                    continue;
                }
                for (int i = 0; i < count; ++i) {
                    points[i] = ToB2(s.points[static_cast<std::size_t>(i)]);
                }
                polygon.Set(points, count);
                def.shape = &polygon;
                break;
            }
            case ColliderShape2D::Kind::Circle:
                circle.m_p = ToB2(s.center);
                circle.m_radius = s.radius;
                def.shape = &circle;
                break;
            case ColliderShape2D::Kind::Edge:
                if (s.points.size() < 2) {
                    continue;
                }
                edge.SetTwoSided(ToB2(s.points[0]), ToB2(s.points[1]));
                def.shape = &edge;
                break;
        }
        b2Fixture* fixture = target->CreateFixture(&def);
        collider.fixtures_.push_back(fixture);
        // Solid shapes on static or kinematic bodies are noted as walls by their thickness.
        // Triggers stop nothing and are left out.
        if (target->GetType() != b2_dynamicBody && !def.isSensor) {
            NoteWall(SweepShape::ThicknessOf(*fixture->GetShape()));
        }
    }
    // Stores what the fixtures were built from, which is what SyncTransforms compares against
    // later. Clearing the flag lets MarkDirty queue the collider again.
    collider.syncedVersion_ = t.version();
    collider.syncedLayer_ = collider.gameObject().layer();
    collider.dirty_ = false;
    if (body != nullptr) {
        body->massDirty_ = true;
    }
    // A sleeping body would not react to its new shape, and neither would sleeping bodies next to
    // it.
    target->SetAwake(true);
    WakeAround(*target);
}

// Repeats until the list stays empty, because a build may mark further colliders dirty. Masses
// follow once all rebuilds are done, so a body with five changed colliders is worked out once
// instead of five times.
void PhysicsWorld2D::FlushStructure() {
    while (!dirty_.empty()) {
        // The batch borrows the spare list's room and hands its own back to the dirty list;
        // a flush within a build finds no spare and makes its own.
        std::vector<Collider2D*> batch = std::move(spareDirty_);
        batch.clear();
        batch.swap(dirty_);
        for (Collider2D* collider : batch) {
            // A collider can leave the registry or be rebuilt between being queued and its turn;
            // both cases are skipped.
            if (collider->registered_ && collider->dirty_) {
                BuildCollider(*collider);
            }
        }
        batch.clear();
        spareDirty_ = std::move(batch);
    }
    for (Rigidbody2D* body : bodies_) {
        if (body->massDirty_) {
            body->ApplyMass();
        }
    }
}

// --- transforms ---

void PhysicsWorld2D::TeleportBody(Rigidbody2D& body) {
    if (body.body_ == nullptr) {
        return;
    }
    const Transform& t = body.transform();
    b2Transform xf = Box2DPose(t);
    // Taken from the transform rather than from `xf`, whose rotation keeps only sine and cosine
    // and would return 270 degrees as -90. The body and `writtenAngle_` both get this same value.
    float angle = t.eulerAngles().z * kDegToRad;
    // What touched it where it was wakes before it leaves.
    WakeAround(*body.body_);
    body.body_->SetTransform(xf.p, angle);
    body.Disturb();
    if (body.type_ != RigidbodyType2D::Static) {
        body.body_->SetAwake(true);
    }
    WakeAround(*body.body_);
    // Marks the new pose as seen and written. Otherwise the next sync would teleport the body
    // again and WriteBack would take the jump for simulated movement.
    body.syncedVersion_ = t.version();
    body.writtenPosition_ = FromB2(xf.p);
    body.writtenAngle_ = angle;
}

// Carries outside transform edits into Box2D: bodies first, then colliders, then a flush. A
// version that differs from the stored one means that something other than WriteBack touched the
// transform. Moving a lone collider only shifts its static body; fixtures are rebuilt only if its
// matrix relative to the body changed.
void PhysicsWorld2D::SyncTransforms() {
    for (Rigidbody2D* body : bodies_) {
        if (body->body_ != nullptr && body->transform().version() != body->syncedVersion_) {
            TeleportBody(*body);
        }
    }
    for (Collider2D* collider : colliders_) {
        if (collider->dirty_) {
            // The flush at the end builds it from its current transform and layer anyway.
            continue;
        }
        const Transform& t = collider->transform();
        if (t.version() != collider->syncedVersion_) {
            if (collider->ownStaticBody_ != nullptr) {
                b2Transform xf = Box2DPose(t);
                const b2Transform& now = collider->ownStaticBody_->GetTransform();
                // A version also changes for scale alone. Comparing the pose avoids waking the
                // neighbours of a static body that did not move.
                if ((xf.p - now.p).LengthSquared() > kPoseEpsilon * kPoseEpsilon ||
                    std::fabs(xf.q.GetAngle() - now.q.GetAngle()) > kPoseEpsilon) {
                    WakeAround(*collider->ownStaticBody_);
                    collider->ownStaticBody_->SetTransform(xf.p, xf.q.GetAngle());
                    WakeAround(*collider->ownStaticBody_);
                }
            }
            const Transform& bodyTransform =
                collider->rigidbody_ != nullptr ? collider->rigidbody_->transform() : t;
            // When a body and its child collider both shift by (3, 0), the shift cancels out here,
            // the matrix stays the same and the fixtures are kept.
            Affine2D toBody = PoseOf(bodyTransform).Inverse() * t.localToWorld();
            if (!NearlyEqual(toBody, collider->toBody_)) {
                MarkDirty(*collider);  // scale or a local offset changed: new shapes
            }
            collider->syncedVersion_ = t.version();
        }
        int layer = collider->gameObject().layer();
        if (layer != collider->syncedLayer_) {
            // A layer decides only which pairs collide, so the fixtures stay and just their filter
            // changes. SetFilterData also makes Box2D refilter their contacts.
            collider->syncedLayer_ = layer;
            for (b2Fixture* fixture : collider->fixtures_) {
                fixture->SetFilterData(ContactTracker::FilterForLayer(layer));
            }
        }
    }
    FlushStructure();
}

// Copies simulated poses to the transforms. The comparison with the last written pose is exact, so
// a body that did not move leaves its transform and version untouched and causes no sync work
// later.
void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* body : bodies_) {
        if (body->body_ == nullptr || body->type_ == RigidbodyType2D::Static) {
            continue;
        }
        Vec2 p = FromB2(body->body_->GetPosition());
        float angle = body->body_->GetAngle();
        if (p == body->writtenPosition_ && angle == body->writtenAngle_) {
            continue;
        }
        Transform& t = body->transform();
        if (p != body->writtenPosition_) {
            // A root's depth is its local one: no need to rebuild its world matrix for it.
            float z = t.parent() == nullptr ? t.localPosition().z : t.position().z;
            // Box2D knows only x and y, so the object's depth is carried over unchanged.
            t.SetPosition({p.x, p.y, z});
        }
        if (angle != body->writtenAngle_) {
            t.SetRotationZ(angle * kRadToDeg);
        }
        body->writtenPosition_ = p;
        body->writtenAngle_ = angle;
        // The writes above changed the transform's version. Storing it marks the change as the
        // world's own, or the next sync would teleport the body to where it already is. Colliders
        // on the same object share that transform and are updated with it; those on child objects
        // are checked again and normally found unchanged.
        body->syncedVersion_ = t.version();
        for (Collider2D* collider : body->colliders_) {
            if (&collider->transform() == &t) {
                collider->syncedVersion_ = t.version();
            }
        }
    }
}

// --- stepping ---

void PhysicsWorld2D::FixedStep(float fixedDeltaTime) {
    // With this off, time advances only when someone calls Simulate directly.
    if (autoSimulation_) {
        Simulate(fixedDeltaTime);
    }
}

// Runs one step in a fixed order: sync edits, turn queued moves into velocities, step Box2D,
// restore velocities, settle, write poses back and dispatch contacts. Dispatch is last, so
// collision handlers see the new transforms and can queue moves for the next step.
void PhysicsWorld2D::Simulate(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative times, all of
    // which would spoil the divisions by `dt` below.
    if (!(dt > 0.0f)) {
        return;
    }
    SyncTransforms();

    // A member list, reused so that its memory lasts from step to step.
    std::vector<MoverVelocity>& saved = moverVelocities_;
    saved.clear();
    for (Rigidbody2D* body : movers_) {
        b2Body* b = body->body_;
        if (b == nullptr) {
            continue;
        }
        if (body->type_ == RigidbodyType2D::Static) {
            // Velocity does not move a static body, so it is placed at its target directly.
            // Whichever of position and angle has no request keeps its current value, and
            // neighbours are woken at both the old and the new place.
            b2Vec2 p = body->pendingPosition_ ? ToB2(*body->pendingPosition_) : b->GetPosition();
            float a = body->pendingRotation_ ? *body->pendingRotation_ * kDegToRad : b->GetAngle();
            WakeAround(*b);
            b->SetTransform(p, a);
            WakeAround(*b);
            continue;
        }
        if (body->type_ == RigidbodyType2D::Kinematic) {
            // How far from the body sleepers are woken before it moves: the straight way plus the
            // turn in radians times the half-diagonal of the first fixture's box. Moving 1 unit
            // while turning 90 degrees with a half-diagonal of 2 gives about 1 + 1.571 * 2 = 4.14.
            // Without fixtures the box is a point and the turn adds nothing.
            float reach = 0.0f;
            if (body->pendingPosition_) {
                reach += (ToB2(*body->pendingPosition_) - b->GetPosition()).Length();
            }
            if (body->pendingRotation_) {
                b2AABB box = b->GetFixtureList() != nullptr
                                 ? b->GetFixtureList()->GetAABB(0)
                                 : b2AABB{b->GetPosition(), b->GetPosition()};
                reach += std::fabs(*body->pendingRotation_ * kDegToRad - b->GetAngle()) *
                         box.GetExtents().Length();
            }
            impl_->sleeping.WakeAround(*b, reach);
        }
        // The real velocities are put aside, because the next lines overwrite them with the ones
        // that carry out the move.
        saved.push_back({body, FromB2(b->GetLinearVelocity()), b->GetAngularVelocity()});
        if (body->pendingPosition_) {
            // The speed that covers the remaining way in one step: 0.1 units at a `dt` of 0.02
            // gives 5 units per second. Since the body travels instead of jumping, it pushes what
            // it meets, and a dynamic one can be held back.
            b->SetLinearVelocity((1.0f / dt) * (ToB2(*body->pendingPosition_) - b->GetPosition()));
        }
        if (body->pendingRotation_) {
            b->SetAngularVelocity((*body->pendingRotation_ * kDegToRad - b->GetAngle()) / dt);
        }
        b->SetAwake(true);
    }

    // A world where every body sleeps has nothing to solve: Box2D would still walk every
    // contact, which is most of what a resting jar costs. New bodies, forces, moves and
    // contacts with something awake all wake a body first, so nothing is missed.
    sweptLastStep_ = false;
    if (AnyBodyAwake()) {
        sweptLastStep_ = NeedsSweeps(dt);
        impl_->world.SetContinuousPhysics(sweptLastStep_);
        impl_->world.Step(dt, velocityIterations_, positionIterations_);
    }
    ForgetForces();

    // Without this the body would coast on at the speed that was only meant for the move. Just the
    // part that was overridden is restored, so a body given a position but no rotation keeps the
    // spin the solver left it with.
    for (const MoverVelocity& s : saved) {
        if (s.body->body_ == nullptr) {
            continue;
        }
        if (s.body->pendingPosition_) {
            s.body->body_->SetLinearVelocity(ToB2(s.velocity));
        }
        if (s.body->pendingRotation_) {
            s.body->body_->SetAngularVelocity(s.angularVelocity);
        }
    }
    // The requests are used up even if the body did not reach its target. Clearing them before
    // Dispatch keeps moves asked for by collision handlers from being lost.
    for (Rigidbody2D* body : movers_) {
        body->Disturb();
        body->pendingPosition_.reset();
        body->pendingRotation_.reset();
        body->moveQueued_ = false;
    }
    movers_.clear();

    Settle(dt);
    WriteBack();
    impl_->tracker.Dispatch();
}

// Static bodies are left out, as they need no solving. The search stops at the first body found
// awake.
bool PhysicsWorld2D::AnyBodyAwake() const {
    return std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* body) {
        return body->body_ != nullptr && body->type_ != RigidbodyType2D::Static &&
               body->body_->IsAwake();
    });
}

// --- queries ---

bool PhysicsWorld2D::Accepts(const Collider2D& collider, bool isSensor,
                             LayerMaskBits layerMask) const {
    if (isSensor && !queriesHitTriggers_) {
        return false;
    }
    int layer = collider.gameObject().layer();
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

namespace {

// Collects what a Box2D ray meets and steers the cast by its return value: -1 ignores the fixture,
// a fraction cuts the ray at that point, and 1 carries on at full length. `accept` has to be set
// before the cast, as it is called for each reported fixture.
class RayCollector : public b2RayCastCallback {
  public:
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    explicit RayCollector(bool closestOnly) : closestOnly_(closestOnly) {}
    std::function<bool(b2Fixture*)> accept;
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!accept(fixture)) {
            return -1.0f;
        }
        if (closestOnly_) {
            // Box2D reports in no distance order, but after the cut a later report can only be
            // nearer. Hits at 0.8 and then 0.3 therefore leave the one at 0.3.
            hits.assign(1, {fixture, point, normal, fraction});
            return fraction;
        }
        hits.push_back({fixture, point, normal, fraction});
        return 1.0f;
    }

  private:
    bool closestOnly_;
};

}  // namespace

// Shared search of the circle and box overlaps: a coarse pass by bounding box, then an exact test
// per fixture. `shapePtr` must point to a b2Shape already in world coordinates, since it is tested
// with the identity transform. `visit` returns false to end the search early.
template <typename Visit>
void PhysicsWorld2D::QueryShape(const void* shapePtr, Vec2 lowerBound, Vec2 upperBound,
                                LayerMaskBits layerMask, Visit&& visit) {
    const auto* shape = static_cast<const b2Shape*>(shapePtr);
    SyncTransforms();
    // A buffer shared by the queries. `visit` must not start another query, which would clear the
    // list while this loop is walking it.
    std::vector<b2Fixture*>& found = impl_->found;
    FixtureCollector collector(found);
    found.clear();
    b2AABB aabb;
    aabb.lowerBound = ToB2(lowerBound);
    aabb.upperBound = ToB2(upperBound);
    impl_->world.QueryAABB(&collector, aabb);
    // A number no collider carries yet, so marks from earlier queries lapse without being reset.
    ++queryStamp_;
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* fixture : found) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || collider->queryStamp_ == queryStamp_ ||
            !Accepts(*collider, fixture->IsSensor(), layerMask)) {
            continue;
        }
        if (!b2TestOverlap(shape, 0, fixture->GetShape(), 0, identity,
                           fixture->GetBody()->GetTransform())) {
            continue;
        }
        // Marked only after a real overlap. Marking a collider on a miss would hide its other
        // fixtures, one of which may overlap.
        collider->queryStamp_ = queryStamp_;
        if (!visit(collider)) {
            return;
        }
    }
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vec2 point, LayerMaskBits layerMask) {
    SyncTransforms();
    std::vector<b2Fixture*>& found = impl_->found;
    FixtureCollector collector(found);
    found.clear();
    b2AABB aabb;
    // A small margin gives the search box some size; the exact answer comes from TestPoint below.
    aabb.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    aabb.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    impl_->world.QueryAABB(&collector, aabb);
    ++queryStamp_;
    std::vector<Collider2D*> out;
    b2Vec2 p = ToB2(point);
    for (b2Fixture* fixture : found) {
        Collider2D* collider = ColliderOf(fixture);
        // TestPoint is false for edge shapes, which have no inside, so edge colliders are not
        // found by a point.
        if (collider == nullptr || collider->queryStamp_ == queryStamp_ ||
            !Accepts(*collider, fixture->IsSensor(), layerMask) || !fixture->TestPoint(p)) {
            continue;
        }
        collider->queryStamp_ = queryStamp_;
        out.push_back(collider);
    }
    return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vec2 point, LayerMaskBits layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    // Where several colliders cover the point, the first one found is returned, with no ranking by
    // depth.
    return all.empty() ? nullptr : all.front();
}

int PhysicsWorld2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                          LayerMaskBits layerMask) {
    // The visitor writes before it checks for room, so a span without entries has to be turned
    // away here.
    if (results.empty()) {
        return 0;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius is treated as 0, which leaves a single point to test.
    circle.m_radius = std::max(0.0f, radius);
    Vec2 r{circle.m_radius, circle.m_radius};
    std::size_t count = 0;
    QueryShape(&circle, center - r, center + r, layerMask, [&](Collider2D* c) {
        results[count++] = c;
        // Ends the search once the span is full: with two entries, the second hit makes `count` 2
        // and the test false.
        return count < results.size();
    });
    return static_cast<int>(count);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vec2 center, float radius,
                                                          LayerMaskBits layerMask) {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(0.0f, radius);
    Vec2 r{circle.m_radius, circle.m_radius};
    std::vector<Collider2D*> out;
    QueryShape(&circle, center - r, center + r, layerMask, [&](Collider2D* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vec2 center, float radius, LayerMaskBits layerMask) {
    Collider2D* found = nullptr;
    // A span over one pointer stops the search at the first hit. Without a hit the pointer stays
    // null.
    OverlapCircleNonAlloc(center, radius, std::span<Collider2D*>(&found, 1), layerMask);
    return found;
}

namespace {

// Builds the rotated query box in world coordinates and its bounds. Negative sizes count by
// magnitude and a zero side gets a tiny width, because a flat box is no valid polygon: size (-2,
// 0) gives half extents 1 and 0.0001.
b2PolygonShape QueryBox(Vec2 center, Vec2 size, float angle, Vec2& lower, Vec2& upper) {
    constexpr float kMinHalf = 1e-4f;
    float hx = std::max(kMinHalf, std::fabs(size.x) * 0.5f);
    float hy = std::max(kMinHalf, std::fabs(size.y) * 0.5f);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, ToB2(center), angle * kDegToRad);
    // Box2D polygons carry a thin skin that would widen the overlap test and the bounds; zero
    // keeps the query to the box's own outline.
    box.m_radius = 0.0f;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB aabb;
    box.ComputeAABB(&aabb, identity, 0);
    lower = FromB2(aabb.lowerBound);
    upper = FromB2(aabb.upperBound);
    return box;
}

}  // namespace

int PhysicsWorld2D::OverlapBoxNonAlloc(Vec2 center, Vec2 size, float angle,
                                       std::span<Collider2D*> results, LayerMaskBits layerMask) {
    if (results.empty()) {
        return 0;
    }
    Vec2 lower;
    Vec2 upper;
    b2PolygonShape box = QueryBox(center, size, angle, lower, upper);
    std::size_t count = 0;
    QueryShape(&box, lower, upper, layerMask, [&](Collider2D* c) {
        results[count++] = c;
        return count < results.size();
    });
    return static_cast<int>(count);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                       LayerMaskBits layerMask) {
    Vec2 lower;
    Vec2 upper;
    b2PolygonShape box = QueryBox(center, size, angle, lower, upper);
    std::vector<Collider2D*> out;
    QueryShape(&box, lower, upper, layerMask, [&](Collider2D* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

Collider2D* PhysicsWorld2D::OverlapBox(Vec2 center, Vec2 size, float angle,
                                       LayerMaskBits layerMask) {
    Collider2D* found = nullptr;
    OverlapBoxNonAlloc(center, size, angle, std::span<Collider2D*>(&found, 1), layerMask);
    return found;
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                     LayerMaskBits layerMask) {
    std::vector<RaycastHit2D> out;
    Vec2 dir = direction.Normalized();
    // A direction without length points nowhere. The negated comparison refuses NaN as well as
    // negative distances.
    if (dir == Vec2{} || !(distance >= 0.0f)) {
        return out;
    }
    // An infinite distance would give an end point that is not finite. Fractions and distances in
    // the hits refer to this shortened length.
    float length = std::min(distance, kMaxRayLength);
    SyncTransforms();
    ++queryStamp_;
    std::uint64_t stamp = queryStamp_;
    if (queriesStartInColliders_) {
        // OverlapPointAll takes a stamp of its own; mark its colliders with ours after.
        for (Collider2D* c : OverlapPointAll(origin, layerMask)) {
            // Colliders around the origin come first, with distance and fraction left at 0. No
            // surface was crossed, so the normal simply faces back along the ray.
            RaycastHit2D hit;
            hit.collider = c;
            hit.rigidbody = c->rigidbody_;
            hit.point = origin;
            hit.normal = -dir;
            out.push_back(hit);
        }
        stamp = ++queryStamp_;
        for (const RaycastHit2D& hit : out) {
            hit.collider->queryStamp_ = stamp;
        }
    }
    if (length <= 0.0f) {
        return out;
    }
    RayCollector ray(false);
    // Drops colliders already reported at the origin but does not stamp new ones. Fixtures arrive
    // unsorted, so a stamp here could keep a far shape of a collider and lose its nearer one; that
    // choice waits until after the sort.
    ray.accept = [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        return c != nullptr && c->queryStamp_ != stamp && Accepts(*c, f->IsSensor(), layerMask);
    };
    impl_->world.RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    std::sort(ray.hits.begin(), ray.hits.end(),
              [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (const auto& h : ray.hits) {
        Collider2D* c = ColliderOf(h.fixture);
        if (c->queryStamp_ == stamp) {
            continue;  // a nearer shape of the same collider was reported
        }
        c->queryStamp_ = stamp;
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->rigidbody_;
        hit.point = FromB2(h.point);
        hit.normal = FromB2(h.normal);
        hit.fraction = h.fraction;
        // A fraction of 0.25 on a ray of 40 units is a distance of 10.
        hit.distance = h.fraction * length;
        out.push_back(hit);
    }
    return out;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                     LayerMaskBits layerMask) {
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance >= 0.0f)) {
        return {};
    }
    SyncTransforms();
    // A ray that starts inside a collider ends there at distance 0, without looking at what lies
    // ahead. With the setting off, the cast below decides alone.
    if (queriesStartInColliders_) {
        if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
            RaycastHit2D hit;
            hit.collider = inside;
            hit.rigidbody = inside->rigidbody_;
            hit.point = origin;
            hit.normal = -dir;
            return hit;
        }
    }
    float length = std::min(distance, kMaxRayLength);
    if (length <= 0.0f) {
        return {};
    }
    // In closest-only mode at most one hit is left, so `front()` below is the nearest.
    RayCollector ray(true);
    ray.accept = [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        return c != nullptr && Accepts(*c, f->IsSensor(), layerMask);
    };
    impl_->world.RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    if (ray.hits.empty()) {
        return {};
    }
    const auto& h = ray.hits.front();
    RaycastHit2D hit;
    hit.collider = ColliderOf(h.fixture);
    hit.rigidbody = hit.collider->rigidbody_;
    hit.point = FromB2(h.point);
    hit.normal = FromB2(h.normal);
    hit.fraction = h.fraction;
    hit.distance = h.fraction * length;
    return hit;
}

std::vector<RaycastHit2D> PhysicsWorld2D::GetRayIntersectionAll(Vec3 origin, Vec3 direction,
                                                                float distance,
                                                                LayerMaskBits layerMask) {
    std::vector<RaycastHit2D> out;
    GetRayIntersectionAllInto(origin, direction, distance, layerMask, out);
    return out;
}

// Treats each collider as a flat cut-out at its transform's z and finds where the 3D ray passes
// through that plane. `out` is emptied first, so a caller can reuse one list and its memory; the
// return value is its new size.
int PhysicsWorld2D::GetRayIntersectionAllInto(Vec3 origin, Vec3 direction, float distance,
                                              LayerMaskBits layerMask,
                                              std::vector<RaycastHit2D>& out) {
    out.clear();
    Vec3 dir = direction.Normalized();
    if (std::fabs(dir.z) < 1e-6f || !(distance >= 0.0f)) {
        return 0;  // a ray within (or parallel to) the plane meets no flat collider
    }
    float reach = std::min(distance, kMaxRayLength);
    SyncTransforms();
    // Candidates: shapes under the ray's shadow on the x-y plane.
    Vec3 end = origin + dir * reach;
    // A ray straight along z has a shadow of no size, so the small margin gives the search box
    // some area.
    Vec2 lower{std::min(origin.x, end.x) - 1e-4f, std::min(origin.y, end.y) - 1e-4f};
    Vec2 upper{std::max(origin.x, end.x) + 1e-4f, std::max(origin.y, end.y) + 1e-4f};
    std::vector<b2Fixture*>& found = impl_->found;
    FixtureCollector collector(found);
    found.clear();
    b2AABB aabb;
    aabb.lowerBound = ToB2(lower);
    aabb.upperBound = ToB2(upper);
    impl_->world.QueryAABB(&collector, aabb);
    ++queryStamp_;
    for (b2Fixture* fixture : found) {
        Collider2D* c = ColliderOf(fixture);
        if (c == nullptr || c->queryStamp_ == queryStamp_ ||
            !Accepts(*c, fixture->IsSensor(), layerMask)) {
            continue;
        }
        float z = c->transform().position().z;
        // `dir` has length 1, so this is the distance along the ray. From z = -10 with `dir.z` =
        // 0.8, a collider at z = 0 is reached after 10 / 0.8 = 12.5 units.
        float t = (z - origin.z) / dir.z;
        // Negative means the plane lies behind the origin.
        if (t < 0.0f || t > reach) {
            continue;
        }
        Vec3 p = origin + dir * t;
        // The bounding box spans the whole shadow, so most of the certainty comes from testing the
        // one point where the ray crosses this collider's plane.
        if (!fixture->TestPoint(b2Vec2(p.x, p.y))) {
            continue;
        }
        c->queryStamp_ = queryStamp_;
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->rigidbody_;
        hit.point = {p.x, p.y};
        hit.distance = t;
        // A reach of 0 still hits a collider at the origin's own depth, and the division has to be
        // avoided there.
        hit.fraction = reach > 0.0f ? t / reach : 0.0f;
        // Nearest first, hits at the same distance in the order found: an insertion into
        // the sorted list (a ray meets few colliders), which needs no room of its own.
        auto at = std::upper_bound(out.begin(), out.end(), hit.distance,
                                   [](float d, const RaycastHit2D& h) { return d < h.distance; });
        out.insert(at, hit);
    }
    return static_cast<int>(out.size());
}

RaycastHit2D PhysicsWorld2D::GetRayIntersection(Vec3 origin, Vec3 direction, float distance,
                                                LayerMaskBits layerMask) {
    // The list is sorted by distance, so its first entry is the nearest hit.
    std::vector<RaycastHit2D> all = GetRayIntersectionAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

// --- small helpers of the result types ---

GameObject* RaycastHit2D::gameObject() const {
    // An empty hit gives null instead of reading through a missing collider. The result holds a
    // plain pointer, so it is usable only while the collider exists.
    return collider != nullptr ? &collider->gameObject() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}
GameObject* Collision2D::gameObject() const {
    // `collider` is the other side of the collision, so this names the object that was run into,
    // not the one being told.
    return collider != nullptr ? &collider->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

}  // namespace eng
