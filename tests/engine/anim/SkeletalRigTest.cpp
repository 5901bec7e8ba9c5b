/*
 * Runs skeletal rigs inside a real application and scene, frame by frame, and checks what reaches
 * the outside: the object's transform, the tint sink and the completion listeners. A rig gets its
 * skeleton data either when it is added or later through Initialize, and its animation state is
 * then driven by the application's frames. The expected numbers come from the one-second
 * animations in RigData and the number of frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/SkeletalRig.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

namespace eng {
namespace {

std::shared_ptr<SkeletonData> RigData() {
    auto data = std::make_shared<SkeletonData>("rig");
    data->AddSkin("frozen");
    data->AddAnimation({"idle", 1.0f, ProceduralMotion::Bob, 0.5f, {}});
    data->AddAnimation({"pulse", 1.0f, ProceduralMotion::Pulse, 0.2f, {}});
    data->AddAnimation({"hide", 1.0f, ProceduralMotion::FadeOut, 0.0f, {}});
    return data;
}

class SkeletalRigTest : public ::testing::Test {
  protected:
    // Time is global state shared by all tests, and one test here sets its scale to 0. Resetting
    // before and after keeps that from reaching others.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    Application app;
    // Refers into app, so it must be declared after it.
    Scene& scene = app.scene();
};

// Six frames give 0.3 s of idle, so y is 0.5 * sin(0.6 pi), about 0.476. The tween has moved for
// 0.25 s of its one second from 2 to 4, so x is 2.5. Deactivating the object removes the rig's own
// offset.
TEST_F(SkeletalRigTest, PoseMovesTheObjectOnTopOfOtherMovesAndIsTakenOffWhenDisabled) {
    GameObject& object = scene.CreateGameObject("box");
    object.transform().SetLocalPosition({2, 0, 0});
    auto& rig = object.AddComponent<SkeletalRig>(RigData());
    ASSERT_TRUE(rig.valid());
    rig.animationState()->SetAnimation(0, "idle", true);
    LocalMoveXTo(object.transform(), 4.0f, 1.0f).SetEase(Ease::Linear);

    app.RunFrames(6, 0.05f);  // the tween starts in the first frame; 0.25 s of bob since
    const Vec3 p = object.transform().localPosition();
    EXPECT_NEAR(p.y, 0.5f * std::sin(2.0f * kPi * 0.3f), 1e-3f);  // 0.3 s of idle
    EXPECT_NEAR(p.x, 2.5f, 1e-3f);                                // the tween's move is kept

    object.SetActive(false);
    EXPECT_NEAR(object.transform().localPosition().y, 0.0f, 1e-5f);
}

TEST_F(SkeletalRigTest, ScalePulseReturnsToTheRestScale) {
    GameObject& object = scene.CreateGameObject("bin");
    object.transform().SetLocalScale({2, 2, 1});
    auto& rig = object.AddComponent<SkeletalRig>(RigData());
    rig.animationState()->SetAnimation(0, "pulse", false);
    // A quarter of the one-second pulse with strength 0.2 gives a factor of 1.2, which multiplies
    // the rest scale on each axis: 2 becomes 2.4 and 1 becomes 1.2. After 1.25 s the pulse is over
    // and the rest scale must be back without drift.
    app.RunFrames(5, 0.05f);  // 0.25 s: the pulse's peak
    EXPECT_NEAR(object.transform().localScale().x, 2.4f, 1e-3f);
    EXPECT_NEAR(object.transform().localScale().z, 1.2f, 1e-3f);
    app.RunFrames(20, 0.05f);
    EXPECT_NEAR(object.transform().localScale().x, 2.0f, 1e-3f);
}

TEST_F(SkeletalRigTest, StartingSetUpAndReinitialisationWithNewData) {
    GameObject& object = scene.CreateGameObject("star");
    auto& rig = object.AddComponent<SkeletalRig>();
    EXPECT_FALSE(rig.valid());
    EXPECT_EQ(rig.animationState(), nullptr);

    rig.SetSkeletonDataAsset(RigData());
    rig.initialSkinName = "frozen";
    rig.startingAnimation = "idle";
    rig.startingLoop = true;
    rig.Initialize(true);
    ASSERT_TRUE(rig.valid());
    EXPECT_EQ(rig.skeleton()->skinName(), "frozen");
    EXPECT_EQ(rig.animationState()->GetCurrent(0)->animationName(), "idle");

    int completes = 0;
    rig.animationState()->complete.Add([&](const TrackEntry&) { ++completes; });
    // 1.1 s pass the end of the one-second loop once. The same run after the second Initialize
    // also completes a loop, but on the new state, so the count stays at 1.
    app.RunFrames(11, 0.1f);
    EXPECT_EQ(completes, 1);

    // A fresh initialisation makes a new state: old listeners are gone with the old one.
    rig.Initialize(true);
    app.RunFrames(11, 0.1f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletalRigTest, TintReachesTheSinkWithTheSlotsFade) {
    GameObject& object = scene.CreateGameObject("popup");
    auto& graphic = object.AddComponent<SkeletalGraphic>(RigData());
    std::vector<float> alphas;
    graphic.SetTintSink([&](const Color& c) { alphas.push_back(c.a); });
    graphic.SetAlpha(0.8f);
    graphic.animationState()->SetAnimation(0, "hide", false);
    app.RunFrames(3, 0.25f);
    ASSERT_FALSE(alphas.empty());
    // 0.75 s into the one-second fade the slot is at 0.25, multiplied by the graphic's own alpha
    // of 0.8. Only the last tint is compared.
    EXPECT_NEAR(alphas.back(), 0.8f * 0.25f, 1e-4f);
}

TEST_F(SkeletalRigTest, UiGraphicOnUnscaledTimePlaysWhileTheGameIsStopped) {
    GameObject& parent = scene.CreateGameObject("popup");
    GameObject& child = scene.CreateGameObject("title", &parent.transform());
    auto& graphic = child.AddComponent<SkeletalGraphic>(RigData());
    graphic.unscaledTime = true;
    auto entry = graphic.animationState()->SetAnimation(0, "idle", true);
    // A wrapper on the parent finds the graphic on its child.
    EXPECT_EQ(parent.transform().GetComponentInChildren<SkeletalGraphic>(), &graphic);
    // Searching for the base type must find the derived graphic as well.
    EXPECT_EQ(parent.transform().GetComponentInChildren<SkeletalRig>(), &graphic);

    Time::SetTimeScale(0.0f);
    app.RunFrames(5, 0.1f);
    EXPECT_NEAR(entry->trackTime(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace eng
