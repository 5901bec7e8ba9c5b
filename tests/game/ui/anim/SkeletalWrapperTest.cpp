/*
 * Tests the wrappers that play a skeleton's animations and run stored actions when an animation of
 * a given name completes. Make() assembles a rig and a wrapper on a small scene, and simulated
 * frames then move the animations forward. The wrapper subscribes to the rig one frame after it
 * wakes, so most tests run a single frame before they play anything. Completions are counted in
 * lambdas, and the rig's own state shows what is playing and who is still subscribed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletalRig.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

// Five of these frames make up one 0.25 s loop of "idle".
constexpr float kFrame = 0.05f;

// Returns a new object on each call, so a test can swap in data with equal content but a different
// identity.
std::shared_ptr<eng::SkeletonData> BoxData() {
    auto data = std::make_shared<eng::SkeletonData>("box");
    data->AddAnimation({"start", 0.5f, eng::ProceduralMotion::PopIn, 0.1f, {}});
    data->AddAnimation({"idle", 0.25f, eng::ProceduralMotion::Pulse, 0.05f, {}});
    // Shorter than one frame, so it completes within the first frame that plays it.
    data->AddAnimation({"blink", 0.01f, eng::ProceduralMotion::None, 0.0f, {}});
    eng::AnimationEventKey pop;
    // Halfway through the 0.2 s animation, so the event comes well before its end.
    pop.time = 0.1f;
    pop.name = "pop";
    data->AddAnimation({"burst", 0.2f, eng::ProceduralMotion::None, 0.0f, {pop}});
    data->AddSkin("3 star");
    return data;
}

class SkeletalWrapperTest : public ProcessStateTest {
  protected:
    // A rig on `rigOnChild` ? a child : the wrapper's own object, then the wrapper.
    template <typename Wrapper = SkeletalRigWrapper, typename Rig = eng::SkeletalRig>
    Wrapper& Make(bool rigOnChild = false) {
        eng::GameObject& object = app.scene().CreateGameObject("Box");
        // Kept inactive while it is put together, so the wrapper wakes only when the rig is
        // already there to be found.
        object.SetActive(false);
        eng::GameObject& rigObject =
            rigOnChild ? app.scene().CreateGameObject("Art", &object.transform()) : object;
        rig = &rigObject.AddComponent<Rig>(BoxData());
        Wrapper& wrapper = object.AddComponent<Wrapper>();
        object.SetActive(true);
        return wrapper;
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.3 / 0.05 may come out just below 6 in floating
        // point, and plain truncation would then run five frames.
        app.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }

    eng::Application app;
    eng::SkeletalRig* rig = nullptr;
};

TEST_F(SkeletalWrapperTest, CompletionActionRunsAtEveryLoopEnd) {
    SkeletalRigWrapper& wrapper = Make();
    app.RunFrames(1, kFrame);
    ASSERT_TRUE(wrapper.hasAddedEvent());
    int loops = 0;
    wrapper.SetAnimation("idle", true, {}, [&] { ++loops; });
    Seconds(1.0f);  // four loops of 0.25 s
    EXPECT_EQ(loops, 4);
    // Drops only the action; the animation keeps looping, and its next two loop ends must go
    // uncounted.
    wrapper.RemoveCallback("idle");
    Seconds(0.5f);
    EXPECT_EQ(loops, 4);
}

TEST_F(SkeletalWrapperTest, EntryThenLoopingIdleRunsTheEntryActionOnce) {
    SkeletalRigWrapper& wrapper = Make();
    app.RunFrames(1, kFrame);
    int entries = 0;
    // The action calls back into the wrapper while the wrapper is running it. "start" ends after
    // 0.5 s and "idle" loops for the remaining 1.5 s, and none of those loop ends may run the
    // entry action again.
    wrapper.SetAnimation("start", false, {}, [&] {
        ++entries;
        wrapper.SetAnimation("idle", true, {}, {}, true);
    });
    Seconds(2.0f);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(rig->animationState()->GetCurrent(0)->animationName(), "idle");
}

// Notifications before the subscription, one frame after the wake, reach no action.
TEST_F(SkeletalWrapperTest, InertForTheFirstFrameAfterWaking) {
    SkeletalRigWrapper& wrapper = Make();
    int blinks = 0;
    // Played before the subscription exists. The animation is over within the next frame, so its
    // completion is lost and not delivered late.
    wrapper.SetAnimation("blink", false, {}, [&] { ++blinks; });
    EXPECT_FALSE(wrapper.hasAddedEvent());
    app.RunFrames(1, kFrame);
    EXPECT_TRUE(wrapper.hasAddedEvent());
    EXPECT_EQ(blinks, 0);
    wrapper.SetAnimation("blink", false, {}, [&] { ++blinks; });
    app.RunFrames(2, kFrame);
    EXPECT_EQ(blinks, 1);
}

TEST_F(SkeletalWrapperTest, ReplayingANameWithoutActionsReplacesTheStoredOne) {
    SkeletalRigWrapper& wrapper = Make();
    app.RunFrames(1, kFrame);
    int calls = 0;
    wrapper.SetAnimation("idle", true, {}, [&] { ++calls; });
    // The same name with empty actions overwrites the stored action; otherwise the second below
    // would count four loops.
    wrapper.SetAnimation("idle", true, {}, {}, false);
    Seconds(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(SkeletalWrapperTest, FindsTheUiGraphicOnAChildAndForwardsCustomEvents) {
    // `true` puts the graphic on a child object, so the wrapper has to search below its own
    // object.
    auto& wrapper = Make<SkeletalGraphicWrapper, eng::SkeletalGraphic>(true);
    EXPECT_EQ(wrapper.ThisSkeleton(), rig);
    app.RunFrames(1, kFrame);
    std::vector<std::string> events;
    wrapper.onEventAction = [&](const eng::AnimationEventKey& key) { events.push_back(key.name); };
    wrapper.SetAnimation("burst", false);
    // Longer than the 0.2 s animation. It does not loop, so "pop" arrives exactly once.
    Seconds(0.3f);
    EXPECT_EQ(events, std::vector<std::string>{"pop"});
    wrapper.SetSkin("3 star");  // no crash, shown at once in the current pose
}

TEST_F(SkeletalWrapperTest, WorldWrapperIgnoresAUiGraphic) {
    auto& wrapper = Make<SkeletalRigWrapper, eng::SkeletalGraphic>();
    // The world wrapper accepts only its own kind of rig and is left without a skeleton, so the
    // calls below must do nothing.
    EXPECT_EQ(wrapper.ThisSkeleton(), nullptr);
    wrapper.ClearAnimation();  // nothing to drive: nothing happens
    wrapper.SetAnimation("idle", true);
    EXPECT_TRUE(wrapper.dictCompleteCallback.empty());
}

TEST_F(SkeletalWrapperTest, RuntimeWithoutDataLogsTheFailedSubscription) {
    eng::LogCapture logs;
    eng::GameObject& object = app.scene().CreateGameObject("Empty");
    object.SetActive(false);
    // Added without skeleton data, so there is no animation state to subscribe to.
    object.AddComponent<eng::SkeletalRig>();
    auto& wrapper = object.AddComponent<SkeletalRigWrapper>();
    object.SetActive(true);
    app.RunFrames(2, kFrame);
    EXPECT_TRUE(logs.Contains("Add callback for anim failed"));
    EXPECT_FALSE(wrapper.hasAddedEvent());
}

// A destroyed wrapper is never called back by the rig that keeps playing.
TEST_F(SkeletalWrapperTest, DestroyedWrapperIsNeverCalledBack) {
    // The rig sits on a child, apart from the object that carries the wrapper.
    SkeletalRigWrapper& wrapper = Make(true);
    app.RunFrames(1, kFrame);
    int loops = 0;
    wrapper.SetAnimation("idle", true, {}, [&] { ++loops; });
    Seconds(0.3f);
    const int before = loops;
    // Destroys the wrapper component alone; the rig lives on and keeps looping.
    app.scene().Destroy(wrapper);
    Seconds(1.0f);
    EXPECT_EQ(loops, before);
    // Shows that the wrapper removed its subscription, not merely that its action stayed silent.
    EXPECT_TRUE(rig->animationState()->complete.empty());
}

TEST_F(SkeletalWrapperTest, NewSkeletonDataSubscribesAgainAndKeepsTheActions) {
    SkeletalRigWrapper& wrapper = Make();
    app.RunFrames(1, kFrame);
    int loops = 0;
    wrapper.AddCompleteCallback("idle", [&] { ++loops; });
    // New data ends the old subscription, and the wrapper subscribes again a frame later, as after
    // waking.
    wrapper.SetSkeletonDataAsset(BoxData());
    EXPECT_FALSE(wrapper.hasAddedEvent());
    app.RunFrames(1, kFrame);
    EXPECT_TRUE(wrapper.hasAddedEvent());
    // Played directly on the rig, past the wrapper, so only the action stored before the swap can
    // raise the count.
    rig->animationState()->SetAnimation(0, "idle", true);
    Seconds(0.5f);
    // 0.5 s holds two loops of 0.25 s.
    EXPECT_EQ(loops, 2);
}

}  // namespace
}  // namespace kyv::test
