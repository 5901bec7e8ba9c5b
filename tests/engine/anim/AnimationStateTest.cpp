/*
 * Checks how an animation state plays animations on numbered tracks and how skeleton data is read
 * from JSON. The fixture's listeners turn each notification into a string in one shared log, and
 * the tests advance time by hand in fixed steps, then compare that log with what should have
 * happened. Setting an animation only queues its notifications; Update delivers them, so the log
 * is read after at least one step. Pose tests add a further stage: Apply writes the state's
 * current result into a Skeleton, which is then inspected.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/log/LogCapture.h"

namespace eng {
namespace {

// The keys of "idle" are given out of time order on purpose: 0.25 s comes before 0. Tests that
// expect "begin" before "step" therefore rely on AddAnimation or the state to put them in order.
std::shared_ptr<SkeletonData> TestData() {
    auto data = std::make_shared<SkeletonData>("box");
    data->AddSkin("gold");
    data->AddAnimation({"start", 1.0f, ProceduralMotion::PopIn, 0.0f, {}});
    data->AddAnimation({"idle",
                        0.5f,
                        ProceduralMotion::Bob,
                        0.2f,
                        {{0.25f, "step", 3, 0.0f, {}}, {0.0f, "begin", 0, 0.0f, {}}}});
    data->AddAnimation({"fade", 1.0f, ProceduralMotion::FadeOut, 0.0f, {}});
    return data;
}

// Notes every notification as "kind:name" (events as "event:name/key").
class AnimationStateTest : public ::testing::Test {
  protected:
    // The listeners capture this and write to log, so they are valid only as long as the fixture,
    // which owns both the state and the log.
    AnimationStateTest() : data(TestData()), state(data) {
        state.start.Add([this](const TrackEntry& e) { Note("start", e); });
        state.complete.Add([this](const TrackEntry& e) { Note("complete", e); });
        state.end.Add([this](const TrackEntry& e) { Note("end", e); });
        state.event.Add([this](const TrackEntry& e, const AnimationEventKey& key) {
            log.push_back("event:" + e.animationName() + "/" + key.name);
        });
    }
    void Note(const char* kind, const TrackEntry& e) {
        log.push_back(std::string(kind) + ":" + e.animationName());
    }
    // Steps add up in floating point, so ten steps of 0.1 need not give exactly 1. Tests that must
    // land exactly on a boundary pass 0.25, which binary floats hold exactly.
    void Run(int frames, float delta = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            state.Update(delta);
        }
    }
    // Compares whole strings, not prefixes: "complete:" counts only an entry whose animation name
    // is empty, and not "complete:idle".
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }

    std::shared_ptr<SkeletonData> data;
    AnimationState state;
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, CompleteFiresAtEveryLoopEndAndOnceWithoutLoop) {
    struct Case {
        const char* name;
        bool loop;
        float seconds;
        int completes;
    };
    // The lengths stay clear of the loop ends, so rounding in the summed steps cannot move a
    // completion into or out of a case. For 3.5 s of the one-second "start" the loop ends are 1, 2
    // and 3.
    const Case cases[] = {
        {"idle", true, 2.6f, 5},    // loop ends at 0.5, 1.0, 1.5, 2.0, 2.5
        {"idle", true, 0.4f, 0},    //
        {"start", false, 3.0f, 1},  // holds its last pose afterwards
        {"start", true, 3.5f, 3},
    };
    for (const Case& c : cases) {
        // Replacing the previous case's animation still puts its "end" into the next case's log;
        // the checks count only "start" and "complete" of the case's own name.
        log.clear();
        state.SetAnimation(0, c.name, c.loop);
        // The added half rounds to the nearest whole frame. Without it a quotient such as 25.99
        // would be cut to 25 instead of 26.
        Run(static_cast<int>(c.seconds / 0.1f + 0.5f));
        EXPECT_EQ(Count(std::string("complete:") + c.name), c.completes)
            << c.name << " loop " << c.loop << " for " << c.seconds << " s";
        EXPECT_EQ(Count(std::string("start:") + c.name), 1);
    }
}

TEST_F(AnimationStateTest, NotificationsComeFromUpdateInTheOrderTheyHappened) {
    state.SetAnimation(0, "idle", true);
    EXPECT_TRUE(log.empty());  // nothing is delivered before the next update
    Run(3);                    // 0.3 s
    // At 0.3 s idle has passed its keys at 0 and 0.25 but not its loop end at 0.5, so it ends
    // without a "complete". The "end" of the replaced entry comes before the "start" of the new
    // one.
    state.SetAnimation(0, "start", false);
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start:idle", "event:idle/begin", "event:idle/step",
                                             "end:idle", "start:start"}));
}

// Steps of 0.25 s put the updates exactly on the "step" key at 0.25 and on the loop end at 0.5. A
// key fires when the time reaches it, and "begin" at time 0 fires again for the second loop after
// the first has completed.
TEST_F(AnimationStateTest, EventKeysFireInEveryLoopBeforeTheLoopCompletes) {
    state.SetAnimation(0, "idle", true);
    Run(1, 0.25f);
    Run(1, 0.25f);
    Run(1, 0.25f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start:idle", "event:idle/begin", "event:idle/step",
                                        "complete:idle", "event:idle/begin", "event:idle/step"}));
}

TEST_F(AnimationStateTest, AnEntryAnimationThenAnIdleLoopChainedFromItsCompletion) {
    // As the game's wrappers play it: "start" once, and on its completion "idle" in a loop.
    int entryActions = 0;
    // Starts the next animation from inside a notification, so Update must cope with its track
    // being replaced while it delivers. The listener refers to a local variable; no update may run
    // once the test body is left.
    state.complete.Add([&](const TrackEntry& e) {
        if (e.animationName() == "start") {
            ++entryActions;
            state.SetAnimation(0, "idle", true);
        }
    });
    state.SetAnimation(0, "start", false);
    Run(27);  // 2.7 s
    EXPECT_EQ(entryActions, 1);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    EXPECT_EQ(Count("complete:idle"), 3);  // about 1.7 s of idle after the first second
}

// A delay of 0 means "when the previous animation is over", not "now": at 0.75 s "start" is still
// current, and at 1 s the queued entry takes over. It begins at track time 0 and fires its key at
// 0 in that same update.
TEST_F(AnimationStateTest, QueuedAnimationTakesOverAtTheEndOfThePreviousOne) {
    state.SetAnimation(0, "start", false);
    auto queued = state.AddAnimation(0, "idle", true, 0.0f);
    ASSERT_TRUE(queued);
    Run(3, 0.25f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "start");
    Run(1, 0.25f);
    EXPECT_EQ(state.GetCurrent(0), queued);
    EXPECT_FLOAT_EQ(queued->trackTime(), 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:start", "complete:start", "end:start",
                                             "start:idle", "event:idle/begin"}));
}

TEST_F(AnimationStateTest, EmptyAnimationAndClearingEndTheTrackAndRestoreTheSetUpPose) {
    Skeleton skeleton(data);
    state.SetAnimation(0, "idle", true);
    Run(1);
    state.Apply(skeleton);
    EXPECT_NE(skeleton.bones().offset.y, 0.0f);

    // Mixes out over 0.2 s; the three steps give 0.3 s, so the mix is over and Apply must leave
    // exactly the default pose, with nothing of the bob remaining.
    state.SetEmptyAnimation(0, 0.2f);
    Run(3);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.bones(), BonePose{});
    EXPECT_EQ(Count("end:idle"), 1);
    EXPECT_EQ(Count("complete:"), 1);  // the empty animation completes after its mix time

    state.SetAnimation(1, "fade", false);
    // Clears before any update has run, yet the "end" of "fade" is still delivered by the next
    // one: clearing a track does not drop its waiting notifications.
    state.ClearTracks();
    Run(1);
    EXPECT_EQ(Count("end:fade"), 1);
    EXPECT_FALSE(state.GetCurrent(0));
    EXPECT_FALSE(state.GetCurrent(1));
}

// Ten steps of 0.1 s at 2.0 times 0.5 give 1 s of track time. That is two loops of the half-second
// idle, so track time runs on and does not wrap at the loop end. A state scale of 0 then holds it
// there.
TEST_F(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
    auto entry = state.SetAnimation(0, "idle", true);
    state.SetTimeScale(2.0f);
    entry->SetTimeScale(0.5f);
    Run(10);
    EXPECT_NEAR(entry->trackTime(), 1.0f, 1e-4f);
    state.SetTimeScale(0.0f);
    Run(10);
    EXPECT_NEAR(entry->trackTime(), 1.0f, 1e-4f);
}

TEST_F(AnimationStateTest, UnknownNamesAreLoggedAndChangeNothing) {
    LogCapture capture;
    Log::SetConsoleEnabled(false);
    auto playing = state.SetAnimation(0, "idle", true);
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), playing);
    Skeleton skeleton(data);
    EXPECT_TRUE(skeleton.SetSkin("gold"));
    EXPECT_FALSE(skeleton.SetSkin("silver"));
    // The checks before this are EXPECT, not ASSERT, so a failure cannot leave the test early with
    // the console still off for later tests.
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(skeleton.skinName(), "gold");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Animation not found: dance"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Skin not found: silver"));
}

TEST_F(AnimationStateTest, FadeAnimationsDriveTheSlotsAndSetUpPoseResetsThem) {
    Skeleton skeleton(data);
    skeleton.SetAlpha(0.5f);
    state.SetAnimation(0, "fade", false);
    Run(5);
    state.Apply(skeleton);
    // Half of the one-second fade leaves the slot at 0.5, and the skeleton's own alpha of 0.5
    // multiplies it to 0.25. Resetting the slots undoes only the first factor, so 0.5 remains.
    EXPECT_NEAR(skeleton.slotAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(skeleton.EffectiveColor().a, 0.25f, 1e-4f);
    skeleton.SetSlotsToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.EffectiveColor().a, 0.5f);
}

// Of four animations the nameless one is dropped with an error, while the one with an unknown
// motion stays, without motion and with a warning. Hence three are left. The "default" skin exists
// although the JSON does not list it.
TEST(SkeletonDataTest, ReadsAnimationsSkinsAndEventsFromJsonAndSkipsBadEntries) {
    LogCapture capture;
    Log::SetConsoleEnabled(false);
    const auto json = nlohmann::json::parse(R"({
        "name": "star",
        "skins": ["gold", "silver"],
        "animations": [
            {"name": "start", "duration": 0.8, "motion": "pop-in"},
            {"name": "loop", "duration": 2, "motion": "Sway", "amplitude": 5,
             "events": [{"time": 1.5, "name": "shine", "int": 2}, {"time": 0.5, "name": "x"}]},
            {"duration": 1},
            {"name": "odd", "motion": "wobble"}
        ]})");
    auto data = SkeletonData::FromJson(json);
    Log::SetConsoleEnabled(true);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "star");
    EXPECT_TRUE(data->HasSkin("default"));
    EXPECT_TRUE(data->HasSkin("silver"));
    ASSERT_EQ(data->animations().size(), 3u);
    const AnimationData* loop = data->FindAnimation("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->motion, ProceduralMotion::Sway);
    EXPECT_FLOAT_EQ(loop->amplitude, 5.0f);
    ASSERT_EQ(loop->events.size(), 2u);
    EXPECT_EQ(loop->events[0].name, "x");  // sorted by time
    EXPECT_EQ(loop->events[1].intValue, 2);
    EXPECT_EQ(data->FindAnimation("start")->motion, ProceduralMotion::PopIn);
    EXPECT_EQ(data->FindAnimation("odd")->motion, ProceduralMotion::None);
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Skeleton data star: an animation without a name was skipped"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Skeleton animation odd: unknown motion \"wobble\", none used"));
}

}  // namespace
}  // namespace eng
