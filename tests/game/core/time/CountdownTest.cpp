/*
 * Checks how countdowns are counted, reported and removed by the time module. A CountdownOwner
 * registers through the event dispatcher, time is moved on with Ticks, Frames or a direct
 * OnSecUpdate, and the owner's recorded reports are compared with the module's Countdowns list. A
 * report carries the time left after the second has been taken off, and counts as finished once
 * that is zero or less. Create comes before the registrations, since it makes the module that
 * receives them. Several tests act from inside a callback to fix what happens when the registry
 * changes during a pass.
 */
#include "TimeModuleFixture.h"

namespace kyv::test {
namespace {

using Reports = std::vector<Report>;

TEST_F(TimeModuleTest, AThreeSecondCountdownReportsTwoOneAndFinishedThenGoes) {
    Create();
    CountdownOwner owner;
    owner.Register(seconds(3));
    // Two ticks more than needed: an entry left behind after finishing would show up as extra
    // reports.
    Ticks(5);
    EXPECT_EQ(owner.reports,
              (Reports{{seconds(2), false}, {seconds(1), false}, {seconds(0), true}}));
    EXPECT_TRUE(module().Countdowns().empty());
}

// Ten minutes of frames at 60 frames per second: each countdown reaches zero on the frame
// at which that many seconds of frames have passed, so countdowns keep to real time.
TEST_F(TimeModuleTest, CountdownsKeepToRealTimeOverTenMinutesOfFrames) {
    Create();
    const std::int64_t start = eng::Time::frameCount();
    struct Timed {
        std::int64_t seconds;
        CountdownOwner owner;
        std::int64_t finishedFrame = -1;
    };
    // Held by pointer so that growth of the vector does not move the entries: the registered
    // callback and the lambda both keep the address of an entry.
    std::vector<std::unique_ptr<Timed>> timed;
    for (std::int64_t length : {1, 59, 61, 300, 599, 600}) {
        auto entry = std::make_unique<Timed>();
        entry->seconds = length;
        Timed* raw = entry.get();
        raw->owner.onReport = [raw](Duration, bool finished) {
            if (finished) {
                raw->finishedFrame = eng::Time::frameCount();
            }
        };
        raw->owner.Register(seconds(length));
        timed.push_back(std::move(entry));
    }
    CountdownOwner longer;
    longer.Register(seconds(601));

    // 36000 frames of 1/60 s are 600 s, so the 600 s countdown ends on the last frame and the 601
    // s one is left with one second.
    Frames(36000);

    for (const auto& entry : timed) {
        // The 59 s countdown, for example, must end exactly 3540 frames after the start; one late
        // tick on the way would move it off that frame.
        EXPECT_EQ(entry->finishedFrame - start, 60 * entry->seconds) << entry->seconds << " s";
        EXPECT_EQ(entry->owner.reports.size(), static_cast<std::size_t>(entry->seconds));
    }
    ASSERT_EQ(module().Countdowns().size(), 1u);
    EXPECT_EQ(module().Countdowns()[0].second, seconds(1));
    EXPECT_EQ(longer.reports.size(), 600u);
}

TEST_F(TimeModuleTest, ACountdownUnderOneSecondFinishesBelowZero) {
    Create();
    CountdownOwner owner;
    owner.Register(milliseconds(400));
    Ticks(2);
    // 400 ms less a whole second is -600 ms. The remainder is passed on without being clamped to
    // zero, and the second tick adds no further report.
    EXPECT_EQ(owner.reports, (Reports{{milliseconds(-600), true}}));
}

TEST_F(TimeModuleTest, RegisteringAgainReplacesTheTimeAndKeepsThePlace) {
    Create();
    CountdownOwner first;
    CountdownOwner second;
    first.Register(seconds(10));
    second.Register(seconds(20));
    // The callback equals the one registered first, so its entry changes from 10 s to 5 s in
    // place. A fresh entry at the end would put second in front.
    first.Register(seconds(5));

    const auto countdowns = module().Countdowns();
    ASSERT_EQ(countdowns.size(), 2u);
    EXPECT_TRUE(countdowns[0].first == first.Callback());
    EXPECT_EQ(countdowns[0].second, seconds(5));
    EXPECT_TRUE(countdowns[1].first == second.Callback());

    Ticks(1);
    EXPECT_EQ(first.reports, (Reports{{seconds(4), false}}));
}

TEST_F(TimeModuleTest, TwoCountdownsEndInOneTickAndTheOneBehindStillCounts) {
    Create();
    CountdownOwner a;
    CountdownOwner b;
    CountdownOwner c;
    a.Register(seconds(1));
    b.Register(seconds(1));
    c.Register(seconds(3));
    // The entries of a and b both go in this pass, and c behind them must still lose exactly one
    // second despite the removals.
    Ticks(1);
    EXPECT_EQ(a.reports, (Reports{{seconds(0), true}}));
    EXPECT_EQ(b.reports, (Reports{{seconds(0), true}}));
    EXPECT_EQ(c.reports, (Reports{{seconds(2), false}}));
    ASSERT_EQ(module().Countdowns().size(), 1u);
    EXPECT_TRUE(module().Countdowns()[0].first == c.Callback());
}

TEST_F(TimeModuleTest, UnregisteringRemovesTheCountdown) {
    Create();
    CountdownOwner owner;
    owner.Register(seconds(5));
    Ticks(1);
    owner.Unregister();
    owner.Unregister();  // not there any more: nothing happens
    Ticks(3);
    EXPECT_EQ(owner.reports, (Reports{{seconds(4), false}}));
}

TEST_F(TimeModuleTest, AFinishedCountdownThatRegistersAgainKeepsItsNewRegistration) {
    Create();
    CountdownOwner owner;
    owner.onReport = [&](Duration, bool finished) {
        // The report is stored before this hook runs, so the size includes the present one.
        // Finishes come at sizes 1, 3 and 5: the first two register again, the third lets the
        // timer end.
        if (finished && owner.reports.size() < 4) {
            owner.Register(seconds(2));  // a repeating timer
        }
    };
    owner.Register(seconds(1));
    Ticks(6);
    EXPECT_EQ(owner.reports, (Reports{{seconds(0), true},
                                      {seconds(1), false},
                                      {seconds(0), true},
                                      {seconds(1), false},
                                      {seconds(0), true}}));
    EXPECT_TRUE(module().Countdowns().empty());
}

TEST_F(TimeModuleTest, ChangesMadeByCallbacksDuringAPass) {
    Create();
    CountdownOwner first;
    CountdownOwner removed;
    CountdownOwner added;
    first.onReport = [&](Duration, bool) {
        // Acts on the first report only; otherwise the second tick would register added again and
        // set its time back to 10 s.
        if (first.reports.size() == 1) {
            removed.Unregister();
            added.Register(seconds(10));
        }
    };
    first.Register(seconds(5));
    // Registered behind first, so its turn has not come yet when first removes it.
    removed.Register(seconds(5));
    Ticks(1);
    // The removed one is not called; the added one waits for the next pass.
    EXPECT_TRUE(removed.reports.empty());
    EXPECT_TRUE(added.reports.empty());
    Ticks(1);
    // Its count begins with the pass after the registration: 10 s less one second.
    EXPECT_EQ(added.reports, (Reports{{seconds(9), false}}));
    EXPECT_TRUE(removed.reports.empty());
}

TEST_F(TimeModuleTest, OnSecUpdateRunsTheSubscribersThenTheCountdowns) {
    Create();
    std::vector<std::string> order;
    Counter counter;
    CountdownOwner owner;
    owner.onReport = [&](Duration, bool) { order.push_back("countdown"); };
    // A local struct cannot use the local variables around it, so it reaches the shared order list
    // through a pointer.
    struct Second {
        std::vector<std::string>* order;
        void Hit() { order->push_back("second"); }
    } second{&order};
    EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_SEC,
                                TimeEvents::RegisterUpdateSecData({&second, &Second::Hit}));
    owner.Register(seconds(3));
    // Called directly, so exactly one pass runs without any frames.
    module().OnSecUpdate();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "countdown"}));
    EXPECT_EQ(owner.reports, (Reports{{seconds(2), false}}));
}

// A countdown callback that runs a tick itself (as a cheat or a test may): the inner pass
// takes a second off every countdown, then the outer one goes on with the entries it began
// with (each heard once per pass).
TEST_F(TimeModuleTest, ATickRunFromInsideACountdownCallbackCountsEveryoneOnce) {
    Create();
    CountdownOwner first;
    CountdownOwner second;
    bool nested = false;
    first.onReport = [&](Duration, bool) {
        // Limits the nesting to one level; otherwise each inner report would start yet another
        // pass.
        if (!nested) {
            nested = true;
            module().OnSecUpdate();
        }
    };
    first.Register(seconds(5));
    second.Register(seconds(5));
    module().OnSecUpdate();
    EXPECT_EQ(first.reports, (Reports{{seconds(4), false}, {seconds(3), false}}));
    // The inner pass brings second from 5 s to 4 s, and the outer one then reaches it and reports
    // 3 s.
    EXPECT_EQ(second.reports, (Reports{{seconds(4), false}, {seconds(3), false}}));
    module().OnSecUpdate();
    EXPECT_EQ(first.reports.back(), (Report{seconds(2), false}));
    EXPECT_EQ(second.reports.back(), (Report{seconds(2), false}));
}

}  // namespace
}  // namespace kyv::test
