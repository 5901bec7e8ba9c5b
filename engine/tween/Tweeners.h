#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

namespace eng {

// How a rotation tween reaches its end angles: the short way round (each angle moves at
// most 180 degrees), or exactly as given, passing 360 when asked.
enum class RotateMode { Fast, FastBeyond360 };

namespace detail {

// Arithmetic for the value kinds a tween can animate.
inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vec2 Mul(Vec2 a, float s) {
    return a * s;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

void LogAccessorFailure(const char* what, const char* reason);

// Reads a value through a user getter; an exception is logged and gives `fallback`.
template <typename T>
T ReadGuarded(const std::function<T()>& getter, T fallback) {
    if (!getter) {
        return fallback;
    }
    try {
        return getter();
    } catch (const std::exception& e) {
        LogAccessorFailure("getter", e.what());
    } catch (...) {
        LogAccessorFailure("getter", nullptr);
    }
    return fallback;
}

// Writes a value through a user setter; an exception is logged.
template <typename T>
void WriteGuarded(const std::function<void(T)>& setter, T value) {
    if (!setter) {
        return;
    }
    try {
        setter(value);
    } catch (const std::exception& e) {
        LogAccessorFailure("setter", e.what());
    } catch (...) {
        LogAccessorFailure("setter", nullptr);
    }
}

// A tween of one value from what the getter reads at the start to `endValue`.
template <typename T>
class ValueTweener : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T startValue{};
    T endValue{};
    T change{};

    T ValueAt(int loop, double inLoop) const {
        T base = startValue;
        if (loopType == LoopType::Incremental) {
            base = Add(base, Mul(change, static_cast<float>(loop)));
        }
        return Add(base, Mul(change, EasedFraction(loop, inLoop)));
    }

  protected:
    void Startup() override {
        startValue = ReadGuarded(getter, startValue);
        if (relative) {
            endValue = Add(startValue, endValue);
        }
        AdjustEnds();
        change = Sub(endValue, startValue);
    }
    virtual void AdjustEnds() {}
    void Apply(int loop, double inLoop, CallbackMode /*mode*/) override {
        if (!TargetGone()) {
            WriteGuarded(setter, ValueAt(loop, inLoop));
        }
    }
};

// Euler angles (degrees) that take the short way round unless told otherwise.
class RotationTweener final : public ValueTweener<Vec3> {
  public:
    RotateMode mode = RotateMode::Fast;

  protected:
    void AdjustEnds() override;
};

// A move along a path that starts where the target is and runs through the waypoints.
class PathTweener final : public TweenCore {
  public:
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    std::vector<Vec3> waypoints;
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;
    TweenPath path;

  protected:
    void Startup() override;
    void Apply(int loop, double inLoop, CallbackMode mode) override;
};

// Swings a value around where it started and settles back there: a punch towards `punch`
// that bounces `vibrato` half-swings with falling strength, or a shake through random
// offsets within `strength`.
class OscillationTweener final : public TweenCore {
  public:
    enum class Kind { Punch, Shake };
    Kind kind = Kind::Punch;
    std::function<Vec3()> getter;
    std::function<void(Vec3)> setter;
    Vec3 amount{};
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    Vec3 origin{};
    std::vector<Vec3> shakePoints;

    // The offset from the origin at time fraction f.
    Vec3 OffsetAt(float f) const;

  protected:
    void Startup() override;
    void Apply(int loop, double inLoop, CallbackMode mode) override;
};

// A tween with nothing to animate: a delayed call, or a wait.
class EmptyTweener final : public TweenCore {
  protected:
    void Startup() override {}
    void Apply(int, double, CallbackMode) override {}
};

}  // namespace detail
}  // namespace eng
