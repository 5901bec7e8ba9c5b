/*
 * Checks the per-second tick, the list of its subscribers, the save record, and how the module is
 * made and destroyed. Counters subscribe after Create, frames of chosen lengths are run, and the
 * calls are compared. A tick comes on the frame where scaled time since the last tick reaches one
 * second, and counting then starts again from zero, so long or uneven frames give fewer ticks than
 * seconds.
 */
#include "TimeModuleFixture.h"

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "game/core/time/TimeModuleTypes.h"
#include "tests/support/CaseNames.h"

namespace kyv::test {
namespace {

TEST_F(TimeModuleTest, AtSixtyFramesASecondATickComesEverySixtyFrames) {
    Create();
    Counter counter;
    RegisterSec(counter);
    const std::int64_t start = eng::Time::frameCount();
    Frames(600);
    // Stops the test on a wrong count, so the loop below compares ten ticks and no other number.
    ASSERT_EQ(counter.calls, 10);
    for (std::size_t i = 0; i < counter.frames.size(); ++i) {
        // Ticks must fall on frames 60, 120 and so on up to 600 after the start; checking each one
        // shows the first that drifts.
        EXPECT_EQ(counter.frames[i] - start, 60 * static_cast<std::int64_t>(i + 1)) << "tick " << i;
    }
}

struct TickCase {
    const char* name;
    // Seconds per frame before the time scale is applied.
    float frameDelta;
    float timeScale;
    int frames;
    int expectedTicks;
};

class TickRateTest : public TimeModuleTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickRateTest, TicksFollowScaledTimeAndDropTheRemainder) {
    const TickCase c = GetParam();
    Create();
    Counter counter;
    RegisterSec(counter);
    // Each frame counts as its length times this scale: 0.25 s at double speed is 0.5 s, so two
    // frames make a tick and 40 frames give 20.
    eng::Time::SetTimeScale(c.timeScale);
    Frames(c.frames, c.frameDelta);
    EXPECT_EQ(counter.calls, c.expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, TickRateTest,
                         ::testing::Values(
                             // Frames of 0.3 s: a tick every fourth frame (1.2 s), the 0.2 s beyond
                             // dropped; 40 frames are 12 s but give 10 ticks.
                             TickCase{"DropsTheRemainder", 0.3f, 1.0f, 40, 10},
                             // Frames of 0.25 s: exactly four per tick.
                             TickCase{"ExactSeconds", 0.25f, 1.0f, 40, 10},
                             // Double speed: 10 s of frames give 20 ticks.
                             TickCase{"DoubleSpeed", 0.25f, 2.0f, 40, 20},
                             // Time stopped: no ticks.
                             TickCase{"TimeScaleZero", 0.5f, 0.0f, 100, 0}),
                         eng::test::NameMember{});

TEST_F(TimeModuleTest, AFrameOfSeveralSecondsGivesOneTick) {
    Create();
    // Raises the cap on the length of a single frame; under a cap below one second the 5 s frames
    // would be cut short and the case would not arise.
    eng::Time::MutableState().maximumDeltaTime = 10.0f;
    Counter counter;
    RegisterSec(counter);
    Frames(4, 5.0f);
    // 20 s pass in four frames, yet each frame gives one tick: missed seconds are not caught up.
    EXPECT_EQ(counter.calls, 4);
}

TEST_F(TimeModuleTest, PerSecondListKeepsDuplicatesAndRemovesOneAtATime) {
    Create();
    Counter a;
    Counter b;
    RegisterSec(a);
    RegisterSec(b);
    // A second entry for the same callback, which is then called once for each entry.
    RegisterSec(a);
    Ticks(1);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);

    // Takes out one of the two entries, so the next tick brings a from 2 to 3.
    UnregisterSec(a);
    Ticks(1);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 2);

    UnregisterSec(a);
    UnregisterSec(a);  // nothing left to remove
    Ticks(1);
    EXPECT_EQ(a.calls, 3);
    EXPECT_EQ(b.calls, 3);
}

TEST_F(TimeModuleTest, ASubscriberRemovedDuringTheTickIsNotCalledAfterwards) {
    Create();
    Counter second;
    // Unsubscribes its victim on each call, so the second tick asks for the removal of an entry
    // that is already gone.
    struct Remover {
        TimeModuleTest* test;
        Counter* victim;
        int calls = 0;
        void Hit() {
            ++calls;
            test->UnregisterSec(*victim);
        }
    } remover{this, &second};
    EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_SEC,
                                TimeEvents::RegisterUpdateSecData({&remover, &Remover::Hit}));
    // Registered behind remover, so the removal comes before its turn in the very first tick.
    RegisterSec(second);
    Ticks(2);
    EXPECT_EQ(remover.calls, 2);
    EXPECT_EQ(second.calls, 0);
}

TEST_F(TimeModuleTest, EmptyCallbacksAreIgnored) {
    Create();
    EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_SEC,
                                TimeEvents::RegisterUpdateSecData({}));
    EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_DAY,
                                TimeEvents::RegisterUpdateDayData({}));
    EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::RegisterUpdateCountdownData({}, seconds(3)));
    // The empty countdown is not stored at all, although it was given a valid time.
    EXPECT_TRUE(module().Countdowns().empty());
    Ticks(2);  // nothing to call
}

TEST_F(TimeModuleTest, TheSaveRecordCarriesTheLastDayAndItsKey) {
    StoreSave(R"({"lastDayTick": 638500000000000000, "Key": "_KYV.TimeModule"})");
    TimeModule& time = Create();
    ASSERT_NE(time.saveData(), nullptr);
    EXPECT_EQ(time.saveData()->lastDayTick, 638500000000000000);
    // Both accessors lead to the same record and not to a copy, so the change made below through
    // one is seen through the other.
    EXPECT_EQ(time.GetSaveData(), time.saveData());

    time.saveData()->SetLastDay(42);
    EXPECT_EQ(time.GetSaveData()->Key(), "_KYV.TimeModule");
    // The whole text is compared, which fixes the order of the members and the compact form
    // without spaces.
    EXPECT_EQ(time.GetSaveData()->GetValue(), R"({"lastDayTick":42,"Key":"_KYV.TimeModule"})");
}

TEST_F(TimeModuleTest, AnUnreadableSaveStartsFromTheDefaults) {
    StoreSave("{not json");
    eng::LogCapture log;
    TimeModule& time = Create();
    // Broken JSON is reported as an error and the day falls back to 0; the module is made all the
    // same.
    EXPECT_EQ(time.saveData()->lastDayTick, 0);
    EXPECT_FALSE(log.Messages(eng::LogLevel::Error).empty());
}

TEST_F(TimeModuleTest, TheModuleRegistryMakesTheTimeServiceByName) {
    // A registry of the test's own, filled by the next call alone, so the lookup shows what that
    // function registers.
    ModuleTypes types;
    RegisterTimeModuleTypes(types);
    const ModuleTypes::Type* type = types.Find("_KYV.TimeModule");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, std::type_index(typeid(TimeModule)));
    eng::GameObject& object = app().scene().CreateGameObject("made");
    // The result is only an IModule pointer, so the cast checks which class was really added.
    IModule* made = type->getOrAdd(object);
    EXPECT_NE(dynamic_cast<TimeModule*>(made), nullptr);
}

TEST_F(TimeModuleTest, ADestroyedModuleNoLongerListens) {
    TimeModule& time = Create();
    // The reference time and the fixture's module pointer dangle from here on, so the rest of the
    // test uses neither.
    app().scene().DestroyImmediate(time.gameObject());
    Counter counter;
    RegisterSec(counter);  // reaches no module
    CountdownOwner owner;
    owner.Register(seconds(2));
    Ticks(3);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(owner.reports.empty());
}

}  // namespace
}  // namespace kyv::test
