/*
 * Drives the time module through request cycles against a loopback server whose status, body and
 * delay each test sets. Replies come back through a dispatcher that the test thread drains, so a
 * cycle does not end until the test pumps it. The engine's real time and the device clock are set
 * by hand, which makes intervals and fallback answers exact. Each cycle first drops the old
 * snapshot of server time, and a valid answer stores a new one; until then the device clock
 * answers. The check policy decides what the callback is told after a failure.
 */
#include "game/services/hub/TimeServerModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpAddress.h"
#include "tests/engine/net/LoopbackServer.h"

namespace KYV {
namespace {

using eng::test::DrainUntil;
using eng::test::LoopbackServer;

constexpr std::int64_t kAnswer = 1'700'000'000;

class TimeServerModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        // The device clock the module falls back on stands still, so its answers can be
        // compared with the clock's.
        eng::Clock::FreezeLocal({2025, 9, 14, 8, 0, 0});
        server_.Http().Get("/helper/get_time_utc",
                           [this](const httplib::Request&, httplib::Response& res) {
                               ++requests_;
                               // Holds the reply back for at most 500 * 10 ms = 5 s, or until the
                               // test is over. The flags are atomic because this runs on a thread
                               // of the server while the test thread sets them.
                               for (int i = 0; i < 500 && stall_ && !release_; ++i) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(10));
                               }
                               // The status and the body are plain members: the tests change them
                               // only between cycles, when no request is being served.
                               res.status = status_;
                               res.set_content(body_, "text/plain");
                           });
        time_.SetServerURL(server_.Url("/helper/get_time_utc"));
    }
    void TearDown() override {
        // Lets a handler that is still stalling leave its loop at its next step instead of waiting
        // out the 5 s.
        release_ = true;
        eng::Time::Reset();
        eng::Clock::Unfreeze();
    }

    // One cycle to its end; the callback's answer.
    std::optional<bool> Cycle() {
        std::optional<bool> answer;
        time_.RequestTimeNow([&](bool ok) { answer = ok; });
        // The lambda above writes to a local variable, so the cycle must be over before this
        // method returns. The result stays nullopt if the callback did not run.
        EXPECT_TRUE(DrainUntil(dispatcher_, [&] { return !time_.IsRequesting(); }));
        return answer;
    }

    static void SetRealtime(double seconds) { eng::Time::MutableState().realtime = seconds; }

    std::atomic<int> requests_{0};
    std::atomic<bool> stall_{false};
    std::atomic<bool> release_{false};
    std::string body_ = std::to_string(kAnswer) + "\n";
    int status_ = 200;
    LoopbackServer server_;
    // The order of these members matters: the client uses the dispatcher and the module uses the
    // client, and destruction in reverse order takes the module away first.
    eng::MainThreadDispatcher dispatcher_;
    eng::HttpClient client_{dispatcher_};
    TimeServerModule time_{nullptr, &client_};
};

TEST_F(TimeServerModuleTest, AllOfflineCallsBackTrueEveryIntervalWithoutARequest) {
    int calls = 0;
    auto callback = [&](bool ok) {
        EXPECT_TRUE(ok);
        ++calls;
    };
    time_.SetCheckType(TimeCheckType::AllOffline);
    // The first frame runs a cycle; the interval counts real seconds from its start.
    SetRealtime(0.5);
    time_.Tick(callback);
    // 59.9 s after the cycle at 0.5, so nothing is due yet; at 60.5 the full 60 s have passed.
    SetRealtime(60.4);
    time_.Tick(callback);
    EXPECT_EQ(calls, 1);
    SetRealtime(60.5);
    time_.Tick(callback);
    // The interval restarts at 60.5, so only 59.5 s have passed here and the third call comes at
    // 120.5.
    SetRealtime(120.0);
    time_.Tick(callback);
    SetRealtime(120.5);
    time_.Tick(callback);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(requests_, 0);
    // A true callback does not mean that there is server time: offline cycles succeed without a
    // snapshot.
    EXPECT_FALSE(time_.IsHaveTimeNow());
}

TEST_F(TimeServerModuleTest, AValidAnswerIsTheSnapshotInUtcAndLocalTime) {
    time_.SetCheckType(TimeCheckType::AllOnline);
    SetRealtime(1.0);
    EXPECT_EQ(Cycle(), true);
    ASSERT_TRUE(time_.IsHaveTimeNow());
    // The server sends seconds since 1970, while the module answers in ticks that start earlier,
    // hence the conversion and the added epoch.
    const std::int64_t utc = eng::kUnixEpochTicks + kAnswer * eng::kTicksPerSecond;
    EXPECT_EQ(time_.GetTimeNow(), utc);
    EXPECT_EQ(time_.GetTimeNowToLocal(), eng::Clock::UtcToLocal(utc));
    // The snapshot does not move with the device clock.
    eng::Clock::AdvanceSeconds(3600);
    EXPECT_EQ(time_.GetTimeNow(), utc);
}

TEST_F(TimeServerModuleTest, BodiesThatAreNotAWholeNumberFailTheCycle) {
    struct Case {
        std::string body;
        bool valid;
    };
    // Surrounding white space and a sign are accepted, and a negative number is valid. A fraction,
    // an exponent, JSON or trailing letters are not. The last body has 20 digits, more than a
    // signed 64-bit integer can hold, and fails instead of wrapping.
    const std::vector<Case> cases = {
        {"1700000000\n", true}, {"  +1700000000  ", true},       {"-1", true},
        {"1.7e9", false},       {"{\"unixtime\":1}", false},     {"", false},
        {"12abc", false},       {"99999999999999999999", false},
    };
    time_.SetCheckType(TimeCheckType::AllOnline);
    for (const Case& c : cases) {
        body_ = c.body;
        EXPECT_EQ(Cycle(), c.valid) << c.body;
        // The fixture is shared by all the cases, so "1.7e9" right after the valid "-1" also
        // proves that a failed cycle leaves no old snapshot behind.
        EXPECT_EQ(time_.IsHaveTimeNow(), c.valid) << c.body;
    }
}

TEST_F(TimeServerModuleTest, FailuresFollowThePolicyAndFallBackToTheDeviceClock) {
    struct Case {
        TimeCheckType policy;
        int status;
        bool callback;
    };
    // The policy changes only what the callback is told: Mix accepts the fallback and reports
    // true, AllOnline reports false. The time given is the device clock's in both.
    for (const Case c :
         {Case{TimeCheckType::Mix, 500, true}, Case{TimeCheckType::AllOnline, 500, false},
          Case{TimeCheckType::Mix, 404, true}}) {
        status_ = c.status;
        time_.SetCheckType(c.policy);
        EXPECT_EQ(Cycle(), c.callback);
        EXPECT_FALSE(time_.IsHaveTimeNow());
        EXPECT_EQ(time_.GetTimeNow(), eng::Clock::UtcNowTicks());
        EXPECT_EQ(time_.GetTimeNowToLocal(), eng::Clock::NowTicks());
    }
}

TEST_F(TimeServerModuleTest, AStalledRequestTimesOutAndRefusesOverlappingCycles) {
    time_.SetCheckType(TimeCheckType::AllOnline);
    // A normal cycle first, so that there is a snapshot for the stalled one to clear.
    ASSERT_EQ(Cycle(), true);
    stall_ = true;
    // Far shorter than the 5 s stall. With the default of 10 s the late reply would still arrive
    // in time and the cycle would succeed.
    time_.SetRequestTimeout(std::chrono::milliseconds(300));
    std::optional<bool> first;
    std::optional<bool> second;
    time_.RequestTimeNow([&](bool ok) { first = ok; });
    // Cleared at the start of the cycle: the device clock answers meanwhile.
    EXPECT_FALSE(time_.IsHaveTimeNow());
    EXPECT_EQ(time_.GetTimeNowToLocal(), eng::Clock::NowTicks());
    time_.RequestTimeNow([&](bool ok) { second = ok; });
    ASSERT_TRUE(DrainUntil(dispatcher_, [&] { return first.has_value(); }));
    EXPECT_FALSE(*first);
    // The refused call is dropped without a callback, not answered with false, so a caller cannot
    // count on hearing back.
    EXPECT_FALSE(second.has_value());
    // One request from the first cycle and one from the stalled cycle; the overlapping call sent
    // none.
    EXPECT_EQ(requests_, 2);
    EXPECT_EQ(TimeServerModule::kRequestTimeout, std::chrono::seconds(10));
}

TEST_F(TimeServerModuleTest, OnlyHttpsOrLoopbackAddressesAreAsked) {
    EXPECT_TRUE(eng::IsSecureOrLoopbackUrl("https://time.example/helper/get_time_utc"));
    EXPECT_TRUE(eng::IsSecureOrLoopbackUrl("http://127.0.0.1:9/x"));
    EXPECT_FALSE(eng::IsSecureOrLoopbackUrl("http://time.example/helper/get_time_utc"));
    // Loopback excuses plain http but no other scheme.
    EXPECT_FALSE(eng::IsSecureOrLoopbackUrl("ftp://127.0.0.1/x"));
    EXPECT_FALSE(eng::IsSecureOrLoopbackUrl(""));
    time_.SetCheckType(TimeCheckType::Mix);
    time_.SetServerURL("http://time.example/helper/get_time_utc");
    std::optional<bool> answer;
    time_.RequestTimeNow([&](bool ok) { answer = ok; });
    // The answer is there without draining the dispatcher: a refused address ends the cycle inside
    // the call, and Mix reports it as true.
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(time_.IsRequesting());
    EXPECT_EQ(requests_, 0);
}

}  // namespace
}  // namespace KYV
