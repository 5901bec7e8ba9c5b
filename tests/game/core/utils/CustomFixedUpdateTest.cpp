/*
 * Checks a driver that turns uneven frame times into calls of fixed length. Each update subtracts
 * the frame time from a timer, then calls back and adds one step for as long as the timer is
 * negative. An optional budget of real time can end an update early, and what is still owed waits
 * for the next one. The tests record the calls in a list and supply frame times and clocks by
 * hand, so nothing depends on how fast they run.
 */
#include "game/core/utils/CustomFixedUpdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/app/Time.h"
#include "engine/log/LogCapture.h"

namespace kyv {
namespace {

// Steps are powers of two so that the owed time adds up exactly.
class CustomFixedUpdateTest : public ::testing::Test {
  protected:
    // The callback writes to this fixture's list, so a driver must not be updated after the
    // fixture is gone.
    CustomFixedUpdate::OnFixedUpdateCallback Recorder() {
        return [this](float step) { steps.push_back(step); };
    }
    std::vector<float> steps;
};

// Takes a function so that the constructor runs inside the try block. The message is compared as a
// whole, which shows which of the two checks refused the arguments.
void ExpectInvalid(const std::function<void()>& construct, const char* message) {
    try {
        construct();
        ADD_FAILURE() << "constructed, expected: " << message;
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST_F(CustomFixedUpdateTest, ConstructionRefusesAMissingCallbackOrAStepOfZeroOrLess) {
    const char* noCallback = "CustomFixedUpdate needs a valid callback";
    const char* badStep = "TimeStep needs to be greater than 0";
    ExpectInvalid([] { CustomFixedUpdate(0.1f, nullptr, 0.0f); }, noCallback);
    ExpectInvalid([] { CustomFixedUpdate(CustomFixedUpdate::OnFixedUpdateCallback{}); },
                  noCallback);
    ExpectInvalid([] { CustomFixedUpdate(-1.0f, nullptr); }, noCallback);  // callback first
    ExpectInvalid([this] { CustomFixedUpdate(0.0f, Recorder()); }, badStep);
    ExpectInvalid([this] { CustomFixedUpdate(-0.5f, Recorder(), 1.0f); }, badStep);
    // With the callback first, the number is a rate: -30 per second would be a step of -1/30.
    ExpectInvalid([this] { CustomFixedUpdate(Recorder(), -30.0f); }, badStep);
    // An FPS of 0 would be an endless step: the driver would fire once and never again.
    ExpectInvalid([this] { CustomFixedUpdate(Recorder(), 0.0f); }, badStep);
    // Every ordered comparison with NaN is false, so a check written as "step <= 0" would let it
    // pass.
    ExpectInvalid(
        [this] { CustomFixedUpdate(std::numeric_limits<float>::quiet_NaN(), Recorder()); },
        badStep);
}

// The argument order selects the meaning: a number before the callback is a step in seconds, a
// number after it is a rate per second. Without a number the rate is 100 per second, a step of
// 0.01.
TEST_F(CustomFixedUpdateTest, ConstructorFormsSetStepAndBudget) {
    EXPECT_FLOAT_EQ(CustomFixedUpdate(Recorder()).deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(CustomFixedUpdate(Recorder(), 50.0f).deltaTime(), 0.02f);
    CustomFixedUpdate withBudget(Recorder(), 4.0f, 0.5f);
    EXPECT_FLOAT_EQ(withBudget.deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(withBudget.MaxAllowedTimeStep(), 0.5f);
    EXPECT_FLOAT_EQ(CustomFixedUpdate(0.125f, Recorder()).MaxAllowedTimeStep(), 0.0f);
    // A positive step that is too small is raised to one microsecond, not refused.
    EXPECT_FLOAT_EQ(CustomFixedUpdate(1e-9f, Recorder()).deltaTime(), 0.000001f);
}

TEST_F(CustomFixedUpdateTest, EachUpdateRunsEveryWholeStepOwed) {
    CustomFixedUpdate driver(0.25f, Recorder());
    // The first update owes a step at once: the timer starts at 0 and any time makes it
    // negative.
    struct Frame {
        float delta;
        std::size_t totalCalls;
    };
    // A timer of exactly 0 owes nothing. The 0.5 frame therefore takes it from 0 to -0.5 and runs
    // two steps, not three, and the 0.75 frame runs three.
    const Frame frames[] = {
        {0.125f, 1},                            // timer -0.125 -> +0.125
        {0.125f, 1},                            // timer 0
        {0.5f, 3},                              // timer -0.5 -> 0
        {0.0f, 3},   {0.75f, 6}, {0.0625f, 7},  // timer -0.0625 -> 0.1875
    };
    for (const Frame& frame : frames) {
        driver.Update(frame.delta);
        EXPECT_EQ(steps.size(), frame.totalCalls) << frame.delta;
    }
    for (float step : steps) {
        // The callback gets the fixed step, whatever the length of the frame was.
        EXPECT_EQ(step, 0.25f);
    }
}

TEST_F(CustomFixedUpdateTest, ABudgetLeavesTheRestOwedForTheNextUpdate) {
    double realTime = 100.0;
    // Each callback takes 0.25 s of real time; the budget allows 0.5 s per update.
    CustomFixedUpdate driver(
        0.125f,
        [&](float) {
            steps.push_back(0.125f);
            realTime += 0.25;
        },
        0.5f);
    // The second function is the clock that the budget is measured with. The first would supply
    // the frame time, but each update here passes its own, so it can be null.
    driver.SetTimeSource({nullptr, [&] { return realTime; }});

    driver.Update(1.0f);  // eight steps owed, two fit the budget
    EXPECT_EQ(steps.size(), 2u);
    // A frame time of 0 still works off old debt. The timer stands at -0.75 after the first update
    // and gains 0.25 with each pair of steps, reaching 0 after eight.
    driver.Update(0.0f);
    EXPECT_EQ(steps.size(), 4u);
    driver.Update(0.0f);
    driver.Update(0.0f);
    EXPECT_EQ(steps.size(), 8u);
    driver.Update(0.0f);  // nothing left owed
    EXPECT_EQ(steps.size(), 8u);
}

TEST_F(CustomFixedUpdateTest, StepAndRateSettersKeepTheMinimumStep) {
    CustomFixedUpdate driver(0.5f, Recorder());
    EXPECT_FLOAT_EQ(driver.updateRate(), 2.0f);
    driver.SetDeltaTime(0.25f);
    EXPECT_FLOAT_EQ(driver.updateRate(), 4.0f);
    // The setters raise a negative step or rate to the minimum, where the constructors throw.
    driver.SetDeltaTime(-3.0f);
    EXPECT_FLOAT_EQ(driver.deltaTime(), 0.000001f);
    driver.SetUpdateRate(8.0f);
    EXPECT_FLOAT_EQ(driver.deltaTime(), 0.125f);
    driver.SetUpdateRate(-8.0f);
    EXPECT_FLOAT_EQ(driver.deltaTime(), 0.000001f);
    // 1 / 1e9 is far below a microsecond and is raised to it as well.
    driver.SetUpdateRate(1e9f);
    EXPECT_FLOAT_EQ(driver.deltaTime(), 0.000001f);

    eng::LogCapture capture;
    driver.SetUpdateRate(8.0f);
    // A rate of 0 and an infinite step have no usable value to fall back on, so both are logged
    // and the step of 0.125 from the line before stays.
    driver.SetUpdateRate(0.0f);
    driver.SetDeltaTime(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(driver.deltaTime(), 0.125f);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "CustomFixedUpdate: update rate 0 refused"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "CustomFixedUpdate: time step inf refused"));
}

TEST_F(CustomFixedUpdateTest, UpdateWithoutArgumentsReadsTheScaledFrameTime) {
    CustomFixedUpdate driver(0.25f, Recorder());
    eng::Time::Reset();
    eng::Time::MutableState().deltaTime = 0.5f;
    driver.Update();
    EXPECT_EQ(steps.size(), 2u);
    // The two steps before have brought the timer back to exactly 0, so an update without new time
    // makes no call.
    eng::Time::MutableState().deltaTime = 0.0f;  // time scale 0: nothing owed
    driver.Update();
    EXPECT_EQ(steps.size(), 2u);
    eng::Time::Reset();

    // The driver's own source replaces the global frame time: 0.75 owes three more steps, although
    // the global state has been reset.
    driver.SetTimeSource({[] { return 0.75f; }, nullptr});
    driver.Update();
    EXPECT_EQ(steps.size(), 5u);
}

TEST_F(CustomFixedUpdateTest, AFrameTimeThatIsNotANumberIsIgnored) {
    CustomFixedUpdate driver(0.25f, Recorder());
    eng::LogCapture capture;
    driver.Update(std::numeric_limits<float>::infinity());
    driver.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(
        capture.Contains(eng::LogLevel::Error, "CustomFixedUpdate: frame time inf ignored"));
    // Exactly one step shows that the timer was still at 0. Had the infinite time been subtracted,
    // no number of steps could have brought the timer back.
    driver.Update(0.25f);
    EXPECT_EQ(steps.size(), 1u);
}

}  // namespace
}  // namespace kyv
