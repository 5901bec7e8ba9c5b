/*
 * Offers physics settings and spatial queries as static functions with default arguments, so
 * gameplay code needs no world pointer. The casts work in the x-y plane, the ray intersections
 * take a 3D ray through that plane, and the overlaps test an area or point. Returned collider
 * pointers are borrowed from the scene and are not kept alive by the result.
 */
#pragma once

#include <span>
#include <vector>

#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

// Static access to the active PhysicsWorld2D (PhysicsWorld2D::Active()), for code that
// calls physics the way a global physics module is called. Without a world every query
// finds nothing and settings read as their defaults.
class Physics2D {
  public:
    // The world shortens any cast to 100000 units before computing its end point, and hit
    // fractions refer to that shortened length.
    static constexpr float kInfinity = PhysicsWorld2D::kInfinity;

    static Vec2 gravity();
    // Also wakes the registered bodies, so resting ones react to the new pull.
    static void SetGravity(Vec2 gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Casts and overlaps sync on their own before they search.
    static void SyncTransforms();

    // A direction without length, or a negative or NaN distance, gives an empty hit.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMaskBits layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = kInfinity,
                                                LayerMaskBits layerMask = kDefaultRaycastLayers);
    // Each collider counts as flat at its transform's z, so a direction with no z component meets
    // nothing.
    static RaycastHit2D GetRayIntersection(Vec3 origin, Vec3 direction, float distance = kInfinity,
                                           LayerMaskBits layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(
        Vec3 origin, Vec3 direction, float distance = kInfinity,
        LayerMaskBits layerMask = kDefaultRaycastLayers);
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                           LayerMaskBits layerMask = kDefaultRaycastLayers) {
        return GetRayIntersection(ray.origin, ray.direction, distance, layerMask);
    }

    static Collider2D* OverlapPoint(Vec2 point, LayerMaskBits layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(
        Vec2 point, LayerMaskBits layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius,
                                     LayerMaskBits layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(
        Vec2 center, float radius, LayerMaskBits layerMask = kDefaultRaycastLayers);
    // Writes at most `results.size()` colliders and returns how many were written.
    static int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                                     LayerMaskBits layerMask = kDefaultRaycastLayers);
    // `size` is the full width and height, and `angle` is in degrees.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                  LayerMaskBits layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  LayerMaskBits layerMask = kDefaultRaycastLayers);
    static int OverlapBoxNonAlloc(Vec2 center, Vec2 size, float angle,
                                  std::span<Collider2D*> results,
                                  LayerMaskBits layerMask = kDefaultRaycastLayers);
};

}  // namespace eng
