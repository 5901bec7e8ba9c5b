/*
 * Forwards static physics calls to whichever world is active at that moment and holds no state of
 * its own. With no world, setters do nothing, single queries return an empty hit or null, list
 * queries return an empty list and the counting ones return 0. Callers therefore need no check for
 * a world, but they cannot tell "no world" from "nothing found" by the result.
 */
#include "engine/physics/Physics2D.h"

namespace eng {
namespace {
// Fetched anew on each call rather than kept, because the pointer goes null when the active world
// is destroyed and changes when another one is constructed.
PhysicsWorld2D* World() {
    return PhysicsWorld2D::Active();
}
}  // namespace

Vec2 Physics2D::gravity() {
    // A gravity set while no world exists is not remembered, so this still reads (0, -9.81)
    // afterwards.
    return World() ? World()->gravity() : Vec2{0.0f, -9.81f};
}
void Physics2D::SetGravity(Vec2 gravity) {
    if (World()) {
        World()->SetGravity(gravity);
    }
}
bool Physics2D::queriesHitTriggers() {
    return World() ? World()->queriesHitTriggers() : true;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    // The setting lives in the world itself, so a value given to one world does not carry over to
    // the next.
    if (World()) {
        World()->SetQueriesHitTriggers(hit);
    }
}
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (World()) {
        World()->IgnoreLayerCollision(layerA, layerB, ignore);
    }
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // False means the two layers collide, which matches the matrix a new world starts with.
    return World() ? World()->GetIgnoreLayerCollision(layerA, layerB) : false;
}
void Physics2D::SyncTransforms() {
    if (World()) {
        World()->SyncTransforms();
    }
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMaskBits mask) {
    return World() ? World()->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                LayerMaskBits mask) {
    return World() ? World()->RaycastAll(origin, direction, distance, mask)
                   : std::vector<RaycastHit2D>{};
}
RaycastHit2D Physics2D::GetRayIntersection(Vec3 origin, Vec3 direction, float distance,
                                           LayerMaskBits mask) {
    return World() ? World()->GetRayIntersection(origin, direction, distance, mask)
                   : RaycastHit2D{};
}
std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vec3 origin, Vec3 direction,
                                                           float distance, LayerMaskBits mask) {
    return World() ? World()->GetRayIntersectionAll(origin, direction, distance, mask)
                   : std::vector<RaycastHit2D>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMaskBits mask) {
    return World() ? World()->OverlapPoint(point, mask) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMaskBits mask) {
    return World() ? World()->OverlapPointAll(point, mask) : std::vector<Collider2D*>{};
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMaskBits mask) {
    return World() ? World()->OverlapCircle(center, radius, mask) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius,
                                                     LayerMaskBits mask) {
    return World() ? World()->OverlapCircleAll(center, radius, mask) : std::vector<Collider2D*>{};
}
int Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                     LayerMaskBits mask) {
    // Without a world the caller's span is left untouched, so only the returned count tells which
    // entries are valid.
    return World() ? World()->OverlapCircleNonAlloc(center, radius, results, mask) : 0;
}
Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, LayerMaskBits mask) {
    return World() ? World()->OverlapBox(center, size, angle, mask) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  LayerMaskBits mask) {
    return World() ? World()->OverlapBoxAll(center, size, angle, mask) : std::vector<Collider2D*>{};
}
int Physics2D::OverlapBoxNonAlloc(Vec2 center, Vec2 size, float angle,
                                  std::span<Collider2D*> results, LayerMaskBits mask) {
    return World() ? World()->OverlapBoxNonAlloc(center, size, angle, results, mask) : 0;
}

}  // namespace eng
