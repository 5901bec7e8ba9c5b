#pragma once

#include <concepts>

#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "game/core/utils/SeededRandom.h"
#include "game/core/utils/VectorConcepts.h"

namespace kyv {

// Random ranges and points on the engine's global random source.
class RandomHelper {
  public:
    // An integer in [min, max).
    static int Range(int min, int max) { return eng::Random::RangeExclusive(min, max); }
    // A float in [min, max].
    static float Range(float min, float max) { return eng::Random::Range(min, max); }

    // Next(min, max) of a new generator seeded with `seed`: the same seed gives the same value.
    static int RangeWithSeed(int seed, int min, int max);

    // A point whose x, y and z are each engine-random between the box's minimum and maximum.
    template <Vector3Like V>
    static V RandomPointInBounds(const V& min, const V& max) {
        V point{};
        point.x = Range(min.x, max.x);
        point.y = Range(min.y, max.y);
        point.z = Range(min.z, max.z);
        return point;
    }

    // A point uniform in a box collider's local box (centre +- half size on each axis),
    // turned into world space by `localToWorld` (the collider's transform).
    template <Vector3Like V, typename LocalToWorld>
    requires std::invocable<LocalToWorld, V>
    static V GetRandomPointInsideCollider(const V& center, const V& size,
                                          LocalToWorld&& localToWorld) {
        V local{};
        local.x = center.x + Range(-size.x / 2, size.x / 2);
        local.y = center.y + Range(-size.y / 2, size.y / 2);
        local.z = center.z + Range(-size.z / 2, size.z / 2);
        return localToWorld(local);
    }

    // The same with the collider's scene transform.
    static eng::Vec3 GetRandomPointInsideCollider(eng::Vec3 center, eng::Vec3 size,
                                                  const eng::Transform& transform) {
        return GetRandomPointInsideCollider(center, size, [&transform](eng::Vec3 local) {
            return transform.TransformPoint(local);
        });
    }
};

}  // namespace kyv
