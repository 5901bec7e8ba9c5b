#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The standard easing curves. The numbering is fixed so that configuration files can store
// an ease as a number.
enum class Ease {
    Unset = 0,  // the manager's default ease
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the Back curves pull beyond their ends.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased fraction for a time fraction `t` (clamped to [0, 1]). The result starts at 0 and
// ends at 1; Back, Elastic and Bounce leave [0, 1] in between. Unset evaluates as the default
// ease.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutQuad", "outquad", "out-quad" and "out_quad" all name OutQuad.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace eng
