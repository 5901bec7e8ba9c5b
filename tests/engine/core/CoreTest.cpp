/*
 * Pins down what callers of the core helpers depend on: how delegates compare and call, how
 * scratch lists are lent, how posted work reaches the draining thread, and which values the clock
 * and the random ranges give. The delegate tests bind small target types declared here, shaped to
 * expose a call that reaches the wrong object or function. The clock and random tests work on
 * process-wide state, so the clock fixture restores the time zone and unfreezes the clock after
 * each test, and the random test seeds before it compares.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Delegate.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/Reusable.h"
#include "engine/scene/Object.h"

namespace eng {
namespace {

// Does not derive from Object, so a delegate bound to it has no lifetime to watch. OnOther has the
// same signature as OnEvent, which leaves the function as the only difference when the two are
// compared.
struct Listener {
    int calls = 0;
    void OnEvent() { ++calls; }
    void OnOther() {}
};
void FreeFunction() {}

TEST(DelegateTest, EqualityFollowsFunctionAndTarget) {
    Listener a;
    Listener b;
    using D = Delegate<void()>;
    EXPECT_EQ(D(&a, &Listener::OnEvent), D(&a, &Listener::OnEvent)) << "built anew, still equal";
    EXPECT_NE(D(&a, &Listener::OnEvent), D(&b, &Listener::OnEvent));
    EXPECT_NE(D(&a, &Listener::OnEvent), D(&a, &Listener::OnOther));
    EXPECT_EQ(D(&FreeFunction), D(&FreeFunction));

    int captured = 0;
    D closure([&captured] { ++captured; });
    D copy = closure;
    D twin([&captured] { ++captured; });
    EXPECT_EQ(closure, copy);
    EXPECT_NE(closure, twin) << "a closure equals only its own copies";
    copy();
    EXPECT_EQ(captured, 1);

    int plain = 0;
    // A lambda without captures cannot use a local variable such as `plain`, but it can use a
    // static one. The pointer is set by a separate assignment because a static initialiser runs
    // once, and a repeated run of the test has a new `plain`.
    static int* plainCounter = nullptr;
    plainCounter = &plain;
    D captureless([] { ++*plainCounter; });
    captureless();
    EXPECT_EQ(plain, 1) << "a lambda without captures is a closure too";
    EXPECT_EQ(captureless, D(captureless));

    D bound(&a, &Listener::OnEvent);
    bound();
    EXPECT_EQ(a.calls, 1);
}

// A target that publishes its lifetime, as every scene object does.
struct LivingTarget : Object {
    int calls = 0;
    void OnEvent() { ++calls; }
    int Answer() const { return 42; }
};

TEST(DelegateTest, AMemberDelegateToAFreedObjectReadsEmptyAndCallsNothing) {
    auto target = std::make_unique<LivingTarget>();
    Delegate<void()> call(target.get(), &LivingTarget::OnEvent);
    Delegate<int()> answer(static_cast<const LivingTarget*>(target.get()), &LivingTarget::Answer);
    // Made while the target is alive, so that two separately built delegates to the same dead
    // object can be compared after the reset.
    const Delegate<void()> rebuilt(target.get(), &LivingTarget::OnEvent);
    ASSERT_TRUE(call);
    call();
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(call, rebuilt);

    target.reset();
    EXPECT_FALSE(call);
    EXPECT_FALSE(answer);
    call();  // nothing is called
    EXPECT_EQ(answer(), 0) << "a non-void result is a default value";
    EXPECT_EQ(call, rebuilt) << "equality still holds, so the entry can be unregistered";

    // Plain targets publish no lifetime and are called as before.
    Listener plain;
    Delegate<void()> unwatched(&plain, &Listener::OnEvent);
    EXPECT_TRUE(unwatched);
}

// Targets whose member functions sit behind a second base and a virtual override: the
// delegate must reach the right object and the right function.
struct FirstBase {
    virtual ~FirstBase() = default;
    int first = 1;
};
struct SecondBase {
    virtual ~SecondBase() = default;
    virtual void Take(std::unique_ptr<int> value, int& out) { out = *value; }
    int Tag() const { return tag; }
    int tag = 2;
};
struct Derived : FirstBase, SecondBase {
    void Take(std::unique_ptr<int> value, int& out) override { out = *value * 10; }
};
int Twice(int value) {
    return value * 2;
}

TEST(DelegateTest, CallsReachTheBoundObjectAndFunctionAndCopiesCallAlike) {
    Derived derived;
    SecondBase* second = &derived;  // a pointer into the middle of the object
    // The unique_ptr can only be moved, so the delegate must pass it on without copying, and `out`
    // must arrive as a reference or the write would be lost.
    Delegate<void(std::unique_ptr<int>, int&)> take(second, &SecondBase::Take);
    Delegate<int()> tag(static_cast<const SecondBase*>(second), &SecondBase::Tag);
    Delegate<int(int)> twice(&Twice);
    int out = 0;
    take(std::make_unique<int>(4), out);
    EXPECT_EQ(out, 40) << "a member pointer of the base calls the override";
    // Changed after binding: reading 7 and not 2 shows that the delegate refers to the object
    // itself, not to a copy of it.
    derived.tag = 7;
    EXPECT_EQ(tag(), 7);
    EXPECT_EQ(twice(21), 42);

    const auto copyOfTake = take;
    const auto copyOfTag = tag;
    copyOfTake(std::make_unique<int>(5), out);
    EXPECT_EQ(out, 50);
    EXPECT_EQ(copyOfTag(), 7);
    EXPECT_EQ(copyOfTake, take);
    EXPECT_EQ(Delegate<int(int)>(twice), twice);
}

TEST(DelegateTest, AnEmptyDelegateReadsFalseAndCallingItDoesNothing) {
    // The ways to be empty are no argument, a null function pointer and an empty std::function;
    // the last would throw std::bad_function_call if it were simply called.
    int (*none)(int) = nullptr;
    const Delegate<int(int)> empties[] = {Delegate<int(int)>(), Delegate<int(int)>(none),
                                          Delegate<int(int)>(std::function<int(int)>())};
    for (const auto& empty : empties) {
        EXPECT_FALSE(empty);
        EXPECT_EQ(empty(3), 0) << "a non-void result is a default value";
    }
    Delegate<void()> nothing;
    EXPECT_FALSE(nothing.InvokeIfLive());
    nothing();
}

TEST(ReusableTest, AUseBegunDuringAnotherGetsItsOwnListAndEveryUseStartsEmpty) {
    ScratchList<int> scratch;
    const int* kept = nullptr;
    {
        auto outer = scratch.Lend();
        outer.value().assign({1, 2, 3});
        kept = outer.value().data();
        auto inner = scratch.Lend();
        EXPECT_TRUE(inner.value().empty()) << "not the list in use";
        inner.value().push_back(9);
        EXPECT_EQ(outer.value(), (std::vector<int>{1, 2, 3}));
    }
    auto again = scratch.Lend();
    EXPECT_TRUE(again.value().empty());
    // One element fits in the room left from the three assigned earlier, so nothing is allocated
    // anew and the address can be compared with `kept`. That pointer is only compared, not read
    // through.
    again.value().push_back(4);
    EXPECT_EQ(again.value().data(), kept) << "the storage stays from one use to the next";
}

TEST(DispatcherTest, PostsFromManyThreadsAllRunOnDrainInPerThreadOrder) {
    MainThreadDispatcher dispatcher;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is copied because the loop goes on changing it while the thread runs; the posted job
        // copies `t` and `i` because it runs in Drain, after both loops have ended.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                dispatcher.Post([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    int ran = 0;
    for (auto& thread : threads) {
        thread.join();
    }
    // Draining after the joins means that all 8 * 500 = 4000 jobs are queued, and that this thread
    // alone touches `seen`, which therefore needs no lock.
    ran += dispatcher.Drain();
    EXPECT_EQ(ran, kThreads * kPerThread);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(list[i], i);
        }
    }
    bool reposted = false;
    dispatcher.Post([&] { dispatcher.Post([&] { reposted = true; }); });
    dispatcher.Drain();
    EXPECT_FALSE(reposted) << "work posted while draining waits for the next drain";
    dispatcher.Drain();
    EXPECT_TRUE(reposted);
}

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The text is copied before setenv, which may make the pointer from getenv stale. hadTz_
        // keeps an unset variable apart from an empty one, so that TearDown can restore either.
        oldTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
    }
    void TearDown() override {
        Clock::Unfreeze();
        if (hadTz_) {
            setenv("TZ", oldTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::string oldTz_;
    bool hadTz_ = false;
};

TEST_F(ClockTest, TicksCivilRoundTripAndKnownInstants) {
    EXPECT_EQ(CivilToTicks({1970, 1, 1, 0, 0, 0, 0}), kUnixEpochTicks);
    EXPECT_EQ(CivilToTicks({1, 1, 1, 0, 0, 0, 0}), 0);
    CivilDateTime leap{2024, 2, 29, 23, 59, 58, 1234567};
    EXPECT_EQ(TicksToCivil(CivilToTicks(leap)), leap);
}

TEST_F(ClockTest, FrozenClockMovesByDaysAndKnowsLocalMidnight) {
    Clock::FreezeLocal({2026, 12, 25, 23, 30, 0, 0});
    EXPECT_EQ(TicksToCivil(Clock::NowTicks()), (CivilDateTime{2026, 12, 25, 23, 30, 0, 0}));
    EXPECT_EQ(Clock::UtcNowTicks() + kTicksPerHour, Clock::NowTicks())
        << "Berlin is UTC+1 in winter";
    EXPECT_EQ(TicksToCivil(Clock::TodayTicks()), (CivilDateTime{2026, 12, 25, 0, 0, 0, 0}));
    // 23:30 plus 1800 seconds is exactly midnight, the first instant that belongs to the next day.
    Clock::AdvanceSeconds(1800);
    EXPECT_EQ(TicksToCivil(Clock::TodayTicks()), (CivilDateTime{2026, 12, 26, 0, 0, 0, 0}));
    // From 26 December 2026, 200 days lead to 14 July 2027, when Berlin is at UTC+2.
    Clock::AdvanceDays(200);
    EXPECT_EQ(Clock::NowTicks() - Clock::UtcNowTicks(), 2 * kTicksPerHour) << "summer time";
    EXPECT_EQ(Clock::UnixMilliseconds(),
              (Clock::UtcNowTicks() - kUnixEpochTicks) / kTicksPerMillisecond);
}

TEST_F(ClockTest, Iso8601ParseAndFormat) {
    struct Case {
        const char* text;
        bool valid;
        CivilDateTime civil;
        std::optional<std::int64_t> offset;
    };
    // Ticks keep the time as written, with the offset beside them: with +01:00 the civil hour
    // stays 21 and is not turned into UTC. No zone gives no offset, while Z gives zero. The
    // fraction counts ten-millionths of a second, so .5 is 5000000.
    const Case cases[] = {
        {"2026-12-25T21:03:32", true, {2026, 12, 25, 21, 3, 32, 0}, std::nullopt},
        {"2026-12-25T21:03:32.5Z", true, {2026, 12, 25, 21, 3, 32, 5000000}, 0},
        {"2026-12-25T21:03:32.1234567+01:00",
         true,
         {2026, 12, 25, 21, 3, 32, 1234567},
         kTicksPerHour},
        {"2026-06-01T00:00:00-05:30",
         true,
         {2026, 6, 1, 0, 0, 0, 0},
         -(5 * kTicksPerHour + 30 * kTicksPerMinute)},
        {"2026-13-01T00:00:00", false, {}, std::nullopt},
        {"yesterday", false, {}, std::nullopt},
        {"2026-12-25T21:03:32 trailing", false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseIso8601(c.text);
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (!c.valid) {
            continue;
        }
        EXPECT_EQ(TicksToCivil(parsed->ticks), c.civil);
        EXPECT_EQ(parsed->offsetTicks, c.offset);
        EXPECT_EQ(FormatIso8601(parsed->ticks, parsed->offsetTicks, true), c.text);
    }
}

TEST(RandomTest, SeededRangesRepeatAndStayInBounds) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(Random::RangeInclusive(1, 3));
    }
    Random::Seed(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Random::RangeInclusive(1, 3), first[i]);
    }
    bool sawMax = false;
    // With even odds, 200 draws would miss 3 with a chance of (2/3)^200, about 10^-35.
    for (int i = 0; i < 200; ++i) {
        int v = Random::RangeInclusive(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawMax |= v == 3;
        int e = Random::RangeExclusive(0, 2);
        ASSERT_TRUE(e == 0 || e == 1);
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMax) << "the upper bound is included";
    // With equal bounds the exclusive range has no member, and the lower bound comes back.
    EXPECT_EQ(Random::RangeExclusive(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Random::Range(3.0f, 3.0f), 3.0f) << "an empty range gives its one value";
    }
}

}  // namespace
}  // namespace eng
