// Resting piles: random convex pieces dropped one every 0.1 s into a jar 10 units wide under
// the board's strong gravity, 3 units above the landed pile, 50 to 400 of them, several
// seeded setups each. After the last
// drop the jar is stepped until no body is awake; then every piece is woken without any push
// (as a merge wakes the jar) and the pile is stepped for 3 s more. A pile put to rest where
// it really rests does not move when woken.
//
// Counters (per setup):
//   rest_s        simulated seconds from the last drop until no body is awake (-1: not
//                 within 10 s)
//   slump_max     the farthest any piece moved in the 3 s after the wake (world units)
//   slump_speed   the fastest any piece moved in those 3 s (units per second)
//   moved         how many pieces moved farther than 0.05 units in those 3 s
//   drop_ms       mean step cost while pieces are being dropped
//   settle_ms     mean step cost from the last drop until rest
//   rest_ms       mean step cost over 1 s once the pile rests
//
// The world: gravity -30 units/s², friction 0.5, bounciness 0.05, linear damping 0.2,
// angular damping 0.5, density 1, steps of 0.02 s with 8 velocity and 3 position
// iterations; pieces of 5 to 8 corners, 0.45 to 0.75 units across their middle, each
// dropped with a downward impulse of 10. Pass --benchmark_filter=Unfrozen for the same
// setups with the engine's resting rule switched off (Box2D's own sleeping only).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bench/physics/BoardJar.h"
#include "engine/app/Application.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Vec2;
using namespace bench::jar;

constexpr float kJarHeight = 80.0f;
constexpr int kRestLimitSteps = 500;  // 10 s
constexpr int kRestingSteps = 50;     // 1 s
constexpr int kWokenSteps = 150;      // 3 s
// A woken resting pile should move no piece farther than this without a push.
constexpr float kSlumpLimit = 0.05f;
// A piece slower than this (units per second) has landed.
constexpr float kLandedSpeed = 1.0f;

// A convex piece: corners on a circle at uneven angles and radii.
std::vector<Vec2> RandomPiece(std::mt19937& rng) {
    std::uniform_int_distribution<int> corners(5, 8);
    std::uniform_real_distribution<float> radius(0.45f, 0.75f);
    std::uniform_real_distribution<float> jitter(-0.25f, 0.25f);
    const int n = corners(rng);
    const float r = radius(rng);
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        const float angle = (static_cast<float>(i) + jitter(rng)) * 6.2831853f / n;
        const float reach = r * (1.0f + 0.5f * jitter(rng));
        points.push_back({reach * std::cos(angle), reach * std::sin(angle)});
    }
    return points;
}

class Jar {
  public:
    explicit Jar(bool resting) : scene_(app_.scene()) {
        world_ = &AddWorld(scene_);
        if (!resting) {
            eng::SettleSettings2D settle;
            settle.enabled = false;
            world_->SetSettleSettings(settle);
        }
        AddJar(scene_, kJarHeight, false);
    }

    void Drop(const std::vector<Vec2>& path, Vec2 at, float angleDegrees) {
        bodies_.push_back(&DropPiece(scene_, path, at, angleDegrees));
    }
    // The top of the pile (the highest centre of a piece that is no longer falling), for
    // where the next one drops: pieces still in the air do not raise the drop line.
    float Top() const {
        float top = 0.0f;
        for (const eng::Rigidbody2D* body : bodies_) {
            if (body->velocity().SqrLength() < kLandedSpeed * kLandedSpeed) {
                top = std::max(top, body->position().y);
            }
        }
        return top;
    }
    void Step() { scene_.FixedStep(kStep); }
    int Awake() const { return world_->awakeBodyCount(); }
    void WakeAll() {
        for (eng::Rigidbody2D* body : bodies_) {
            body->WakeUp();
        }
    }
    std::vector<Vec2> Positions() const {
        std::vector<Vec2> at;
        for (const eng::Rigidbody2D* body : bodies_) {
            at.push_back(body->position());
        }
        return at;
    }
    float FastestSpeed() const {
        float fastest = 0.0f;
        for (const eng::Rigidbody2D* body : bodies_) {
            fastest = std::max(fastest, body->velocity().Length());
        }
        return fastest;
    }

  private:
    eng::Application app_;
    eng::Scene& scene_;
    eng::PhysicsWorld2D* world_ = nullptr;
    std::vector<eng::Rigidbody2D*> bodies_;
};

void Run(benchmark::State& state, bool resting) {
    const int pieces = static_cast<int>(state.range(0));
    const auto seed = static_cast<unsigned>(state.range(1));
    double dropMs = 0.0;
    double settleMs = 0.0;
    double restMs = 0.0;
    double restSeconds = -1.0;
    double slump = 0.0;
    double slumpSpeed = 0.0;
    int moved = 0;
    for (auto _ : state) {
        std::mt19937 rng(seed * 7919u + static_cast<unsigned>(pieces));
        std::uniform_real_distribution<float> x(-kJarWidth * 0.5f + 0.8f, kJarWidth * 0.5f - 0.8f);
        std::uniform_real_distribution<float> angle(-30.0f, 30.0f);
        Jar jar(resting);
        Timer total;
        int dropSteps = 0;
        Timer dropping;
        for (int i = 0; i < pieces; ++i) {
            const std::vector<Vec2> path = RandomPiece(rng);
            jar.Drop(path, {x(rng), jar.Top() + 3.0f}, angle(rng));
            for (int s = 0; s < kStepsBetweenDrops; ++s, ++dropSteps) {
                jar.Step();
            }
        }
        dropMs = dropping.ElapsedMs() / dropSteps;

        Timer settling;
        int settleSteps = 0;
        while (settleSteps < kRestLimitSteps && jar.Awake() > 0) {
            jar.Step();
            ++settleSteps;
        }
        settleMs = settleSteps > 0 ? settling.ElapsedMs() / settleSteps : 0.0;
        restSeconds = jar.Awake() == 0 ? settleSteps * kStep : -1.0;

        Timer rest;
        for (int s = 0; s < kRestingSteps; ++s) {
            jar.Step();
        }
        restMs = rest.ElapsedMs() / kRestingSteps;

        const std::vector<Vec2> before = jar.Positions();
        jar.WakeAll();
        slump = 0.0;
        slumpSpeed = 0.0;
        for (int s = 0; s < kWokenSteps; ++s) {
            jar.Step();
            slumpSpeed = std::max(slumpSpeed, static_cast<double>(jar.FastestSpeed()));
        }
        const std::vector<Vec2> after = jar.Positions();
        moved = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const double distance = Vec2::Distance(before[i], after[i]);
            slump = std::max(slump, distance);
            moved += distance > kSlumpLimit ? 1 : 0;
        }
        state.SetIterationTime(total.ElapsedMs() / 1000.0);
    }
    state.counters["rest_s"] = restSeconds;
    state.counters["slump_max"] = slump;
    state.counters["slump_speed"] = slumpSpeed;
    state.counters["moved"] = moved;
    state.counters["drop_ms"] = dropMs;
    state.counters["settle_ms"] = settleMs;
    state.counters["rest_ms"] = restMs;
}

void BM_PileRest(benchmark::State& state) {
    Run(state, true);
}
void BM_PileRestUnfrozen(benchmark::State& state) {
    Run(state, false);
}

void Setups(benchmark::internal::Benchmark* b) {
    for (int pieces : {50, 100, 200, 400}) {
        for (int seed : {1, 2, 3}) {
            b->Args({pieces, seed});
        }
    }
    b->ArgNames({"pieces", "seed"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_PileRest)->Apply(Setups);
BENCHMARK(BM_PileRestUnfrozen)->Apply(Setups);

}  // namespace

BENCHMARK_MAIN();
