/*
 * Animates the transforms of a small parent and child scene and checks position, rotation, scale,
 * paths, punches and shakes at chosen times. The fixture steps the scene's tween manager by hand:
 * Start begins new tweens with a zero step, then Step moves them by a known time. Linear easing is
 * set where a value halfway is checked; other tests check bounds or the final value. TweenPath is
 * also tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenPath.h"

namespace eng {
namespace {

class TransformTweensTest : public ::testing::Test {
  protected:
    // The fixed seed makes random draws, such as those of a shake, the same on each run.
    void SetUp() override {
        Time::Reset();
        Random::Seed(7);
    }
    void Start() { tweens.Advance(0.0f, 0.0f); }
    void Step(float seconds) { tweens.Advance(seconds, seconds); }

    Scene scene;
    TweenManager& tweens = TweenManager::Of(scene);
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& object = scene.CreateGameObject("object", &parent.transform());
    Transform& t = object.transform();
};

TEST_F(TransformTweensTest, MovesScalesAndRotatesInWorldOrLocalSpace) {
    // Moves the parent so that world and local positions differ: the object starts at world x 10
    // and local x 0, and halfway to 20 it is at 15 and 5.
    parent.transform().SetPosition({10, 0, 0});
    MoveTo(t, {20, 4, 0}, 1.0f).SetEase(Ease::Linear);
    // No ease is set here, so only the end value is checked, not the one halfway.
    LocalMoveYTo(scene.CreateGameObject("other").transform(), 3.0f, 1.0f);
    ScaleTo(t, 2.0f, 1.0f).SetEase(Ease::Linear);
    Start();
    Step(0.5f);
    EXPECT_EQ(t.position(), (Vec3{15, 2, 0}));
    EXPECT_EQ(t.localPosition(), (Vec3{5, 2, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
    Step(0.5f);
    EXPECT_EQ(t.position(), (Vec3{20, 4, 0}));
    EXPECT_EQ(scene.Find("other")->transform().localPosition(), (Vec3{0, 3, 0}));
}

TEST_F(TransformTweensTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    t.SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360. The long way back
    // would pass 180.
    LocalRotateTo(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Start();
    Step(0.5f);
    EXPECT_NEAR(t.localEulerAngles().z, 360.0f, 1e-4f);
    Step(0.5f);
    // The angle may be reported as 370, so it is wrapped before it is compared.
    EXPECT_NEAR(std::fmod(t.localEulerAngles().z, 360.0f), 10.0f, 1e-4f);

    t.SetLocalEulerAngles({0, 0, 0});
    // This mode keeps the full 720 degrees, so halfway is one whole turn. By the short way, 0 to
    // 720 would be no turn at all.
    LocalRotateTo(t, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Start();
    Step(0.5f);
    EXPECT_NEAR(t.localEulerAngles().z, 360.0f, 1e-4f);
}

TEST_F(TransformTweensTest, PathRunsThroughEveryWaypointAndEndsOnTheLast) {
    t.SetPosition({0, 0, 0});
    bool reachedEnd = false;
    // The list leaves out the starting point: the path begins at the current position.
    LocalPathTo(t, {{1, 1, 0}, {2, 0, 0}}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        reachedEnd = true;
    });
    Start();
    float closest = 10.0f;
    float highest = 0.0f;
    // 200 steps of 0.005 s cover the whole second.
    for (int i = 0; i < 200; ++i) {
        Step(0.005f);
        closest = std::min(closest, Vec3::Distance(t.localPosition(), {1, 1, 0}));
        highest = std::max(highest, t.localPosition().y);
    }
    EXPECT_TRUE(reachedEnd);
    // The path is at least 2.83 long, so each sample is about 0.014 or more from the next and need
    // not hit the waypoint exactly.
    EXPECT_LT(closest, 0.02f);
    EXPECT_NEAR(highest, 1.0f, 0.05f);
    EXPECT_EQ(t.localPosition(), (Vec3{2, 0, 0}));
}

TEST(TweenPathTest, WalksAtEvenSpeedAlongItsLength) {
    const TweenPath linear({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {4, 0, 0}}, PathType::Linear);
    EXPECT_FLOAT_EQ(linear.Length(), 4.0f);
    EXPECT_EQ(linear.points().size(), 3u);  // the repeated point is dropped
    EXPECT_EQ(linear.Evaluate(0.25f), (Vec3{1, 0, 0}));
    // Time is a share of the length, not of the points: 0.625 * 4 = 2.5.
    EXPECT_EQ(linear.Evaluate(0.625f), (Vec3{2.5f, 0, 0}));

    const TweenPath curve({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, PathType::CatmullRom, 10);
    EXPECT_EQ(curve.Evaluate(0.0f), (Vec3{0, 0, 0}));
    EXPECT_EQ(curve.Evaluate(1.0f), (Vec3{2, 0, 0}));
    EXPECT_NEAR(curve.Evaluate(0.5f).x, 1.0f, 1e-4f);  // symmetric: the middle is the apex
    EXPECT_NEAR(curve.Evaluate(0.5f).y, 1.0f, 1e-4f);
    // A curve through the three points must be longer than the two straight lines between them.
    EXPECT_GT(curve.Length(), 2.0f * std::sqrt(2.0f));
}

TEST_F(TransformTweensTest, PunchSwingsBothWaysAndSettlesWhereItBegan) {
    struct Case {
        float elasticity;
        bool swingsBack;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        t.SetLocalScale({1, 1, 1});
        PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.4f, 10, c.elasticity);
        Start();
        float low = 1.0f;
        float high = 1.0f;
        // 100 steps make 0.5 s, longer than the 0.4 s punch, so the last check sees it settled.
        for (int i = 0; i < 100; ++i) {
            Step(0.005f);
            low = std::min(low, t.localScale().x);
            high = std::max(high, t.localScale().x);
        }
        EXPECT_GT(high, 1.12f);
        // Compares two truths: with elasticity 1 the scale must dip below 0.97, with 0 it must
        // not.
        EXPECT_EQ(low < 0.97f, c.swingsBack) << "elasticity " << c.elasticity;
        EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    }
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    t.SetLocalEulerAngles({0, 0, 5});
    ShakeRotation(t, {0, 0, 9}, 0.3f, 30, 90.0f, true);
    Start();
    float widest = 0.0f;
    int reversals = 0;
    float lastOffset = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step(0.005f);
        const Vec3 e = t.localEulerAngles();
        // The strength is zero on x and y, so those axes must not move at all.
        EXPECT_FLOAT_EQ(e.x, 0.0f);
        EXPECT_FLOAT_EQ(e.y, 0.0f);
        const float offset = e.z - 5.0f;
        EXPECT_LE(std::fabs(offset), 9.0f + 1e-4f);
        widest = std::max(widest, std::fabs(offset));
        if (offset * lastOffset < 0.0f) {
            ++reversals;
        }
        // Remembers the last offset that was not zero, so a swing that lands exactly on the start
        // still counts as a reversal.
        if (offset != 0.0f) {
            lastOffset = offset;
        }
    }
    EXPECT_GT(widest, 3.0f);
    EXPECT_GE(reversals, 3);
    EXPECT_FLOAT_EQ(t.localEulerAngles().z, 5.0f);
}

TEST_F(TransformTweensTest, CompleteTweensJumpsEveryTweenOfTheTransformToItsEnd) {
    MoveTo(t, {3, 0, 0}, 1.0f);
    ScaleTo(t, 0.0f, 1.0f);
    Start();
    Step(0.1f);
    EXPECT_EQ(CompleteTweens(t), 2);
    EXPECT_EQ(t.position(), (Vec3{3, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
    // The completed tweens have already been removed, so there is nothing left to kill.
    EXPECT_EQ(KillTweens(t), 0);
}

}  // namespace
}  // namespace eng
