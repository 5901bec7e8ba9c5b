/*
 * Checks a scale animation that is set up and then played, and a registry that files tweens under
 * a pointer so they can be stopped or completed together. The animation takes its data in one call
 * and starts moving in a second one, after an optional delay. The registry is reached through
 * static functions and keeps tweens and sequences in separate lists per key. Its tests start
 * tweens, let some frames pass, act on a whole key and compare positions, scales and completion
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/ui/animation/ScaleAnimUI.h"
#include "game/ui/animation/TweenUtils.h"

namespace kyv {
namespace {

TEST(ScaleAnimDataTest, ConstructorsStartWhereTheyShould) {
    const ScaleAnimData plain;
    EXPECT_EQ(plain.startScale, (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(plain.targetScale, (eng::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(plain.duration, 0.3f);
    EXPECT_EQ(plain.easeType, eng::Ease::OutBack);
    // This constructor takes target, duration and ease but no start scale or delay, so those two
    // come from its own defaults, which differ from the plain constructor's start of 0.
    const ScaleAnimData toTarget({2, 2, 1}, 0.4f, eng::Ease::Linear);
    EXPECT_EQ(toTarget.startScale, (eng::Vec3{1, 1, 1})) << "starts from scale 1, not 0";
    EXPECT_FLOAT_EQ(toTarget.delay, 0.0f);
}

TEST(ScaleAnimUITest, SetupShowsAtTheStartScaleAndPlayReachesTheTarget) {
    eng::Application app;
    eng::GameObject& object = app.scene().CreateGameObject("Content");
    auto& anim = object.AddComponent<ScaleAnimUI>();
    object.SetActive(false);
    // The call accepts values of any type; an int leaves the object inactive, whereas the right
    // data below also activates it.
    anim.SetupAnim(42);  // data of another kind is ignored
    EXPECT_FALSE(object.activeSelf());

    anim.SetupAnim(ScaleAnimData({0.5f, 0.5f, 1}, {2, 2, 1}, 0.2f, 0.1f, eng::Ease::Linear));
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(object.transform().localScale(), (eng::Vec3{0.5f, 0.5f, 1}));
    int done = 0;
    anim.PlayAnim([&] { ++done; });
    // Two frames are 0.1 s, exactly the delay, so the scale hasn't moved. Six more reach 0.4 s,
    // past the delay plus the 0.2 s of scaling.
    app.RunFrames(2, 0.05f);
    EXPECT_EQ(object.transform().localScale(), (eng::Vec3{0.5f, 0.5f, 1})) << "still in the delay";
    app.RunFrames(6, 0.05f);
    EXPECT_EQ(object.transform().localScale(), (eng::Vec3{2, 2, 1}));
    EXPECT_EQ(done, 1);

    // The same component can be set up again after a finished run, and an empty action is
    // accepted.
    anim.SetupAnim(ScaleAnimData());
    anim.PlayAnim({});
    app.RunFrames(2, 0.05f);
    anim.StopAnim();
    const eng::Vec3 stopped = object.transform().localScale();
    // The 0.5 s stepped here would be enough to finish the 0.3 s animation, so an unchanged scale
    // proves that it was stopped.
    app.RunFrames(10, 0.05f);
    EXPECT_EQ(object.transform().localScale(), stopped);
}

class TweenUtilsTest : public ::testing::Test {
  protected:
    // The registry is static and outlives the fixture's application, so it is emptied on both
    // sides of a test. TearDown runs before `app` is destroyed, while the scene still exists.
    void SetUp() override { TweenUtils::Clear(); }
    void TearDown() override { TweenUtils::Clear(); }
    eng::Application app;
};

TEST_F(TweenUtilsTest, CompleteAllRunsEveryAliveTweenToItsEndThenForgetsTheTarget) {
    eng::GameObject& a = app.scene().CreateGameObject("A");
    eng::GameObject& b = app.scene().CreateGameObject("B");
    // The key is just an address to file under. A tween filed there may move another object, as
    // the one on `b` does below.
    const void* key = &a.transform();
    int completions = 0;
    TweenUtils::SetPseudoTarget(eng::MoveTo(a.transform(), {10, 0, 0}, 1.0f), key).OnComplete([&] {
        ++completions;
    });
    TweenUtils::SetPseudoTarget(eng::MoveTo(b.transform(), {0, 5, 0}, 1.0f), key);
    eng::Tween quick = TweenUtils::SetPseudoTarget(eng::ScaleTo(a.transform(), 2.0f, 0.05f), key);
    // A tween given a null target is not counted under `key`, which is why three are expected and
    // not four.
    TweenUtils::SetPseudoTarget(eng::ScaleTo(b.transform(), 3.0f, 1.0f), nullptr);
    // 0.1 s ends the 0.05 s tween, while the two moves of 1 s are still far from their ends.
    app.RunFrames(2, 0.05f);
    EXPECT_FALSE(quick.IsActive());
    EXPECT_EQ(TweenUtils::TweenCount(key), 3u) << "an ended tween stays filed";

    // Both moves jump to their end positions, and the completion action of the first runs inside
    // this call.
    TweenUtils::SafeCompleteAllTweens(key);
    EXPECT_EQ(a.transform().position(), (eng::Vec3{10, 0, 0}));
    EXPECT_EQ(b.transform().position(), (eng::Vec3{0, 5, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenUtils::TweenCount(key), 0u);
    TweenUtils::SafeCompleteAllTweens(key);  // the second call finds nothing
    TweenUtils::SafeCompleteAllTweens(&b);   // nor does a target never filed
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenUtilsTest, StopAllLeavesTweensWhereTheyAreAndSequencesAreFiledApart) {
    eng::GameObject& a = app.scene().CreateGameObject("A");
    const void* key = &a.transform();
    int completions = 0;
    TweenUtils::SetPseudoTarget(eng::MoveTo(a.transform(), {10, 0, 0}, 1.0f), key).OnComplete([&] {
        ++completions;
    });
    // The overload for sequences files this in its own list, so stopping the tweens of the same
    // key does not touch it.
    eng::Sequence sequence = eng::TweenManager::Of(app.scene()).NewSequence();
    sequence.Append(eng::ScaleTo(a.transform(), 4.0f, 1.0f));
    TweenUtils::SetPseudoTarget(sequence, key);
    app.RunFrames(5, 0.05f);

    TweenUtils::SafeStopAllTweens(key);
    // Taken 0.25 s into a 1 s move, so x lies between its start and 10. Stopping neither jumps to
    // the end nor runs the action.
    const eng::Vec3 stopped = a.transform().position();
    EXPECT_GT(stopped.x, 0.0f);
    EXPECT_LT(stopped.x, 10.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenUtils::SequenceCount(key), 1u) << "the sequences stay";
    EXPECT_TRUE(sequence.IsActive());

    // Completes the sequence about 0.75 s early, which puts the scale at 4.
    TweenUtils::SafeCompleteAllSequences(key);
    EXPECT_EQ(a.transform().localScale(), (eng::Vec3{4, 4, 4}));
    app.RunFrames(5, 0.05f);
    // 0.25 s later the position is the same: the stopped move does not resume.
    EXPECT_EQ(a.transform().position(), stopped);
    TweenUtils::SafeStop(sequence);  // no longer alive: nothing happens
    // A default-made tween that was never started is accepted too.
    TweenUtils::SafeComplete(eng::Tween());
}

}  // namespace
}  // namespace kyv
