/*
 * Keeps a collider's settings and its Box2D fixtures in step through the physics world. Enabling
 * looks up the scene's PhysicsWorld2D and registers there; disabling, destroying or freeing the
 * collider unregisters it. Changes to the shape, trigger flag or density only mark it for
 * rebuilding, while friction and bounciness go straight to the live fixtures. Queries first let
 * the world catch up and then read fixtures_, so they report what Box2D holds, not the raw
 * settings.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <limits>

#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

// Covers a collider freed while still registered, which would otherwise leave the world with a
// dangling reference.
Collider2D::~Collider2D() {
    if (registered_ && world_ != nullptr) {
        world_->UnregisterCollider(*this);
    }
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) {
        return;
    }
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset_ == offset) {
        return;
    }
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float density) {
    // There is no equality test, so setting the same density again still asks for a rebuild.
    density_ = std::max(0.0f, density);
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    // Fixtures take the new value in place, so no rebuild is needed.
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetFriction(friction_);
    }
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    for (b2Fixture* fixture : fixtures_) {
        fixture->SetRestitution(bounciness_);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While dirty_ is set the body assignment may be out of date, so the world settles it before
    // rigidbody_ is read.
    if (dirty_ && registered_ && world_ != nullptr) {
        world_->FlushStructure();
    }
    return rigidbody_;
}

void Collider2D::MarkShapeDirty() {
    if (registered_ && world_ != nullptr) {
        world_->MarkDirty(*this);
    } else {
        dirty_ = true;
    }
}

bool Collider2D::AppendPolygon(const std::vector<Vec2>& bodyPoints,
                               std::vector<ColliderShape2D>& out) {
    // Box2D caps the points per polygon, so one outline can give several shapes, or none when it
    // is too small or flat. The return value tells only whether the hull stood in, not whether
    // anything was appended.
    convex::Decomposition parts = convex::Decompose(bodyPoints, b2_maxPolygonVertices);
    for (auto& piece : parts.pieces) {
        ColliderShape2D shape;
        shape.kind = ColliderShape2D::Kind::Polygon;
        shape.points = std::move(piece);
        out.push_back(std::move(shape));
    }
    return !parts.usedHull;
}

void Collider2D::OnEnable() {
    world_ = scene().GetSystem<PhysicsWorld2D>();
    if (world_ != nullptr && !registered_) {
        world_->RegisterCollider(*this);
    }
}

void Collider2D::OnDisable() {
    if (registered_ && world_ != nullptr) {
        world_->UnregisterCollider(*this);
    }
}

void Collider2D::OnDestroy() {
    OnDisable();
}

int Collider2D::shapeCount() const {
    if (registered_ && world_ != nullptr) {
        world_->FlushStructure();
    }
    return static_cast<int>(fixtures_.size());
}

std::vector<ColliderShape2D> Collider2D::WorldShapes() const {
    if (registered_ && world_ != nullptr) {
        // Poses matter here, unlike in shapeCount, so the transforms are synced too.
        world_->SyncTransforms();
    }
    std::vector<ColliderShape2D> out;
    for (const b2Fixture* fixture : fixtures_) {
        const b2Body* body = fixture->GetBody();
        const b2Shape* shape = fixture->GetShape();
        ColliderShape2D s;
        switch (shape->GetType()) {
            case b2Shape::e_polygon: {
                const auto* poly = static_cast<const b2PolygonShape*>(shape);
                s.kind = ColliderShape2D::Kind::Polygon;
                for (int i = 0; i < poly->m_count; ++i) {
                    s.points.push_back(FromB2(body->GetWorldPoint(poly->m_vertices[i])));
                }
                break;
            }
            case b2Shape::e_circle: {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                s.kind = ColliderShape2D::Kind::Circle;
                s.center = FromB2(body->GetWorldPoint(circle->m_p));
                // Bodies only rotate and move, so the radius needs no mapping.
                s.radius = circle->m_radius;
                break;
            }
            case b2Shape::e_edge: {
                const auto* edge = static_cast<const b2EdgeShape*>(shape);
                s.kind = ColliderShape2D::Kind::Edge;
                s.points.push_back(FromB2(body->GetWorldPoint(edge->m_vertex1)));
                s.points.push_back(FromB2(body->GetWorldPoint(edge->m_vertex2)));
                break;
            }
            default:
                // Continues the for loop, so other shape types add no entry.
                continue;
        }
        out.push_back(std::move(s));
    }
    return out;
}

Rect Collider2D::bounds() const {
    std::vector<ColliderShape2D> shapes = WorldShapes();
    if (shapes.empty()) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0.0f, 0.0f};
    }
    constexpr float kBig = std::numeric_limits<float>::max();
    // Starts inside out so that the first grow sets both corners: a circle at (3, 1) with radius
    // 0.5 gives lo (2.5, 0.5) and hi (3.5, 1.5).
    Vec2 lo{kBig, kBig};
    Vec2 hi{-kBig, -kBig};
    auto grow = [&](Vec2 a, Vec2 b) {
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y)};
    };
    for (const auto& s : shapes) {
        if (s.kind == ColliderShape2D::Kind::Circle) {
            grow(s.center - Vec2{s.radius, s.radius}, s.center + Vec2{s.radius, s.radius});
        } else {
            for (Vec2 p : s.points) {
                grow(p, p);
            }
        }
    }
    return Rect::FromMinMax(lo, hi);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (registered_ && world_ != nullptr) {
        world_->SyncTransforms();
    }
    b2Vec2 p = ToB2(worldPoint);
    // Edge shapes have no inside, so TestPoint is false for them.
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

}  // namespace eng
