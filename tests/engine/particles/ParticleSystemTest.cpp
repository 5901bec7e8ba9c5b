/*
 * Checks the particle system's life cycle, motion and random draws with fixed time steps. Tests of
 * playing and stopping mostly advance whole application frames of 0.05 s, while those of exact
 * counts or motion call Simulate on the system directly. A system counts as stopped only when it
 * has ceased to emit and its last particle is gone, and its listeners hear of it then. The
 * expected numbers follow from the settings, so a change to a duration, rate or lifetime changes
 * the counts and the frames needed.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// A one-shot effect as pooled effects use it: one burst, no steady emission.
ParticleSettings OneShot() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 12}};
    // A lifetime of 0.3 s ends before the 0.5 s cycle does, which leaves a stretch with no
    // particles while the system still plays.
    s.startLifetime = {0.3f};
    s.startSpeed = {1.0f, 2.0f};
    return s;
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time and the random source are shared by the whole process, so each test starts them
        // afresh and does not depend on the one before.
        Time::Reset();
        Random::Seed(11);
    }
    void TearDown() override { Time::Reset(); }

    Application app;
    // Members are initialized in the order they are declared, so app has to stay above this
    // reference into it.
    Scene& scene = app.scene();
};

TEST_F(ParticleSystemTest, OneShotBurstsThenReportsStoppedOnceAndRunsItsStopAction) {
    GameObject& effect = scene.CreateGameObject("mergeParticle");
    effect.transform().SetPosition({3, 4, 0});
    ParticleSettings settings = OneShot();
    settings.stopAction = ParticleStopAction::Disable;
    auto& ps = effect.AddComponent<ParticleSystem>(settings);
    int stopped = 0;
    ps.AddStoppedListener([&](ParticleSystem& s) {
        ++stopped;
        EXPECT_TRUE(s.isStopped());
    });
    EXPECT_TRUE(ps.isPlaying());  // played when enabled

    app.RunFrame(0.05f);
    EXPECT_EQ(ps.particleCount(), 12);
    // Start speeds are 1 to 2, so an exact match shows that particles are not moved in the frame
    // that emits them.
    for (const Particle& p : ps.particles()) {
        EXPECT_EQ(p.position, (Vec3{3, 4, 0}));  // just emitted at the emitter
    }
    app.RunFrames(6, 0.05f);  // 0.35 s: the burst has died, the cycle runs on
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(stopped, 0);

    // Eleven frames make 0.55 s. The stop waited for the cycle's end, although the last particle
    // had died earlier.
    app.RunFrames(4, 0.05f);  // past the 0.5 s duration
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(ps.isStopped());
    // The Disable stop action has switched the object off, which is how a pooled effect puts
    // itself away.
    EXPECT_FALSE(effect.activeSelf());

    // Taken from the pool again: it replays by itself.
    effect.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    app.RunFrame(0.05f);
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleSystemTest, EmitBurstsAtAPointEvenWhenStoppedAndReportsWhenTheyDie) {
    GameObject& effect = scene.CreateGameObject("smoke");
    ParticleSettings settings = OneShot();
    settings.playOnAwake = false;
    auto& ps = effect.AddComponent<ParticleSystem>(settings);
    int stopped = 0;
    ps.AddStoppedListener([&](ParticleSystem&) { ++stopped; });
    EXPECT_TRUE(ps.isStopped());

    ps.Emit(5, {-1, 2, 0});
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_FALSE(ps.isPlaying());
    // Live particles from Emit give a third state: the system is not playing, yet not stopped
    // until they die.
    EXPECT_FALSE(ps.isStopped());
    EXPECT_EQ(ps.particles().front().position, (Vec3{-1, 2, 0}));
    // Seven frames make 0.35 s, just past the 0.3 s lifetime.
    app.RunFrames(7, 0.05f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsTheLiveParticles) {
    for (StopBehavior behavior : {StopBehavior::StopEmitting, StopBehavior::StopEmittingAndClear}) {
        GameObject& effect = scene.CreateGameObject("fire");
        ParticleSettings settings;
        settings.rateOverTime = 40.0f;
        settings.startLifetime = {1.0f};
        auto& ps = effect.AddComponent<ParticleSystem>(settings);
        int stopped = 0;
        ps.AddStoppedListener([&](ParticleSystem&) { ++stopped; });
        app.RunFrames(10, 0.05f);
        const int alive = ps.particleCount();
        // 40 per second over 10 frames of 0.05 s is 20. The margin of one allows for rounding in
        // the summed time steps.
        EXPECT_NEAR(alive, 20, 1);

        ps.Stop(true, behavior);
        EXPECT_FALSE(ps.isPlaying());
        if (behavior == StopBehavior::StopEmittingAndClear) {
            EXPECT_EQ(ps.particleCount(), 0);
            // Clearing leaves nothing to wait for, so the report comes from Stop itself, before
            // another frame runs.
            EXPECT_EQ(stopped, 1);
            continue;
        }
        EXPECT_EQ(ps.particleCount(), alive);
        EXPECT_FALSE(ps.isStopped());
        // This brings the time to 0.75 s, so even a particle born at the start has not reached its
        // 1 s.
        app.RunFrames(5, 0.05f);
        EXPECT_EQ(ps.particleCount(), alive);  // no new ones; the oldest live for 1 s
        // Now at 1.75 s. The youngest were born by 0.5 s and so died by about 1.5 s.
        app.RunFrames(20, 0.05f);
        EXPECT_EQ(ps.particleCount(), 0);
        EXPECT_EQ(stopped, 1);
    }
}

TEST_F(ParticleSystemTest, LoopingSystemRepeatsItsBurstsEveryCycle) {
    ParticleSettings settings;
    settings.duration = 0.25f;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 2}, {0.125f, 1}};
    settings.startLifetime = {10.0f};
    settings.maxParticles = 100;
    GameObject& effect = scene.CreateGameObject("sparkle");
    auto& ps = effect.AddComponent<ParticleSystem>(settings);
    // A step of zero length still fires the burst due at time 0.
    ps.Simulate(0.0f);
    EXPECT_EQ(ps.particleCount(), 2);
    // Four cycles in one long step; the fifth begins right at its end and bursts in the next.
    ps.Simulate(1.0f);
    // The first cycle had already given 2 and adds 1 at 0.125 s, then three full cycles give 3
    // each: 12 in all. None has died, as they live for 10 s.
    EXPECT_EQ(ps.particleCount(), 2 + 1 + 3 * 3);

    ps.settings.maxParticles = 14;
    // The fifth cycle would add 3 and make 15, so the limit of 14 cuts off one.
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 14);  // capped
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeAndShrinkOverTheirLife) {
    ParticleSettings settings;
    settings.playOnAwake = false;
    settings.startSpeed = {2.0f};
    // With direction and spread at zero, the particle starts straight along +x at speed 2.
    settings.direction = 0.0f;
    settings.spread = 0.0f;
    settings.gravity = {0, -10, 0};
    settings.startLifetime = {1.0f};
    settings.startSize = {0.4f};
    settings.endSizeFactor = 0.5f;
    settings.startColor = Color::White();
    settings.endColor = Color::White().WithAlpha(0.0f);
    GameObject& effect = scene.CreateGameObject("trail");
    auto& ps = effect.AddComponent<ParticleSystem>(settings);
    ps.Emit(1);
    // Half of the 1 s life in one step: x is 2 * 0.5 = 1. Gravity first makes the vertical speed
    // -5, and that moves y by -5 * 0.5 = -2.5, where many small steps would approach -1.25. Size
    // is halfway from 0.4 to 0.2, and alpha halfway from 1 to 0.
    ps.Simulate(0.5f);
    const Particle& p = ps.particles().front();
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.y, -2.5f, 1e-4f);  // one explicit step of gravity
    EXPECT_NEAR(p.size, 0.3f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheEmitter) {
    ParticleSettings settings;
    settings.playOnAwake = false;
    settings.startSpeed = {0.0f};
    settings.simulationSpace = SimulationSpace::Local;
    GameObject& effect = scene.CreateGameObject("burn");
    effect.transform().SetPosition({1, 1, 0});
    auto& ps = effect.AddComponent<ParticleSystem>(settings);
    ps.Emit(1);
    // The emitter moves after the emission. A particle kept in world space would have stayed at x
    // = 1.
    effect.transform().SetPosition({5, 1, 0});
    EXPECT_EQ(ps.WorldPosition(ps.particles().front()), (Vec3{5, 1, 0}));
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsUnlessAskedNotTo) {
    ParticleSettings settings;
    settings.playOnAwake = false;
    GameObject& root = scene.CreateGameObject("explosion");
    GameObject& child = scene.CreateGameObject("sparks", &root.transform());
    auto& parentSystem = root.AddComponent<ParticleSystem>(settings);
    auto& childSystem = child.AddComponent<ParticleSystem>(settings);
    parentSystem.Play(false);
    EXPECT_FALSE(childSystem.isPlaying());
    // The parent is already playing here, yet the call must still reach the child.
    parentSystem.Play();
    EXPECT_TRUE(childSystem.isPlaying());
    parentSystem.Pause();
    EXPECT_TRUE(childSystem.isPaused());
    parentSystem.Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(childSystem.isStopped());
    EXPECT_TRUE(parentSystem.isStopped());
}

// A system draws its random values from a stream of its own: emitting takes nothing from the
// game's shared source (so an effect never shifts what a seeded run spawns), and two systems
// made alike after the same seed emit alike.
TEST_F(ParticleSystemTest, EmittingLeavesTheGamesRandomSourceAloneAndRepeatsFromASeed) {
    ParticleSettings settings = OneShot();
    // A range of speeds and a shape radius give each emission something random to draw, without
    // which the test would show nothing.
    settings.startSpeed = {1.0f, 5.0f};
    settings.shapeRadius = 0.5f;
    auto speeds = [&](bool emit) {
        Random::Seed(21);
        auto& system = scene.CreateGameObject("Effect").AddComponent<ParticleSystem>(settings);
        if (emit) {
            system.Emit(200);
        }
        std::vector<float> out;
        for (const Particle& p : system.particles()) {
            out.push_back(p.velocity.x);
        }
        // The next shared value serves as a probe: it matches between runs only if each drew
        // equally often from the shared source after seeding.
        return std::pair{out, Random::Value()};
    };
    // The quiet run creates a system but emits nothing, so its probe already includes whatever
    // creation itself draws.
    const auto [quiet, afterQuiet] = speeds(false);
    const auto [first, afterFirst] = speeds(true);
    const auto [second, afterSecond] = speeds(true);
    EXPECT_TRUE(quiet.empty());
    EXPECT_EQ(afterFirst, afterQuiet) << "200 particles drew nothing from the game's source";
    EXPECT_EQ(afterSecond, afterQuiet);
    ASSERT_EQ(first.size(), 200u);
    // Exact equality of floats is right here, since the same draws go through the same arithmetic.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace eng
