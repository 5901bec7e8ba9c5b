/*
 * Checks EvaluateEase against a table of known values, at both ends of the time range and beyond
 * them, and with a changed overshoot, then checks that ease names convert to values and back. The
 * tests share no state, since both evaluation and name lookup are called as plain functions.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace eng {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// The expected values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
// 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875. The Back and Elastic rows leave the range 0
// to 1 or dip below zero on purpose.
TEST(EaseTest, StandardCurvesAtFixedTimes) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::Unset, 0.5f, 0.75f},  // the default ease, OutQuad
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << EaseName(c.ease) << " at " << c.t;
    }
}

// Walks the enum by number from 0 through InOutBounce, so a curve numbered after InOutBounce would
// not be covered here.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsTime) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << EaseName(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << EaseName(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << EaseName(ease);
        EXPECT_FLOAT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << EaseName(ease);
    }
}

TEST(EaseTest, BackOvershootIsAdjustable) {
    // The third argument replaces the default overshoot. With 0 the curve is 1 - 0.5 * 0.5 * 0.5 =
    // 0.875, against 1.0876975 in the table above.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);  // plain OutCubic
}

TEST(EaseTest, NamesRoundTripInEveryCommonSpelling) {
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("out-quad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("in_out_sine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("INBACK"), Ease::InBack);
    // An unknown name gives no value instead of falling back to the default ease.
    EXPECT_EQ(EaseFromName("sideways"), std::nullopt);
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Holds only while each ease has a name of its own; two eases sharing one would fail here.
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
}

}  // namespace
}  // namespace eng
