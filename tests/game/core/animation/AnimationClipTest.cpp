#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationClip.h"
#include "game/core/animation/AnimationClipExtensions.h"
#include "tests/support/CaseNames.h"

namespace kyv {
namespace {

eng::AnimationClip Clip(float length, float frameRate, std::vector<float> eventTimes = {}) {
    eng::AnimationClip clip;
    clip.length = length;
    clip.frameRate = frameRate;
    for (float time : eventTimes) {
        clip.events.push_back({time, "OnEvent"});
    }
    return clip;
}

struct FirstEventCase {
    std::vector<float> events;
    float expected;
};

class FirstEventTest : public ::testing::TestWithParam<FirstEventCase> {};

TEST_P(FirstEventTest, LengthUntilTheEarliestEventWithinTheClip) {
    const eng::AnimationClip clip = Clip(2.0f, 30.0f, GetParam().events);
    EXPECT_FLOAT_EQ(AnimationClipExtensions::GetLengthUntilFirstEvent(&clip), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstEventTest,
                         ::testing::Values(FirstEventCase{{}, 2.0f}, FirstEventCase{{0.7f}, 0.7f},
                                           FirstEventCase{{1.5f, 0.3f, 0.9f}, 0.3f},
                                           FirstEventCase{{-1.0f}, 0.0f},
                                           FirstEventCase{{5.0f}, 2.0f}),
                         [](const ::testing::TestParamInfo<FirstEventCase>& info) {
                             std::string name = "EventsAt";
                             for (float at : info.param.events) {
                                 name += "_" + eng::test::NamePart(at);
                             }
                             return info.param.events.empty() ? std::string("NoEvents") : name;
                         });

struct FrameTimeCase {
    float frameRate;
    int frame;
    float speed;
    float expected;
};

class FrameTimeTest : public ::testing::TestWithParam<FrameTimeCase> {};

TEST_P(FrameTimeTest, FrameOverRateOverSpeed) {
    const FrameTimeCase c = GetParam();
    const eng::AnimationClip clip = Clip(2.0f, c.frameRate);
    EXPECT_FLOAT_EQ(AnimationClipExtensions::GetTimeAtFrame(&clip, c.frame, c.speed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimeTest,
    ::testing::Values(FrameTimeCase{30.0f, 15, 2.0f, 0.25f}, FrameTimeCase{60.0f, 30, 1.0f, 0.5f},
                      FrameTimeCase{30.0f, 15, -1.0f, -0.5f},
                      // No frame rate, or a speed of (about) nothing.
                      FrameTimeCase{0.0f, 15, 1.0f, 0.0f}, FrameTimeCase{-30.0f, 15, 1.0f, 0.0f},
                      FrameTimeCase{30.0f, 15, 0.0f, 0.0f},
                      FrameTimeCase{30.0f, 15, std::numeric_limits<float>::denorm_min() * 4, 0.0f},
                      // A tiny speed that is not zero still divides.
                      FrameTimeCase{30.0f, 3, 1e-3f, 100.0f}),
    [](const ::testing::TestParamInfo<FrameTimeCase>& info) {
        return eng::test::NamePart(info.param.frameRate) + "Fps" +
               std::to_string(info.param.frame) + "FramesSpeed" +
               eng::test::NamePart(info.param.speed);
    });

TEST(AnimationClipExtensions, AMissingClipGivesZero) {
    EXPECT_EQ(AnimationClipExtensions::GetLengthUntilFirstEvent(nullptr), 0.0f);
    EXPECT_EQ(AnimationClipExtensions::GetTimeAtFrame(nullptr, 10, 1.0f), 0.0f);
}

}  // namespace
}  // namespace kyv
