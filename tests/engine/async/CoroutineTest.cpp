/*
 * Checks coroutines started on a component: when they resume within and across frames, how results
 * and exceptions travel through awaited tasks, and what stops them. StartCoroutine runs a task up
 * to its first wait, and the application's frames then resume it. The small tasks report through
 * references to variables of the test, so each variable must live until its coroutine has ended or
 * been cancelled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

struct Host : Component {};

class CoroutineTest : public ::testing::Test {
  protected:
    // The time scale is global, so a value left by an earlier test would change the scaled waits
    // here.
    void SetUp() override { Time::Reset(); }
    Application app;
    Host& host = app.scene().CreateGameObject("host").AddComponent<Host>();
    std::vector<std::string> log;
};

Task<void> Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitFrames(2);
    log.push_back("two frames");
}

TEST_F(CoroutineTest, RunsToFirstWaitAtOnceThenResumesPerFrame) {
    // The first frame resumes NextFrame. WaitFrames(2) begins in that frame and takes the two
    // after it, so the log still has two entries after the second frame.
    host.StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    app.RunFrame(0.016f);
    EXPECT_EQ(log.back(), "frame");
    app.RunFrame(0.016f);
    EXPECT_EQ(log.size(), 2u);
    app.RunFrame(0.016f);
    EXPECT_EQ(log.back(), "two frames");
}

// done is held by reference for the whole wait and is written only when the wait is over.
Task<void> Sleeper(double seconds, bool realtime, bool& done) {
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    done = true;
}

TEST_F(CoroutineTest, ScaledWaitsStopAtTimeScaleZeroUnscaledOnesDoNot) {
    bool scaled = false;
    bool unscaled = false;
    host.StartCoroutine(Sleeper(0.5, false, scaled));
    host.StartCoroutine(Sleeper(0.5, true, unscaled));
    Time::SetTimeScale(0.0f);
    // 40 frames of 0.02 s are 0.8 s of real time, enough for the 0.5 s unscaled wait, while scaled
    // time does not move. After the scale is back at 1, 26 frames give 0.52 s, a small margin over
    // the wait.
    app.RunFrames(40, 0.02f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    Time::SetTimeScale(1.0f);
    app.RunFrames(26, 0.02f);
    EXPECT_TRUE(scaled);
}

Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
}

Task<void> AwaitsChild(int& out) {
    out = co_await Answer();
}

// Waits a frame first, so the exception is thrown while a frame is running and not inside
// StartCoroutine.
Task<void> Fails() {
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

// The exception of an awaited task comes out of co_await in the parent, where an ordinary catch
// takes it.
Task<void> CatchesChild(std::string& caught) {
    try {
        co_await Fails();
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
}

TEST_F(CoroutineTest, ChildTasksReturnValuesAndExceptions) {
    int value = 0;
    std::string caught;
    host.StartCoroutine(AwaitsChild(value));
    host.StartCoroutine(CatchesChild(caught));
    app.RunFrames(2, 0.016f);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(caught, "broken step");
}

// No parent awaits the failing task here, so the runner has to take its exception. The second
// coroutine, still waiting at that moment, shows that the failure does not stop the others.
TEST_F(CoroutineTest, UnobservedExceptionIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    host.StartCoroutine(Fails());
    bool later = false;
    host.StartCoroutine(Sleeper(0.05, false, later));
    app.RunFrames(5, 0.02f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Coroutine failed: broken step"));
    EXPECT_TRUE(later);
}

// Counts before it waits: ticks is 1 right after the start and grows by one with each frame.
Task<void> Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

// Surviving covers deactivation only; destroying the owner stops the coroutine whatever was asked.
// The handle stays usable after its coroutine has ended and then reports that it is not running.
TEST_F(CoroutineTest, StopsWithOwnerUnlessAskedToSurviveDeactivation) {
    struct Case {
        const char* name;
        bool destroy;
        bool survives;
        bool keepsRunning;
    };
    const Case cases[] = {
        {"destroyed owner", true, false, false},
        {"deactivated owner", false, false, false},
        {"deactivated, survives", false, true, true},
        {"destroyed, survives", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = app.scene().CreateGameObject(c.name);
        Host& owner = object.AddComponent<Host>();
        int ticks = 0;
        CoroutineHandle handle = owner.StartCoroutine(Forever(ticks), c.survives);
        app.RunFrame(0.016f);
        if (c.destroy) {
            app.scene().Destroy(object);
        } else {
            object.SetActive(false);
        }
        int before = ticks;
        app.RunFrames(3, 0.016f);
        EXPECT_EQ(ticks > before, c.keepsRunning);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning);
        handle.Cancel();  // `ticks` ends with this iteration
        app.RunFrame(0.016f);
    }
}

TEST_F(CoroutineTest, CancelFromHandleAndEndOfFrameAndFixedWaits) {
    int ticks = 0;
    CoroutineHandle handle = host.StartCoroutine(Forever(ticks));
    app.RunFrame(0.016f);
    handle.Cancel();
    app.RunFrames(2, 0.016f);
    // One tick from the start and one from the single frame before the cancel; the two later
    // frames add none.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(handle.IsRunning());

    std::vector<std::string> order;
    struct Probe : Component {
        std::vector<std::string>* order;
        void LateUpdate() override { order->push_back("late"); }
    };
    app.scene().CreateGameObject("probe").AddComponent<Probe>().order = &order;
    app.RunFrame(0.016f);  // let the probe start
    order.clear();
    // The lambda captures nothing and takes the vector as a parameter, because the closure is a
    // temporary that is gone after this statement, while the coroutine goes on. Parameters are
    // kept in the coroutine's own frame; captures would dangle.
    host.StartCoroutine([](std::vector<std::string>& o) -> Task<void> {
        co_await WaitForEndOfFrame();
        o.push_back("end of frame");
        co_await WaitForFixedUpdate();
        o.push_back("fixed");
    }(order));
    app.RunFrame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame"}));
    // The order is now late, end of frame, fixed, late: the wait begun at the end of the first
    // frame is met by the fixed step of the second, before its late update.
    app.RunFrame(0.02f);
    EXPECT_EQ(order.back(), "late") << "the fixed step comes before late update";
    EXPECT_EQ(order[2], "fixed");
}

TEST_F(CoroutineTest, WaitUntilChecksFromTheNextFrame) {
    bool flag = false;
    bool done = false;
    host.StartCoroutine([](bool& f, bool& d) -> Task<void> {
        co_await WaitUntil([&f] { return f; });
        d = true;
    }(flag, done));
    app.RunFrames(3, 0.016f);
    EXPECT_FALSE(done);
    // Set between frames, so the condition is seen at the check in the very next frame.
    flag = true;
    app.RunFrame(0.016f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace eng
