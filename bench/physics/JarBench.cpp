// A jar of convex pieces (5 to 8 points, 0.3 to 1.2 units across) dropped one after the
// other and left to settle, run through the engine's physics layer and, in the same run,
// through the same world built directly on Box2D. Reports both times, their ratio and how
// long after the last drop every piece was asleep.
//
// Counters: layer_ms / box2d_ms (wall time of the drop-and-settle loop), ratio (layer over
// Box2D), sleep_after_last_drop_s (simulated seconds until no body was awake; -1 when the
// pile still had awake bodies 10 s after the last drop) and pose_gap (largest distance
// between a piece's final place in the two worlds: 0 means both evolved identically, so the
// times compare the same work).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "engine/app/Application.h"
#include "engine/math/Affine2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Vec2;

constexpr float kStep = 0.02f;
constexpr int kStepsBetweenDrops = 2;
constexpr float kDropSpeed = -10.0f;
constexpr float kJarWidth = 8.0f;
constexpr int kLanes = 6;
constexpr float kMaxSettleSeconds = 10.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct Piece {
    std::vector<Vec2> points;
    Vec2 position;
    float angleDegrees;
};

struct Setup {
    std::vector<Piece> pieces;
    float jarHeight;
};

// Pieces on a circle of random size, with jittered corners so each is convex and distinct.
Setup MakeSetup(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> corners(5, 8);
    std::uniform_real_distribution<float> size(0.3f, 1.2f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    Setup setup;
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        Piece p;
        int k = corners(rng);
        float r = size(rng) * 0.5f;
        for (int c = 0; c < k; ++c) {
            float step = 2.0f * eng::kPi / static_cast<float>(k);
            float a = step * (static_cast<float>(c) + 0.3f * unit(rng));
            p.points.push_back({r * std::cos(a), r * std::sin(a)});
        }
        area += 0.5f * static_cast<float>(k) * r * r *
                std::sin(2.0f * eng::kPi / static_cast<float>(k));
        p.angleDegrees = angle(rng);
        setup.pieces.push_back(std::move(p));
    }
    // Tall enough for the pile at a loose packing, plus room above it to drop from.
    setup.jarHeight = area / (kJarWidth * 0.8f) + 2.0f;
    float laneWidth = (kJarWidth - 1.6f) / static_cast<float>(kLanes - 1);
    for (int i = 0; i < count; ++i) {
        float x = -kJarWidth * 0.5f + 0.8f + laneWidth * static_cast<float>(i % kLanes);
        setup.pieces[static_cast<std::size_t>(i)].position = {x + 0.1f * unit(rng),
                                                              setup.jarHeight};
    }
    return setup;
}

std::vector<Vec2> JarPoints(float height) {
    float h = kJarWidth * 0.5f;
    return {{-h, height}, {-h, 0.0f}, {h, 0.0f}, {h, height}};
}

struct Result {
    double seconds = 0.0;
    // Simulated seconds from the last drop until every piece slept (negative: never).
    double settle = -1.0;
    // Where the pieces ended, in drop order.
    std::vector<Vec2> finalPositions;
};

template <typename Drop, typename AllAsleep, typename Step>
Result Run(const Setup& setup, Drop&& drop, AllAsleep&& allAsleep, Step&& step) {
    auto start = std::chrono::steady_clock::now();
    int steps = 0;
    std::size_t dropped = 0;
    int lastDropStep = 0;
    int settleLimit = static_cast<int>(kMaxSettleSeconds / kStep);
    Result result;
    while (true) {
        if (dropped < setup.pieces.size() && steps % kStepsBetweenDrops == 0) {
            drop(setup.pieces[dropped++]);
            lastDropStep = steps;
        }
        step();
        ++steps;
        if (dropped == setup.pieces.size()) {
            if (allAsleep()) {
                result.settle = (steps - lastDropStep) * kStep;
                break;
            }
            if (steps - lastDropStep > settleLimit) {
                break;
            }
        }
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

Result RunLayer(const Setup& setup) {
    eng::Application app;
    eng::Scene& scene = app.scene();
    auto& world = scene.AddSystem<eng::PhysicsWorld2D>();
    world.SetIterations(kVelocityIterations, kPositionIterations);
    scene.CreateGameObject("jar").AddComponent<eng::EdgeCollider2D>().SetPoints(
        JarPoints(setup.jarHeight));
    world.SyncTransforms();  // the jar exists before the first piece, as in the Box2D run
    std::vector<eng::Rigidbody2D*> bodies;
    Result result = Run(
        setup,
        [&](const Piece& p) {
            eng::GameObject& o = scene.CreateGameObject("piece");
            o.transform().SetPosition({p.position.x, p.position.y, 0.0f});
            o.transform().SetRotationZ(p.angleDegrees);
            auto& body = o.AddComponent<eng::Rigidbody2D>();
            o.AddComponent<eng::PolygonCollider2D>().SetPoints(p.points);
            body.SetVelocity({0.0f, kDropSpeed});
            bodies.push_back(&body);
        },
        [&] { return world.awakeBodyCount() == 0; }, [&] { scene.FixedStep(kStep); });
    for (eng::Rigidbody2D* body : bodies) {
        result.finalPositions.push_back(body->position());
    }
    return result;
}

Result RunRaw(const Setup& setup) {
    b2World world(b2Vec2(0.0f, -9.81f));
    {
        b2BodyDef def;
        b2Body* jar = world.CreateBody(&def);
        std::vector<Vec2> pts = JarPoints(setup.jarHeight);
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(pts[i].x, pts[i].y), b2Vec2(pts[i + 1].x, pts[i + 1].y));
            b2FixtureDef fd;
            fd.shape = &edge;
            fd.friction = 0.4f;
            jar->CreateFixture(&fd);
        }
    }
    std::vector<b2Body*> bodies;
    Result result = Run(
        setup,
        [&](const Piece& p) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.position.x, p.position.y);
            def.angle = p.angleDegrees * eng::kDegToRad;
            def.angularDamping = 0.05f;
            def.linearVelocity.Set(0.0f, kDropSpeed);
            b2Body* body = world.CreateBody(&def);
            // The very points the layer hands Box2D (same float operations), so that both
            // worlds evolve alike and the times compare like for like.
            eng::Vec3 pos{p.position.x, p.position.y, 0.0f};
            eng::Vec3 euler{0.0f, 0.0f, p.angleDegrees};
            eng::Affine2D toBody = eng::Affine2D::TRS(pos, euler, eng::Vec3::One()).Inverse() *
                                   eng::Affine2D::TRS(pos, euler, eng::Vec3::One());
            std::vector<Vec2> local;
            for (Vec2 q : p.points) {
                local.push_back(toBody.TransformPoint(q));
            }
            std::vector<Vec2> piece = eng::convex::Decompose(local).pieces.at(0);
            b2Vec2 v[b2_maxPolygonVertices];
            for (std::size_t i = 0; i < piece.size(); ++i) {
                v[i].Set(piece[i].x, piece[i].y);
            }
            b2PolygonShape shape;
            shape.Set(v, static_cast<int>(piece.size()));
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            // A mass of 1 whatever the size, as the layer gives by default.
            b2MassData md;
            body->GetMassData(&md);
            float c2 = b2Dot(md.center, md.center);
            b2MassData one{1.0f, md.center, (md.I - md.mass * c2) * (1.0f / md.mass) + 1.0f * c2};
            body->SetMassData(&one);
            bodies.push_back(body);
        },
        [&] {
            for (b2Body* b : bodies) {
                if (b->IsAwake()) {
                    return false;
                }
            }
            return true;
        },
        [&] { world.Step(kStep, kVelocityIterations, kPositionIterations); });
    for (b2Body* body : bodies) {
        result.finalPositions.push_back({body->GetPosition().x, body->GetPosition().y});
    }
    return result;
}

void BM_JarLayerVersusBox2D(benchmark::State& state) {
    Setup setup = MakeSetup(static_cast<int>(state.range(0)), 1234u);
    double layer = 0.0;
    double raw = 0.0;
    double settleLayer = 0.0;
    double settleRaw = 0.0;
    double gap = 0.0;
    int runs = 0;
    for (auto _ : state) {
        Result r = RunRaw(setup);
        Result l = RunLayer(setup);
        state.SetIterationTime(l.seconds);
        layer += l.seconds;
        raw += r.seconds;
        settleLayer = l.settle;
        settleRaw = r.settle;
        gap = 0.0;
        for (std::size_t i = 0; i < l.finalPositions.size() && i < r.finalPositions.size(); ++i) {
            gap = std::max(
                gap, static_cast<double>(Vec2::Distance(l.finalPositions[i], r.finalPositions[i])));
        }
        ++runs;
    }
    state.counters["layer_ms"] = 1000.0 * layer / runs;
    state.counters["box2d_ms"] = 1000.0 * raw / runs;
    state.counters["ratio"] = layer / raw;
    state.counters["sleep_after_last_drop_s"] = settleLayer;
    state.counters["box2d_sleep_after_last_drop_s"] = settleRaw;
    // 0 when both worlds moved every piece identically.
    state.counters["pose_gap"] = gap;
}

BENCHMARK(BM_JarLayerVersusBox2D)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
