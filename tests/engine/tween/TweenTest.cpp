/*
 * Covers the life of a single tween: start, delay, loops, completion, kill and restart, along with
 * ids, targets and callbacks that change tweens while they run. The first group steps a bare
 * scene's manager by hand, where the first step starts a tween and later ones move it. The second
 * group runs an Application frame by frame to check time scale, fixed steps and destroyed objects.
 * Most expected values follow from a linear ease over a known duration.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

// A bare scene whose tween manager the test steps by hand.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }

    // Animates the fixture's own value, so two of these at once would write the same variable. The
    // linear ease makes the value a plain share of the elapsed time.
    Tween FloatTween(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // The first pass starts new tweens without moving them; later passes move them.
    void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            tweens.Advance(seconds, seconds);
        }
    }

    Scene scene;
    // Refers to the scene's own manager, so it must stay declared after the scene.
    TweenManager& tweens = TweenManager::Of(scene);
    float value = 0.0f;
};

TEST_F(TweenTest, MovesFromTheValueAtItsStartToTheEndAndCompletesOnce) {
    int completes = 0;
    Tween tween = FloatTween(10.0f, 1.0f).OnComplete([&] { ++completes; });
    value = 2.0f;  // read when the tween starts, not when it is made
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    // The tween has 0.75 s left, so these three steps finish it exactly.
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);

    // The handle stays safe to use after the tween is gone.
    tween.Complete();
    tween.Kill();
    tween.Restart();
    // Settings on a finished tween are ignored too: the step below brings no second completion.
    tween.SetDelay(1.0f).SetLoops(3);
    Step(1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadOfTheStartValue) {
    std::vector<std::string> events;
    FloatTween(10.0f, 1.0f)
        .SetDelay(0.5f)
        .OnStart([&] { events.push_back("start at " + std::to_string(value)); })
        .OnComplete([&] { events.push_back("complete"); });
    // Starts the delay; the two quarter-second steps that follow use it up.
    Step(0.0f);
    Step(0.25f);
    value = 6.0f;  // changed during the delay: the tween starts from here
    Step(0.25f);
    // The start callback waits for the end of the delay, and by then the value is the 6 set
    // meanwhile.
    EXPECT_EQ(events, std::vector<std::string>{"start at 6.000000"});
    EXPECT_FLOAT_EQ(value, 6.0f);
    Step(0.5f);
    // Halfway from 6 to 10.
    EXPECT_FLOAT_EQ(value, 8.0f);
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start at 6.000000", "complete"}));
}

TEST_F(TweenTest, LoopsRestartPlayBackOrAddUp) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> samples;  // every 0.5 s from the start
    };
    // At a loop boundary the sample already belongs to the next pass: Restart shows 0 at 1.0 s,
    // but 10 at the very end, where no pass follows. Incremental begins its second pass at 10 and
    // ends at 20. The repeated last sample shows that a finished tween no longer moves.
    const Case cases[] = {
        {LoopType::Restart, 2, {0, 5, 0, 5, 10, 10}},
        {LoopType::Yoyo, 2, {0, 5, 10, 5, 0, 0}},
        {LoopType::Yoyo, 3, {0, 5, 10, 5, 0, 5, 10, 10}},
        {LoopType::Incremental, 2, {0, 5, 10, 15, 20, 20}},
    };
    for (const Case& c : cases) {
        // The tween reads its start from here, so what the previous case left must be cleared.
        value = 0.0f;
        int steps = 0;
        int completes = 0;
        FloatTween(10.0f, 1.0f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Step(0.0f);
        std::vector<float> seen{value};
        for (std::size_t i = 1; i < c.samples.size(); ++i) {
            Step(0.5f);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.samples) << "loop type " << static_cast<int>(c.type);
        // The last loop counts as a step as well, so the number of steps equals the number of
        // loops.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCompleteEndsTheRunningLoop) {
    int steps = 0;
    Tween tween =
        FloatTween(10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Step(0.0f);
    Step(0.5f, 23);  // 11.5 s: the twelfth loop, played backwards
    EXPECT_TRUE(tween.IsPlaying());
    // Eleven loops have ended. Odd loops run forwards and even ones backwards, so the twelfth is
    // on its way from 10 to 0 and stands at 5.
    EXPECT_EQ(steps, 11);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // An endless tween has no total length and reports -1.
    EXPECT_FLOAT_EQ(tween.Duration(), -1.0f);

    tween.Complete();
    EXPECT_FLOAT_EQ(value, 0.0f);  // the end of a backwards loop is the start value
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, OneLargeStepCrossesEveryLoopEnd) {
    int steps = 0;
    FloatTween(10.0f, 0.1f).SetLoops(5, LoopType::Restart).OnStepComplete([&] { ++steps; });
    Step(0.0f);
    // All five loops together last 0.5 s, so this single step passes every loop end, and each must
    // be reported.
    Step(10.0f);
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, IdsAndTargetsKillCompletePauseAndPlay) {
    float a = 0.0f;
    float b = 0.0f;
    // Only the address matters: it serves as the target that marks the second tween.
    int key = 0;
    int aCompletes = 0;
    int kills = 0;
    // Ten seconds long, so it is still far from its end when it is completed by id below.
    tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 10.0f)
        .SetId("Effect7")
        .OnComplete([&] { ++aCompletes; })
        .OnKill([&] { ++kills; });
    tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId(7).SetTarget(&key);
    Step(0.0f);

    EXPECT_TRUE(tweens.IsTweening("Effect7"));
    EXPECT_TRUE(tweens.IsTweening(7));
    EXPECT_FALSE(tweens.IsTweening("7"));  // a text id never matches a number id
    EXPECT_TRUE(tweens.IsTweeningTarget(&key));

    EXPECT_EQ(tweens.Pause(7), 1);
    // With true as the second argument, a paused tween is not reported although it still exists.
    EXPECT_FALSE(tweens.IsTweening(7, true));
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(tweens.PlayTarget(&key), 1);
    Step(0.5f);
    EXPECT_GT(b, 0.0f);

    EXPECT_EQ(tweens.Complete("Effect7"), 1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(aCompletes, 1);
    EXPECT_EQ(kills, 1);  // auto-kill after completion
    // The tween went away after completing, so its id finds nothing more.
    EXPECT_EQ(tweens.Complete("Effect7"), 0);

    const float bBefore = b;
    // Returns how many tweens were killed. Without a request to complete, the value is left where
    // the tween had brought it.
    EXPECT_EQ(tweens.KillTarget(&key), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, bBefore);  // killed where it was
    EXPECT_EQ(tweens.ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    int completes = 0;
    FloatTween(10.0f, 1.0f).SetId("x").OnComplete([&] { ++completes; });
    Step(0.0f);
    Step(0.5f);
    // With true the tween is completed before it is killed, so the value jumps from 5 to 10 and
    // the completion callback runs.
    EXPECT_EQ(tweens.Kill("x", true), 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysAliveAndCanRestart) {
    int completes = 0;
    Tween tween = FloatTween(10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completes; });
    Step(0.0f);
    Step(1.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    // A finished tween that stays alive must not complete again on further steps.
    Step(1.0f);
    EXPECT_EQ(completes, 1);

    value = 3.0f;  // a restart replays from the start value read the first time
    tween.Restart();
    // The restart writes the start value at once, before any step.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Step(0.5f);
    EXPECT_EQ(completes, 2);
    // Without auto-kill the tween stays until it is killed by hand.
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RelativeEndCountsFromTheStart) {
    value = 4.0f;
    // The end is an offset here: 4 + 3 = 7, where a plain tween would go to 3.
    FloatTween(3.0f, 1.0f).SetRelative();
    Step(0.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, CallbacksMayCompleteKillOrStartTweensWhileTheyRun) {
    // Completing itself from its own update callback ends it once, at the end.
    int completes = 0;
    // Declared first so that the callback can capture it; it is assigned before any step runs the
    // callback.
    Tween self;
    self = FloatTween(10.0f, 1.0f)
               .OnUpdate([&] {
                   // Waits until the tween has moved away from 0.
                   if (value > 0.0f) {
                       self.Complete();
                   }
               })
               .OnComplete([&] { ++completes; });
    Step(0.0f);
    // Moves the value to 1, and the callback then completes the tween, so the value is 10 when the
    // step returns.
    Step(0.1f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(self.IsActive());

    // A tween made in a completion callback starts in the same pass.
    float other = 0.0f;
    Tween chained;
    FloatTween(1.0f, 0.1f).OnComplete([&] {
        chained = tweens.To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 1.0f)
                      .SetEase(Ease::Linear);
    });
    Step(0.0f);
    Step(0.1f);
    EXPECT_TRUE(chained.IsPlaying());
    // Half of the one-second move to 5 gives 2.5. A tween that had not started in the earlier pass
    // would still be at 0.
    Step(0.5f);
    EXPECT_FLOAT_EQ(other, 2.5f);

    // Killing a tween from another's callback stops it before it moves again.
    float victimValue = 0.0f;
    Tween victim =
        tweens.To([&] { return victimValue; }, [&](float v) { victimValue = v; }, 100.0f, 1.0f)
            .SetEase(Ease::Linear);
    FloatTween(1.0f, 0.1f).OnComplete([&] { victim.Kill(); });
    Step(0.0f);
    Step(0.1f);
    EXPECT_FALSE(victim.IsActive());
    // The victim may have moved earlier in the same pass, so the check compares with its value now
    // instead of with 0.
    const float held = victimValue;
    Step(0.1f);
    EXPECT_FLOAT_EQ(victimValue, held);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    // Keeps the expected error off the console. The switch is global, so it is turned on again
    // once the steps are done.
    Log::SetConsoleEnabled(false);
    int completes = 0;
    FloatTween(1.0f, 0.2f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
        ++completes;
    });
    Step(0.0f);
    // This step reaches the end, so the completion callback must run even though the update
    // callback throws.
    Step(0.2f);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tween update callback failed: boom"));
}

TEST_F(TweenTest, AlphaAndColourTweensKeepWhatTheyDoNotAnimate) {
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    tweens.ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    color.r = 0.9f;  // another writer changes red meanwhile: the alpha tween keeps it
    Step(0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.0f);
    EXPECT_FLOAT_EQ(color.r, 0.9f);

    Color tint = Color::White();
    // This overload animates the whole colour: a quarter of the way from white to black is 0.75.
    // Alpha is 1 at both ends and so stays 1.
    tweens.To([&] { return tint; }, [&](Color c) { tint = c; }, Color::Black(), 1.0f)
        .SetEase(Ease::Linear);
    Step(0.0f);
    Step(0.25f);
    EXPECT_EQ(tint, (Color{0.75f, 0.75f, 0.75f, 1.0f}));
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    tweens.DelayedCall(0.3f, [&] { ++calls; });
    Step(0.0f);
    // 0.2 s is short of the 0.3 s delay; the next such step passes it.
    Step(0.2f);
    EXPECT_EQ(calls, 0);
    Step(0.2f);
    EXPECT_EQ(calls, 1);
    // Further time must not run the call again.
    Step(1.0f);
    EXPECT_EQ(calls, 1);
}

// Frame-loop behaviour: time scale, fixed steps, destroyed targets.
class TweenFrameTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    // Time scale is static state that these tests change, so it is put back for whatever runs
    // next.
    void TearDown() override { Time::Reset(); }
};

TEST_F(TweenFrameTest, UnscaledTweenAdvancesAtTimeScaleZero) {
    Application app;
    TweenManager& tweens = TweenManager::Of(app.scene());
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    // SetUpdate(true) makes this tween follow real frame time and ignore the time scale.
    tweens.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // Five of the six frames move the tween: 5 * 0.1 = 0.5 unscaled, and nothing at scale 0.
    app.RunFrames(6, 0.1f);  // the first frame starts them
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);

    Time::SetTimeScale(2.0f);
    // Two frames at double speed add 0.4 to the scaled tween and 0.2 to the unscaled one, which
    // goes from 0.5 to 0.7.
    app.RunFrames(2, 0.1f);
    EXPECT_NEAR(scaled, 0.4f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-5f);
}

TEST_F(TweenFrameTest, FixedStepTweensMoveOnlyInTheFixedStep) {
    Application app;
    TweenManager& tweens = TweenManager::Of(app.scene());
    float x = 0.0f;
    // Notes for each write whether it happened inside the fixed step.
    std::vector<bool> inFixed;
    tweens
        .To([&] { return x; },
            [&](float v) {
                x = v;
                inFixed.push_back(Time::inFixedTimeStep());
            },
            1.0f, 0.2f)
        .SetEase(Ease::Linear)
        .SetUpdateInFixedStep();
    // The ten frames after the first cover 10 * 0.02 = 0.2 s, the full duration.
    app.RunFrames(11, 0.02f);  // one fixed step a frame; the first starts the tween
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    // Without this check, a tween that wrote nothing would pass the loop below.
    ASSERT_FALSE(inFixed.empty());
    for (bool f : inFixed) {
        EXPECT_TRUE(f);
    }
}

TEST_F(TweenFrameTest, DestroyedTargetStopsItsTweensSafely) {
    Application app;
    Scene& scene = app.scene();
    GameObject& object = scene.CreateGameObject("box");
    // Kept as a pointer because its address is needed again after the object is gone, to look for
    // tweens by target.
    Transform* transform = &object.transform();
    Tween move = MoveTo(*transform, Vec3{10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    int kills = 0;
    move.OnKill([&] { ++kills; });
    // The first frame starts the tween and the other two move it, so it is under way when its
    // object is destroyed.
    app.RunFrames(3, 0.1f);
    EXPECT_GT(transform->position().x, 0.0f);

    scene.Destroy(object);
    app.RunFrame(0.1f);  // the object is freed at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(kills, 0);  // nothing runs that could touch the gone object

    // Killing by the gone target afterwards finds nothing and touches nothing.
    EXPECT_EQ(TweenManager::Of(scene).KillTarget(static_cast<const Object*>(transform)), 0);
    // Two seconds, longer than the tween would have lasted, so one left running would have had
    // time to write to its target.
    app.RunFrames(20, 0.1f);
    EXPECT_EQ(TweenManager::Of(scene).ActiveTweenCount(), 0u);
}

TEST_F(TweenFrameTest, KillByTargetWhileItsDestructionIsPending) {
    Application app;
    Scene& scene = app.scene();
    GameObject& object = scene.CreateGameObject("text");
    ScaleTo(object.transform(), 2.0f, 1.0f);
    LocalMoveYTo(object.transform(), 5.0f, 1.0f);
    app.RunFrame(0.1f);
    scene.Destroy(object);
    // Destroy only marks the object until the end of a frame, so its transform can still be used
    // here and both tweens are found.
    EXPECT_EQ(KillTweens(object.transform()), 2);
    // The object is freed during this frame, after its tweens have been killed, and none may be
    // left over.
    app.RunFrame(0.1f);
    EXPECT_EQ(TweenManager::Of(scene).ActiveTweenCount(), 0u);
}

}  // namespace
}  // namespace eng
