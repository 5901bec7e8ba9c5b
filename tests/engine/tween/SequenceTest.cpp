/*
 * Builds sequences of tweens, callbacks and intervals, steps them by hand and checks both the
 * animated values and the moment each callback ran. Callbacks write "name@milliseconds" into a
 * shared list, using a clock that the fixture moves forward just before each step. A test first
 * lays out its timeline, then calls Start to begin it with a zero step, then Run to play it.
 * Further tests cover loops, completion by id, nesting and the edits a sequence refuses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

// Steps a bare scene's tween manager and keeps the time since the sequence started, so that
// callbacks can note when they ran.
class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }

    // Captures the target by reference, so the variable must outlive the tween. The linear ease
    // makes each expected value a simple share of the elapsed time.
    Tween Linear(float& target, float end, float duration) {
        return tweens
            .To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Rounds to whole milliseconds so that small floating-point errors in the clock do not change
    // the text.
    void Note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(static_cast<int>(std::lround(now * 1000))));
    }
    // A zero step starts what was just built without moving it, so the steps that follow count in
    // full.
    void Start() { tweens.Advance(0.0f, 0.0f); }
    // The clock moves before the manager does, so a callback due inside a step is noted at the end
    // of that step. Run(0.5, 0.0625f) makes 8 steps.
    void Run(double seconds, float step) {
        const int count = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < count; ++i) {
            now += step;
            tweens.Advance(step, step);
        }
    }

    Scene scene;
    // Refers to the scene's own manager, so it must stay declared after the scene.
    TweenManager& tweens = TweenManager::Of(scene);
    std::vector<std::string> events;
    double now = 0.0;
};

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensAndCallbacksOnOneTimeline) {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Sequence seq = tweens.NewSequence();
    // On the timeline A runs from 0 to 0.5, B joins it at 0, and C follows from 0.5 to 1.0. Insert
    // and InsertCallback take absolute times, so D runs from 0.25 to 0.375 without moving the
    // append point, and "end" lands at 1.0.
    seq.Append(Linear(x, 1.0f, 0.5f).OnStart([&] { Note("A"); }))
        .Join(Linear(y, 1.0f, 0.25f).OnStart([&] { Note("B"); }))
        .Append(Linear(x, 3.0f, 0.5f).OnStart([&] { Note("C"); }))
        .Insert(0.25f, Linear(z, 1.0f, 0.125f).OnStart([&] { Note("D"); }).OnComplete([&] {
            Note("D done");
        }))
        .InsertCallback(0.625f, [&] { Note("callback"); })
        .AppendCallback([&] { Note("end"); })
        .OnComplete([&] { Note("sequence done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);

    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"A@0", "B@0"}));
    Run(0.5, 0.0625f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Run(0.25, 0.0625f);
    // The second move of x read its start when it began, at the end of the first.
    EXPECT_FLOAT_EQ(x, 2.0f);
    Run(0.25, 0.0625f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    // Two callbacks share the time 1000: the one on the timeline runs before the sequence's own
    // completion.
    EXPECT_EQ(events, (std::vector<std::string>{"A@0", "B@0", "D@250", "D done@375", "C@500",
                                                "callback@625", "end@1000", "sequence done@1000"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, IntervalsShiftWhatComesAfterOrBefore) {
    float x = 0.0f;
    Sequence seq = tweens.NewSequence();
    // Before the prepend the move runs from 0.25 to 0.5. Prepending 0.25 shifts everything, so it
    // runs from 0.5 to 0.75 and the callback lands at 0.75.
    seq.AppendInterval(0.25f)
        .Append(Linear(x, 1.0f, 0.25f))
        .AppendCallback([&] { Note("after move"); })
        .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Start();
    Run(0.5, 0.125f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    Run(0.25, 0.125f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"after move@750"});
}

// A fly of icons as the currency effect plays it: a spread, then staggered flights, and a
// completion callback inserted after the last landing.
TEST_F(SequenceTest, StaggeredFlightTimesMatchTheirInsertPoints) {
    constexpr float kFly = 0.5f;
    // Sized once and not grown later, because the tweens keep references to the elements.
    std::vector<float> icons(10, 0.0f);
    std::vector<double> landed(10, -1.0);
    double completedAt = -1.0;
    Sequence seq = tweens.NewSequence();
    // Joining with nothing appended before puts all ten spreads at time 0, each 0.15 s long.
    for (float& icon : icons) {
        seq.Join(Linear(icon, 1.0f, kFly * 0.3f));
    }
    const float flightStart = kFly * 0.3f;
    for (int k = 0; k < 10; ++k) {
        // Flights begin at 0.17, 0.19 and so on up to 0.35, so the last one lands at 0.85, the
        // same time as the callback inserted below.
        seq.Insert(flightStart + 0.02f * (k + 1),
                   Linear(icons[k], 10.0f, kFly).OnComplete([&, k] { landed[k] = now; }));
    }
    seq.InsertCallback(flightStart + kFly + 0.2f, [&] { completedAt = now; });
    Start();
    Run(1.0, 0.01f);
    for (int k = 0; k < 10; ++k) {
        // The tolerance is just over one step of 0.01 s, since a landing is noted at the end of
        // the step it falls in.
        EXPECT_NEAR(landed[k], 0.15 + 0.02 * (k + 1) + 0.5, 0.0101) << "icon " << k;
        EXPECT_FLOAT_EQ(icons[k], 10.0f);
    }
    EXPECT_NEAR(completedAt, 0.85, 0.0101);
}

TEST_F(SequenceTest, CompleteByIdRunsInsertedCallbacksOnlyWhenAsked) {
    for (bool withCallbacks : {false, true}) {
        events.clear();
        float icon = 0.0f;
        Sequence seq = tweens.NewSequence();
        seq.Append(Linear(icon, 1.0f, 0.5f).OnComplete([&] { Note("icon hidden"); }))
            .InsertCallback(0.7f, [&] { Note("fly finished"); })
            .OnComplete([&] { Note("sequence complete"); })
            .SetId("EffectCoin42");
        Start();
        Run(0.25, 0.125f);
        // The count is 1 because the id belongs to the sequence; the tween nested in it is not
        // counted. Completion happens at 0.25 s, so all events carry that time.
        EXPECT_EQ(tweens.Complete("EffectCoin42", withCallbacks), 1);
        EXPECT_FLOAT_EQ(icon, 1.0f);
        EXPECT_FALSE(seq.IsActive());
        // The nested tween's completion runs in both passes; the flag decides only about the
        // callback inserted at 0.7.
        std::vector<std::string> expected{"icon hidden@250"};
        if (withCallbacks) {
            expected.push_back("fly finished@250");
        }
        expected.push_back("sequence complete@250");
        EXPECT_EQ(events, expected) << "withCallbacks " << withCallbacks;
        // Sets the clock back so that the second pass notes the same 250 ms.
        now = 0.0;
    }
}

TEST_F(SequenceTest, YoyoAndRestartLoopsReplayTheTimeline) {
    float x = 0.0f;
    Sequence yoyo = tweens.NewSequence();
    yoyo.Append(Linear(x, 1.0f, 1.0f))
        .InsertCallback(0.25f, [&] { Note("quarter"); })
        .SetLoops(2, LoopType::Yoyo);
    Start();
    Run(1.5, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.5f);  // halfway back
    Run(0.5, 0.25f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    // The backward pass crosses the callback again, 0.75 s into the second loop, hence 1750.
    EXPECT_EQ(events, (std::vector<std::string>{"quarter@250", "quarter@1750"}));

    events.clear();
    now = 0.0;
    float y = 0.0f;
    int nestedStarts = 0;
    int nestedCompletes = 0;
    Sequence restart = tweens.NewSequence();
    restart
        .Append(Linear(y, 1.0f, 0.5f).OnStart([&] { ++nestedStarts; }).OnComplete([&] {
            ++nestedCompletes;
        }))
        .AppendCallback([&] { Note("end of pass"); })
        .SetLoops(3, LoopType::Restart);
    Start();
    Run(0.75, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);  // back to the start, halfway through the second pass
    Run(0.75, 0.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"end of pass@500", "end of pass@1000",
                                                "end of pass@1500"}));
    // The nested start callback runs once for the whole sequence, while the nested completion runs
    // at the end of each of the three passes.
    EXPECT_EQ(nestedStarts, 1);
    EXPECT_EQ(nestedCompletes, 3);
}

TEST_F(SequenceTest, RefusesTweensThatCannotBeNestedAndEditsAfterTheStart) {
    LogCapture log;
    // Keeps the expected warnings off the console. The switch is global, so it has to be turned on
    // again below.
    Log::SetConsoleEnabled(false);
    float x = 0.0f;
    Tween running = Linear(x, 1.0f, 1.0f);
    Start();  // `running` has started now

    Sequence seq = tweens.NewSequence();
    seq.Append(running);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Sequence insert ignored: the tween has started, was killed or sits "
                             "in another sequence"));
    // A sequence inside itself would have no finite length, so it is refused.
    seq.Append(seq);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Sequence insert ignored: a sequence cannot hold itself"));

    float y = 0.0f;
    Tween endless = Linear(y, 1.0f, 0.5f).SetLoops(-1);
    seq.Append(endless);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Sequence insert: an endless tween plays once inside a sequence"));
    // The two refused inserts add nothing, and the endless tween counts as one pass of 0.5 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);

    Start();
    // The timeline is fixed once the sequence has started: the duration stays 0.5 instead of
    // growing to 1.5.
    seq.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Sequence interval ignored: the sequence has already started"));
    Log::SetConsoleEnabled(true);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);

    // A nested tween follows its sequence; its own controls do nothing.
    endless.Kill();
    endless.Pause();
    EXPECT_TRUE(endless.IsActive());
    tweens.Advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Ending the parent ends the tween nested in it, and y stays where it was.
    seq.Kill();
    EXPECT_FALSE(endless.IsActive());
    tweens.Advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    float x = 0.0f;
    float y = 0.0f;
    Sequence inner = tweens.NewSequence();
    inner.Append(Linear(y, 1.0f, 0.5f)).AppendCallback([&] { Note("inner end"); });
    Sequence outer = tweens.NewSequence();
    // The inner sequence is filled before it is appended, so its 0.5 s counts towards the outer
    // length and its own callback lands at 1.0, just ahead of the outer one.
    outer.Append(Linear(x, 1.0f, 0.5f)).Append(inner).AppendCallback([&] { Note("outer end"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Start();
    Run(0.75, 0.25f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Run(0.25, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner end@1000", "outer end@1000"}));
}

}  // namespace
}  // namespace eng
