#pragma once

#include <cstdint>
#include <span>

#include "game/core/utils/VectorConcepts.h"

namespace kyv {

// Interpolation, clamping, rounding and random index picks on the engine's random source.
class MathHelper {
  public:
    // Seeds the engine's global random source.
    static void SetRandomSeed(int seed);

    // total := sum of all ratios; r := engine random float in [0, total]; walking the entries
    // above 0, the first index whose running sum reaches r. When `ratio` is empty or no
    // entry qualifies: an engine-random index in [0, itemLength).
    static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength);
    static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength);
    // An engine-random pick among 0 ... itemCount - 1 that `listUsed` does not hold. With no
    // free index it logs an error and returns -1.
    static int GetRandomIndexByList(std::span<const int> listUsed, int itemCount);

    // to x rel + (1 - rel) x from, not clamped.
    static float Lerp(float from, float to, float rel) { return to * rel + (1.0f - rel) * from; }
    static float InvLerp(float from, float to, float value) { return (value - from) / (to - from); }
    static float Remap(float origFrom, float origTo, float targetFrom, float targetTo,
                       float value) {
        return Lerp(targetFrom, targetTo, InvLerp(origFrom, origTo, value));
    }
    // `value` limited to [min, max], the minimum applied first (so max wins when min > max).
    static int ClampInt(int value, int min, int max);

    template <Vector3Like V>
    static V DivideVector(const V& a, const V& b) {
        V result{};
        result.x = a.x / b.x;
        result.y = a.y / b.y;
        result.z = a.z / b.z;
        return result;
    }

    template <Vector3Like V>
    static V MultiplyVector(const V& a, const V& b) {
        V result{};
        result.x = a.x * b.x;
        result.y = a.y * b.y;
        result.z = a.z * b.z;
        return result;
    }

    // The nearest integer; a positive value exactly halfway goes up (2.5 gives 3), any other
    // halfway value goes to the even neighbour (-2.5 gives -2, -3.5 gives -4). NaN gives 0
    // and values beyond the int range saturate.
    static int RoundCeilToInt(float f);
    // RoundCeilToInt, but 1 instead of 0.
    static int RoundCeilToIntGreaterZero(float f);
};

}  // namespace kyv
