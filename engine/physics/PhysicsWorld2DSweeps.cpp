// When the world lets Box2D sweep bodies for tunnelling. Box2D's continuous collision
// (time-of-impact sweeps) looks at every pair of an awake body and a static or kinematic
// one on every step, which costs most of a step in a full jar. A shape can only pass
// through another, or be pushed out on its far side, when it moves past the other's middle
// in one step: a move of at least half their two thicknesses together. The sweeps are
// therefore switched on for a step only when a body moves more than a quarter of that
// (twice as safe), counting its turning, next to a shape Box2D sweeps it against.

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/FixtureCollector.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/SweepShape.h"

namespace eng {
namespace {

// Share of its thinnest width that a body may move in one step without a sweep.
constexpr float kUnsweptShare = 0.25f;

// The width of a convex polygon across its narrowest direction (one of its edge normals).
float PolygonThickness(const b2PolygonShape& polygon) {
    float thinnest = b2_maxFloat;
    for (int i = 0; i < polygon.m_count; ++i) {
        const b2Vec2& normal = polygon.m_normals[i];
        const float face = b2Dot(normal, polygon.m_vertices[i]);
        float deepest = face;
        for (int j = 0; j < polygon.m_count; ++j) {
            deepest = std::min(deepest, b2Dot(normal, polygon.m_vertices[j]));
        }
        thinnest = std::min(thinnest, face - deepest);
    }
    return thinnest + 2.0f * polygon.m_radius;
}

// How far the farthest point of `shape` is from `center` (the body's centre of mass).
float ShapeReach(const b2Shape& shape, b2Vec2 center) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            return (circle.m_p - center).Length() + circle.m_radius;
        }
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            float far = 0.0f;
            for (int i = 0; i < polygon.m_count; ++i) {
                far = std::max(far, (polygon.m_vertices[i] - center).Length());
            }
            return far + polygon.m_radius;
        }
        case b2Shape::e_edge: {
            const auto& edge = static_cast<const b2EdgeShape&>(shape);
            return std::max((edge.m_vertex1 - center).Length(),
                            (edge.m_vertex2 - center).Length()) +
                   edge.m_radius;
        }
        default:
            break;
    }
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    shape.ComputeAABB(&box, identity, 0);
    return std::max((box.lowerBound - center).Length(), (box.upperBound - center).Length());
}

float ShapeThickness(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            return 2.0f * shape.m_radius;
        case b2Shape::e_polygon:
            return PolygonThickness(static_cast<const b2PolygonShape&>(shape));
        default:
            // An edge (or a chain) is a line with its skin.
            return 2.0f * shape.m_radius;
    }
}

// The body's box over its solid shapes where they are now, grown by `margin`.
b2AABB SolidBox(const b2Body& body, float margin) {
    b2AABB box;
    bool any = false;
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) {
            continue;
        }
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, body.GetTransform(), child);
            if (any) {
                box.Combine(part);
            } else {
                box = part;
                any = true;
            }
        }
    }
    if (!any) {
        box.lowerBound = box.upperBound = body.GetPosition();
    }
    box.lowerBound -= b2Vec2(margin, margin);
    box.upperBound += b2Vec2(margin, margin);
    return box;
}

// What the step's own pushes add to a body's speeds: the forces and torques given for it
// (by size).
struct Pushes {
    float force = 0.0f;
    float torque = 0.0f;
};

// Farthest any point of `body` (reaching `reach` from its centre of mass) moves in a step of
// `dt`, counting what gravity and the step's pushes add to its speeds.
float Travel(const b2Body& body, float reach, Pushes pushes, b2Vec2 gravity, float dt) {
    float speed = body.GetLinearVelocity().Length();
    float turning = std::fabs(body.GetAngularVelocity());
    if (body.GetType() == b2_dynamicBody) {
        speed += gravity.Length() * std::fabs(body.GetGravityScale()) * dt;
        const float mass = body.GetMass();
        if (pushes.force > 0.0f && mass > 0.0f) {
            speed += pushes.force / mass * dt;
        }
        const b2Vec2 center = body.GetLocalCenter();
        const float inertia = body.GetInertia() - mass * b2Dot(center, center);
        if (pushes.torque > 0.0f && inertia > 0.0f) {
            turning += pushes.torque / inertia * dt;
        }
    }
    return (speed + turning * reach) * dt;
}

}  // namespace

SweepShape SweepShape::Of(const b2Body& body) {
    SweepShape out;
    bool any = false;
    const b2Vec2 center = body.GetLocalCenter();
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->IsSensor()) {
            continue;
        }
        const float thickness = ShapeThickness(*f->GetShape());
        out.thickness = any ? std::min(out.thickness, thickness) : thickness;
        out.reach = std::max(out.reach, ShapeReach(*f->GetShape(), center));
        any = true;
    }
    return out;
}

float SweepShape::ThicknessOf(const b2Shape& shape) {
    return ShapeThickness(shape);
}

// Box2D sweeps an awake dynamic body against static and kinematic shapes, and a kinematic
// body against dynamic ones (bodies are never bullets here), so a step needs its sweeps only
// where such a pair may meet within it and their moves add up to more than a quarter of
// their thicknesses together.
bool PhysicsWorld2D::NeedsSweeps(float dt) {
    const b2Vec2 gravity = impl_->world.GetGravity();
    const auto travelOf = [gravity, dt](const b2Body& b, const Rigidbody2D& body) {
        return Travel(b, body.sweepReach_, {body.forceThisStep_, body.torqueThisStep_}, gravity,
                      dt);
    };
    std::vector<b2Fixture*>& found = impl_->found;
    FixtureCollector collector(found);
    for (const Rigidbody2D* body : bodies_) {
        const b2Body* b = body->body_;
        if (b == nullptr || b->GetType() == b2_staticBody || !b->IsAwake() ||
            b->GetFixtureList() == nullptr) {
            continue;
        }
        const bool dynamic = b->GetType() == b2_dynamicBody;
        const float travel = travelOf(*b, *body);
        // No wall is thinner than the thinnest ever made: most bodies end here.
        if (travel <= 0.0f ||
            (dynamic && travel <= kUnsweptShare * (body->sweepThickness_ + thinnestWall_))) {
            continue;
        }
        found.clear();
        impl_->world.QueryAABB(&collector, SolidBox(*b, travel));
        for (const b2Fixture* f : found) {
            const b2Body* other = f->GetBody();
            if (other == b || f->IsSensor() || (other->GetType() == b2_dynamicBody) == dynamic ||
                (!dynamic && other->GetType() == b2_staticBody)) {
                continue;
            }
            float together = travel;
            if (other->GetType() != b2_staticBody && other->IsAwake()) {
                if (const Rigidbody2D* moving = RigidbodyOf(other)) {
                    together += travelOf(*other, *moving);
                }
            }
            if (together >
                kUnsweptShare * (body->sweepThickness_ + ShapeThickness(*f->GetShape()))) {
                return true;
            }
        }
    }
    return false;
}

void PhysicsWorld2D::NoteWall(float thickness) {
    thinnestWall_ = std::min(thinnestWall_, thickness);
}

void PhysicsWorld2D::NoteForce(Rigidbody2D& body, float force, float torque) {
    if (!(force > 0.0f) && !(torque > 0.0f)) {
        return;
    }
    if (body.forceThisStep_ == 0.0f && body.torqueThisStep_ == 0.0f) {
        forced_.push_back(&body);
    }
    body.forceThisStep_ += force;
    body.torqueThisStep_ += torque;
}

void PhysicsWorld2D::ForgetForces() {
    for (Rigidbody2D* body : forced_) {
        body->forceThisStep_ = 0.0f;
        body->torqueThisStep_ = 0.0f;
    }
    forced_.clear();
}

}  // namespace eng
