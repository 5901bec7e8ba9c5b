/*
 * Checks what the time module makes of a pause and the resume after it. PauseFor moves the frozen
 * wall clock between the two reports; on resume the time away is taken off the countdowns in one
 * step and added to the stored interstitial time. PauseFor runs no frames, so reports seen right
 * after it come from the resume itself and not from a tick. The last tests change the registry
 * from inside that correction.
 */
#include "TimeModuleFixture.h"

#include "game/core/time/IFullAdsCooldown.h"

namespace kyv::test {
namespace {

using Reports = std::vector<Report>;

// Stands in for the services hub's interstitial cooldown.
class CooldownHolder : public eng::Component, public IFullAdsCooldown {
  public:
    // A negative value stands for no interstitial so far, while zero is a real time.
    float lastFullAdsTime = -1.0f;
    float GetTimeShowFullAds() const override { return lastFullAdsTime; }
    void SetTimeShowFullAds(float time) override { lastFullAdsTime = time; }
};

class PauseResumeTest : public TimeModuleTest {
  protected:
    // The module made and through its first frame (the engine reports pauses only to
    // started components).
    void Start() {
        Create();
        Frames(1);
    }

    void PauseFor(double secondsAway) {
        app().SetPaused(true);
        // The clock has to move between the two calls, since the time away is what passes from one
        // to the other.
        eng::Clock::AdvanceSeconds(secondsAway);
        app().SetPaused(false);
    }
};

TEST_F(PauseResumeTest, APauseOfTenMinutesTakesTenMinutesOffEveryCountdown) {
    Start();
    CountdownOwner shortOne;
    CountdownOwner longOne;
    shortOne.Register(minutes(4));
    longOne.Register(minutes(15));

    PauseFor(600);

    // 4 min less 10 min is -6 min, reported once as finished, while 15 min less 10 min leaves 5
    // min and the entry stays. Ten minutes away give one report each, not 600.
    EXPECT_EQ(shortOne.reports, (Reports{{minutes(-6), true}}));
    EXPECT_EQ(longOne.reports, (Reports{{minutes(5), false}}));
    ASSERT_EQ(module().Countdowns().size(), 1u);
    EXPECT_EQ(module().Countdowns()[0].second, minutes(5));
    Ticks(1);
    EXPECT_EQ(shortOne.reports.size(), 1u);
    EXPECT_EQ(longOne.reports.back(), (Report{minutes(5) - seconds(1), false}));
}

TEST_F(PauseResumeTest, NothingTicksWhilePaused) {
    Start();
    Counter counter;
    RegisterSec(counter);
    CountdownOwner owner;
    owner.Register(seconds(30));
    app().SetPaused(true);
    EXPECT_TRUE(module().isPauseUpdate());
    // 300 frames at the default length are five seconds, enough for five ticks if the pause did
    // not hold them back.
    Frames(300);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_TRUE(owner.reports.empty());
    app().SetPaused(false);
    EXPECT_FALSE(module().isPauseUpdate());
    Ticks(1);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(PauseResumeTest, AResumeWithoutAPauseBeforeItIsIgnored) {
    Start();
    CountdownOwner owner;
    owner.Register(seconds(30));
    // An hour goes by on the wall clock, so a resume that took it for time away would finish the
    // 30 s countdown at once.
    eng::Clock::AdvanceSeconds(3600);
    app().scene().SendApplicationPause(false);  // the report at start-up
    EXPECT_TRUE(owner.reports.empty());
    EXPECT_EQ(module().Countdowns()[0].second, seconds(30));
}

TEST_F(PauseResumeTest, TheTimeAwayMovesTheInterstitialCooldown) {
    Start();
    // The holder is only placed in the scene; no call here hands it to the module, which has to
    // find it there.
    auto& holder = app().scene().CreateGameObject("Services").AddComponent<CooldownHolder>();
    holder.lastFullAdsTime = 100.0f;
    PauseFor(90.5);
    // 100 s plus 90.5 s away: the half second is kept.
    EXPECT_FLOAT_EQ(holder.lastFullAdsTime, 190.5f);
}

TEST_F(PauseResumeTest, NoInterstitialYetStaysNoInterstitial) {
    Start();
    auto& holder = app().scene().CreateGameObject("Services").AddComponent<CooldownHolder>();
    holder.lastFullAdsTime = -1.0f;
    PauseFor(600);
    // -1 + 600 would read as an interstitial shown 599 s after start.
    EXPECT_FLOAT_EQ(holder.lastFullAdsTime, -1.0f);
    // Zero is moved like other real times, 0 + 30 = 30, so only a negative value may be left
    // alone.
    holder.lastFullAdsTime = 0.0f;
    PauseFor(30);
    EXPECT_FLOAT_EQ(holder.lastFullAdsTime, 30.0f);
}

TEST_F(PauseResumeTest, ACountdownThatRegistersAgainDuringTheCorrectionKeepsItsNewTime) {
    Start();
    CountdownOwner repeating;
    CountdownOwner extended;
    // Finished while away: starts its next round from the callback.
    repeating.onReport = [&](Duration, bool finished) {
        if (finished) {
            repeating.Register(minutes(30));
        }
    };
    // Still running: its owner sets a new time from the callback.
    extended.onReport = [&](Duration, bool) { extended.Register(minutes(60)); };
    repeating.Register(minutes(4));
    extended.Register(minutes(20));

    PauseFor(600);

    EXPECT_EQ(repeating.reports, (Reports{{minutes(-6), true}}));
    EXPECT_EQ(extended.reports, (Reports{{minutes(10), false}}));
    // The new times stand in full: neither the 30 min nor the 60 min loses the ten minutes that
    // were being applied when they were set.
    const auto countdowns = module().Countdowns();
    ASSERT_EQ(countdowns.size(), 2u);
    // Each keeps its place in the registry.
    EXPECT_TRUE(countdowns[0].first == repeating.Callback());
    EXPECT_EQ(countdowns[0].second, minutes(30));
    EXPECT_TRUE(countdowns[1].first == extended.Callback());
    EXPECT_EQ(countdowns[1].second, minutes(60));
}

TEST_F(PauseResumeTest, ACountdownUnregisteredDuringTheCorrectionStaysGone) {
    Start();
    CountdownOwner owner;
    // The entry goes while its own report is being delivered, so the 19 min worked out for it must
    // not be put back into the registry afterwards.
    owner.onReport = [&](Duration, bool) { owner.Unregister(); };
    owner.Register(minutes(20));
    PauseFor(60);
    EXPECT_EQ(owner.reports, (Reports{{minutes(19), false}}));
    EXPECT_TRUE(module().Countdowns().empty());
}

}  // namespace
}  // namespace kyv::test
