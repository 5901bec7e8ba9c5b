/*
 * Maps a time fraction to an eased fraction, and ease names to enum values and back. EvaluateEase
 * settles the two ends first, so each formula only sees t strictly between 0 and 1. The curve
 * families share a pattern: Out is In mirrored, and InOut joins a half-size In to a half-size Out
 * at (0.5, 0.5). Nothing here keeps state.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace eng {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPiF = 3.14159265358979323846f;

// Four arcs of one parabola, each meeting the next at height 1. As n1 is d1 squared, the first
// reaches 1 at t = 1/2.75, about 0.364. The second is centred on 1.5/2.75 with its low point at
// 0.75, and half its width, 0.5/2.75, adds 0.25 to reach 1 again. The later low points, 0.9375 and
// 0.984375, fit their narrower arcs in the same way.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) {
        return n1 * t * t;
    }
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

// In, Out and InOut forms of t^n.
float InPow(float t, int n) {
    return Power(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n-1) makes the halves meet: for n = 3, 4 * 0.125 = 0.5 at the middle, and the
// second half gives 1 - 1/2 there. At t = 0.75 it gives 1 - 0.125/2 = 0.9375.
float InOutPow(float t, int n) {
    if (t < 0.5f) {
        return Power(2.0f, n - 1) * Power(t, n);
    }
    return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// The position is the enum's number, and both name functions cast between them, so a new ease must
// take the same place in both lists.
constexpr std::array<std::string_view, 32> kNames = {
    "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
    "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
    "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
    "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
    "OutBounce",  "InOutBounce",
};

// Reduces a name to lower case without separators: "In-Out_Quad" gives "inoutquad". The unsigned
// char cast is needed because std::tolower is undefined for negative values other than EOF.
std::string Fold(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '_' || c == ' ') {
            continue;
        }
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // Written as a negation so that NaN also lands here and gives 0.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    // Some curves miss their ends by themselves: OutExpo at t = 1 would give 1 - 2^-10, about
    // 0.999.
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Unset:
            // Recurses once only, since kDefaultEase is a real curve.
            return EvaluateEase(kDefaultEase, t, overshoot);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // A quarter circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f
                       ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                       : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            constexpr float c4 = 2.0f * kPiF / 3.0f;
            // A sine with a period of 0.3 in t, inside an envelope that grows to 1. The 10.75 sets
            // the phase: at t = 1 the angle is -0.75 * c4, a quarter turn back, so the result ends
            // on 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            constexpr float c4 = 2.0f * kPiF / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c5 = 2.0f * kPiF / 4.5f;
            // At t = 0.5 the angle is -1.125 * c5, again a quarter turn back, so both branches
            // give 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * c5)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * c5)) /
                                      2.0f +
                                  1.0f;
        }
        case Ease::InBack: {
            const float c1 = overshoot;
            const float c3 = c1 + 1.0f;
            // c3 - c1 is 1, so the curve ends on 1 whatever the overshoot. The default overshoot
            // dips to about -0.1 near t = 0.42; an overshoot of 0 leaves a plain cube.
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::OutBack: {
            const float c1 = overshoot;
            const float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the pull. With the default
            // overshoot, 1.525 brings the dip back to about -0.1.
            const float c2 = overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return (u * u * ((c2 + 1.0f) * u - c2)) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, such as a bad number cast to Ease, which then runs
    // as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    const std::string folded = Fold(name);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Both sides are folded, so the table can keep its display spelling. An empty name matches
        // no entry.
        if (Fold(kNames[i]) == folded) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    // A negative value turns into a huge index and so falls back to "Unset" as well.
    return index < kNames.size() ? kNames[index] : std::string_view("Unset");
}

}  // namespace eng
