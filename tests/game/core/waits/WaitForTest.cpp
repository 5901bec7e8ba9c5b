/*
 * Checks the shared wait objects and the coroutines that await them at two layers: the global
 * WaitFor, which hands out references, and kyv::WaitFor, whose Seconds returns a pointer that may
 * be null. Timing tests start coroutines on the runner in the application's scene and advance the
 * clock by running frames of a fixed length. Clock settings are static and are reset around each
 * fixture test, while the cached waits live on from test to test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "game/core/waits/FloatComparer.h"
#include "game/core/waits/WaitFor.h"

namespace kyv {
namespace {

class WaitForTest : public ::testing::Test {
  protected:
    // Target frame rate and time scale are process-wide, so a value set by one test would
    // otherwise reach the next.
    WaitForTest() { eng::Time::Reset(); }
    ~WaitForTest() override { eng::Time::Reset(); }

    eng::CoroutineRunner& Runner() { return app.scene().GetOrAddSystem<eng::CoroutineRunner>(); }

    eng::Application app;
};

TEST_F(WaitForTest, TheModuleLayerSkipsWaitsShorterThanAFrame) {
    eng::Time::SetTargetFrameRate(60);
    // At 60 frames per second a frame lasts about 0.0167 s, so 0.01 s falls short of it and 0.5 s
    // does not.
    EXPECT_EQ(kyv::WaitFor::Seconds(0.01f), nullptr);
    const SharedWait* half = kyv::WaitFor::Seconds(0.5f);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(kyv::WaitFor::Seconds(0.5f), half);
    EXPECT_DOUBLE_EQ(half->seconds(), 0.5);
    EXPECT_NE(kyv::WaitFor::Seconds(0.25f), half);
    // Exactly one frame long is a real wait.
    EXPECT_NE(kyv::WaitFor::Seconds(1.0f / 60.0f), nullptr);

    // Without a target frame rate every duration gets its wait.
    eng::Time::SetTargetFrameRate(-1);
    EXPECT_NE(kyv::WaitFor::Seconds(0.01f), nullptr);
    eng::Time::SetTargetFrameRate(0);
    EXPECT_NE(kyv::WaitFor::Seconds(0.01f), nullptr);
}

TEST_F(WaitForTest, SharedWaitsAreOnePerDuration) {
    // The waits are kept for the whole run, so an earlier test may have made this one.
    const SharedWait& a = ::WaitFor::Seconds(0.75f);
    // Read after the first call, so the count already includes 0.75 and the repeated lookup must
    // leave it alone.
    const std::size_t made = ::WaitFor::CachedDurationCount();
    EXPECT_EQ(&::WaitFor::Seconds(0.75f), &a);
    EXPECT_EQ(::WaitFor::CachedDurationCount(), made);
    ::WaitFor::Seconds(0.875f + static_cast<float>(made));  // a duration not made before
    EXPECT_EQ(::WaitFor::CachedDurationCount(), made + 1);
    EXPECT_EQ(::WaitFor::endOfFrame().kind(), SharedWait::Kind::EndOfFrame);
    EXPECT_EQ(::WaitFor::fixedUpdate().kind(), SharedWait::Kind::FixedUpdate);
    EXPECT_EQ(kyv::WaitFor::endOfFrame().kind(), SharedWait::Kind::EndOfFrame);
    EXPECT_EQ(kyv::WaitFor::fixedUpdate().kind(), SharedWait::Kind::FixedUpdate);
}

TEST(FloatComparer, EqualOnlyWithinTheSmallestFloat) {
    FloatComparer compare;
    EXPECT_TRUE(compare(0.5f, 0.5f));
    EXPECT_TRUE(compare(0.0f, -0.0f));
    // The neighbouring float is only about 0.00000006 away, yet it must count as a different
    // duration.
    EXPECT_FALSE(compare(0.5f, std::nextafter(0.5f, 1.0f)));
    // Both zeros compare equal, so the one-argument call must agree for them too, as a hash has to
    // for equal keys.
    EXPECT_EQ(compare(0.0f), compare(-0.0f));
}

// The log is held by reference across both suspensions and must outlive the last resume.
eng::Task<void> WaitTwiceOnTheSameWait(std::vector<std::string>& log) {
    const SharedWait& wait = ::WaitFor::Seconds(0.5f);
    co_await wait;
    log.push_back("first " + std::to_string(eng::Time::frameCount()));
    co_await wait;
    log.push_back("second " + std::to_string(eng::Time::frameCount()));
}

TEST_F(WaitForTest, OneSharedWaitServesEveryAwait) {
    std::vector<std::string> log;
    Runner().Start(WaitTwiceOnTheSameWait(log));
    app.RunFrames(70, 0.1f);
    ASSERT_EQ(log.size(), 2u);
    // Started in no frame yet; 0.5 s of 0.1 s frames pass in frame 5, the next in frame 10.
    EXPECT_EQ(log[0], "first 5");
    EXPECT_EQ(log[1], "second 10");
}

TEST_F(WaitForTest, SecondsWithACallbackCallsItOnceAfterTheWait) {
    int calls = 0;
    Runner().Start(::WaitFor::Seconds(0.3f, [&] { ++calls; }));
    app.RunFrames(2, 0.1f);
    EXPECT_EQ(calls, 0);
    // Twelve frames make 1.2 s, four times the wait, so a repeating callback would show.
    app.RunFrames(10, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(WaitForTest, ScaledWaitsStandStillAtTimeScaleZero) {
    int calls = 0;
    eng::Time::SetTimeScale(0.0f);
    Runner().Start(::WaitFor::Seconds(0.2f, [&] { ++calls; }));
    // Two seconds of real frames pass, ten times the wait, but they add no scaled time.
    app.RunFrames(20, 0.1f);
    EXPECT_EQ(calls, 0);
    eng::Time::SetTimeScale(1.0f);
    app.RunFrames(5, 0.1f);
    EXPECT_EQ(calls, 1);
}

eng::Task<void> ModuleWait(float seconds, int& done) {
    co_await kyv::WaitFor::Wait(seconds);
    ++done;
}

TEST_F(WaitForTest, TheModuleLayerWaitOfNothingResumesNextFrame) {
    eng::Time::SetTargetFrameRate(60);
    int shortDone = 0;
    int longDone = 0;
    Runner().Start(ModuleWait(0.001f, shortDone));
    Runner().Start(ModuleWait(0.35f, longDone));
    // The short wait is below one 60 Hz frame and ends in this frame; 0.35 s needs four frames of
    // 0.1 s.
    app.RunFrame(0.1f);
    EXPECT_EQ(shortDone, 1);
    EXPECT_EQ(longDone, 0);
    app.RunFrames(5, 0.1f);
    EXPECT_EQ(longDone, 1);
}

}  // namespace
}  // namespace kyv
