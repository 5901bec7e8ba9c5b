// A full jar of stickers: pieces with the traced outlines of the generated sticker pictures
// (read from their sprite sidecars and turned into colliders as the board does: pushed
// outward, hulled, simplified) dropped into a jar with a kinematic floor until 300 lie in
// it, every sixth drop followed by a merge that takes out a piece and its nearest neighbour
// and puts one larger piece between them. Several seeded drop setups; each runs through the
// engine's physics layer and, in the same run, through the same world on raw Box2D.
//
// Counters (per setup):
//   layer_drop_ms / box2d_drop_ms   mean step cost while pieces are still being dropped
//   drop_ratio                      layer over raw Box2D for that phase
//   layer_settle_s                  simulated seconds from the last drop until at least 99 %
//                                   of the bodies sleep (-1: not within 10 s)
//   box2d_settle_s                  the same on raw Box2D (its own sleeping only)
//   layer_settling_ms               mean step cost from the last drop until that moment
//   layer_settled_ms                mean step cost over 2 s once every body sleeps
//   layer_after_ms / box2d_after_ms mean step cost over the 12 s after the last drop
//   after_ratio                     layer over raw Box2D for that phase
//   box2d_slept_ms                  raw Box2D's step cost with every body put to sleep by hand
//   asleep_at_end / box2d_asleep_at_end   share of the bodies asleep at the end
//
// The world: gravity -30 units/s², friction 0.5, bounciness 0.05, linear damping 0.2,
// angular damping 0.5, mass 1 per piece, steps of 0.02 s with 8 velocity and 3 position
// iterations, a jar 10 units wide, pieces at scale 0.3 (merged ones 0.38), a drop every
// 0.1 s with a downward impulse of 10.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "bench/physics/BoardJar.h"
#include "engine/app/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/polygons/ItemPolygon.h"

namespace {

using eng::Vec2;

// The jar of stickers: board units (a board camera of orthographic size 12).
using namespace bench::jar;

constexpr float kPieceScale = 0.3f;
constexpr float kMergedScale = 0.38f;
constexpr int kPiecesInFullJar = 300;
constexpr int kDropsPerMerge = 6;
constexpr float kSleptShare = 0.99f;
constexpr int kSettleLimitSteps = 500;  // 10 s
constexpr int kSettledSteps = 100;      // 2 s

// The outline of one sticker picture in its local units (the game pushes it outward by a
// padding in world units, hulls and simplifies it).
using Outline = std::vector<Vec2>;

std::vector<Outline> LoadOutlines() {
    std::vector<Outline> outlines;
    std::filesystem::path root = std::filesystem::path(MJ_CONTENT_DIR) / "builtin" / "themes";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with("_default.sprite.json")) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        nlohmann::json sidecar = nlohmann::json::parse(in, nullptr, false);
        if (sidecar.is_discarded() || !sidecar.contains("physicsShape")) {
            continue;
        }
        Outline points;
        for (const auto& path : sidecar["physicsShape"]) {
            for (const auto& p : path) {
                points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
        }
        if (points.size() >= 3) {
            outlines.push_back(std::move(points));
        }
    }
    return outlines;
}

// The collider path of a piece at `scale`, as the board's item polygon makes it.
std::vector<Vec2> ColliderPath(const Outline& outline, float scale) {
    float push = kyv::ItemPolygon::Padding / scale;
    std::vector<Vec2> pushed;
    for (Vec2 p : outline) {
        float length = p.Length();
        pushed.push_back(length > 1e-5f ? p + p * (push / length) : p);
    }
    std::vector<Vec2> path = kyv::ItemPolygon::RamerDouglasPeucker(
        kyv::ItemPolygon::ConvexHull(pushed), kyv::ItemPolygon::SimplifyTolerance);
    for (Vec2& p : path) {
        p = p * scale;  // the piece's local scale, baked in for both worlds alike
    }
    return path;
}

// One drop or merge of a setup, decided up front so that both worlds get the same script.
struct Event {
    enum class Kind { Drop, Merge } kind;
    std::size_t outline = 0;
    float x = 0.0f;
    float angleDegrees = 0.0f;
    // Merge: a uniform draw picking the first piece among those alive.
    float pick = 0.0f;
};

struct Setup {
    std::vector<Event> events;
    float jarHeight = 0.0f;
};

Setup MakeSetup(unsigned seed, const std::vector<Outline>& outlines) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> outline(0, outlines.size() - 1);
    std::uniform_real_distribution<float> x(-kJarWidth * 0.5f + 0.8f, kJarWidth * 0.5f - 0.8f);
    std::uniform_real_distribution<float> angle(-30.0f, 30.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Setup setup;
    int alive = 0;
    int drops = 0;
    while (alive < kPiecesInFullJar) {
        setup.events.push_back({Event::Kind::Drop, outline(rng), x(rng), angle(rng), 0.0f});
        ++alive;
        if (++drops % kDropsPerMerge == 0) {
            setup.events.push_back({Event::Kind::Merge, outline(rng), 0.0f, 0.0f, unit(rng)});
            --alive;
        }
    }
    // Room for the pile at a loose packing and for the drops above it.
    setup.jarHeight = 26.0f;
    return setup;
}

// Timing of one run.
struct Result {
    double dropMs = 0.0;
    double afterMs = 0.0;  // every step after the last drop
    double settlingMs = 0.0;
    double settledMs = 0.0;
    double settleSeconds = -1.0;
    double asleepAtEnd = 0.0;
    // Mean step cost once every piece sleeps (put to sleep by hand where the world would not).
    double restingMs = 0.0;
};

// A world under test: drops, merges, steps and counts of sleeping bodies.
class JarWorld {
  public:
    virtual ~JarWorld() = default;
    virtual void Drop(const std::vector<Vec2>& path, Vec2 at, float angleDegrees) = 0;
    virtual std::size_t Alive() const = 0;
    virtual Vec2 PositionOf(std::size_t index) const = 0;
    virtual void Remove(std::size_t index) = 0;
    virtual void Step() = 0;
    virtual int Awake() const = 0;
    // Puts every piece to sleep by hand (for the cost of a world at rest).
    virtual void SleepAll() {}
};

std::size_t NearestTo(const JarWorld& world, std::size_t index) {
    Vec2 at = world.PositionOf(index);
    std::size_t best = index;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < world.Alive(); ++i) {
        float d = Vec2::Distance(world.PositionOf(i), at);
        if (i != index && d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Result Run(const Setup& setup, const std::vector<Outline>& outlines, JarWorld& world,
           int stepsAfterLastDrop) {
    Result result;
    double dropMs = 0.0;
    int dropSteps = 0;
    for (const Event& e : setup.events) {
        if (e.kind == Event::Kind::Drop) {
            world.Drop(ColliderPath(outlines[e.outline], kPieceScale),
                       {e.x, setup.jarHeight - 1.0f}, e.angleDegrees);
        } else {
            auto first =
                std::min(world.Alive() - 1,
                         static_cast<std::size_t>(e.pick * static_cast<float>(world.Alive())));
            std::size_t second = NearestTo(world, first);
            Vec2 between = (world.PositionOf(first) + world.PositionOf(second)) * 0.5f;
            world.Remove(std::max(first, second));
            world.Remove(std::min(first, second));
            world.Drop(ColliderPath(outlines[e.outline], kMergedScale), between, 0.0f);
        }
        if (e.kind == Event::Kind::Drop) {
            for (int i = 0; i < kStepsBetweenDrops; ++i) {
                Timer t;
                world.Step();
                dropMs += t.ElapsedMs();
                ++dropSteps;
            }
        }
    }
    result.dropMs = dropMs / dropSteps;

    const int bodies = static_cast<int>(world.Alive());
    double afterMs = 0.0;
    double settlingMs = 0.0;
    double settledMs = 0.0;
    int settlingSteps = 0;
    int settledSteps = 0;
    for (int step = 1; step <= stepsAfterLastDrop; ++step) {
        bool allAsleep = world.Awake() == 0;
        Timer t;
        world.Step();
        double ms = t.ElapsedMs();
        afterMs += ms;
        if (result.settleSeconds < 0.0) {
            settlingMs += ms;
            ++settlingSteps;
            int asleep = bodies - world.Awake();
            if (static_cast<float>(asleep) >= kSleptShare * static_cast<float>(bodies)) {
                result.settleSeconds = step * kStep;
            }
        } else if (allAsleep && settledSteps < kSettledSteps) {
            settledMs += ms;
            ++settledSteps;
        }
    }
    result.afterMs = afterMs / stepsAfterLastDrop;
    result.settlingMs = settlingSteps > 0 ? settlingMs / settlingSteps : 0.0;
    result.settledMs = settledSteps > 0 ? settledMs / settledSteps : -1.0;
    result.asleepAtEnd = static_cast<double>(bodies - world.Awake()) / bodies;
    world.SleepAll();
    double restingMs = 0.0;
    for (int step = 0; step < kSettledSteps; ++step) {
        Timer t;
        world.Step();
        restingMs += t.ElapsedMs();
    }
    result.restingMs = restingMs / kSettledSteps;
    return result;
}

// --- the engine's physics layer ---

class LayerJar : public JarWorld {
  public:
    explicit LayerJar(float height) : scene_(app_.scene()) {
        world_ = &AddWorld(scene_);
        AddJar(scene_, height, true);
        world_->SyncTransforms();
    }
    void Drop(const std::vector<Vec2>& path, Vec2 at, float angleDegrees) override {
        pieces_.push_back(&DropPiece(scene_, path, at, angleDegrees).gameObject());
    }
    std::size_t Alive() const override { return pieces_.size(); }
    Vec2 PositionOf(std::size_t index) const override {
        return pieces_[index]->GetComponent<eng::Rigidbody2D>()->position();
    }
    void Remove(std::size_t index) override {
        scene_.DestroyImmediate(*pieces_[index]);
        pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Step() override { scene_.FixedStep(kStep); }
    int Awake() const override { return world_->awakeBodyCount(); }

  private:
    eng::Application app_;
    eng::Scene& scene_;
    eng::PhysicsWorld2D* world_ = nullptr;
    std::vector<eng::GameObject*> pieces_;
};

// --- the same world on raw Box2D (its own sleeping only) ---

class RawJar : public JarWorld {
  public:
    explicit RawJar(float height) : world_(b2Vec2(0.0f, kGravity)) {
        Wall({0.0f, -0.5f}, {kJarWidth + 2.0f, 1.0f}, b2_kinematicBody);
        Wall({-kJarWidth * 0.5f - 0.5f, height * 0.5f}, {1.0f, height}, b2_staticBody);
        Wall({kJarWidth * 0.5f + 0.5f, height * 0.5f}, {1.0f, height}, b2_staticBody);
    }
    void Drop(const std::vector<Vec2>& path, Vec2 at, float angleDegrees) override {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(at.x, at.y);
        def.angle = angleDegrees * eng::kDegToRad;
        def.linearDamping = kLinearDamping;
        def.angularDamping = kAngularDamping;
        b2Body* body = world_.CreateBody(&def);
        for (const std::vector<Vec2>& piece : eng::convex::Decompose(path).pieces) {
            b2Vec2 v[b2_maxPolygonVertices];
            int count = std::min<int>(static_cast<int>(piece.size()), b2_maxPolygonVertices);
            for (int i = 0; i < count; ++i) {
                v[i].Set(piece[static_cast<std::size_t>(i)].x,
                         piece[static_cast<std::size_t>(i)].y);
            }
            b2PolygonShape shape;
            shape.Set(v, count);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1.0f;
            fd.friction = kFriction;
            fd.restitution = kBounciness;
            body->CreateFixture(&fd);
        }
        // A mass of 1 whatever the size, as the layer gives by default.
        b2MassData md;
        body->GetMassData(&md);
        float c2 = b2Dot(md.center, md.center);
        b2MassData one{1.0f, md.center, (md.I - md.mass * c2) / md.mass + c2};
        body->SetMassData(&one);
        body->ApplyLinearImpulseToCenter(b2Vec2(0.0f, kDropImpulse), true);
        pieces_.push_back(body);
    }
    std::size_t Alive() const override { return pieces_.size(); }
    Vec2 PositionOf(std::size_t index) const override {
        b2Vec2 p = pieces_[index]->GetPosition();
        return {p.x, p.y};
    }
    void Remove(std::size_t index) override {
        b2Body* body = pieces_[index];
        for (b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
            e->other->SetAwake(true);
        }
        world_.DestroyBody(body);
        pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Step() override { world_.Step(kStep, kVelocityIterations, kPositionIterations); }
    void SleepAll() override {
        for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
            b->SetAwake(false);
        }
    }
    int Awake() const override {
        return static_cast<int>(
            std::count_if(pieces_.begin(), pieces_.end(), [](b2Body* b) { return b->IsAwake(); }));
    }

  private:
    void Wall(Vec2 at, Vec2 size, b2BodyType type) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(at.x, at.y);
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = kFriction;
        body->CreateFixture(&fd);
    }

    b2World world_;
    std::vector<b2Body*> pieces_;
};

const std::vector<Outline>& Outlines() {
    static const std::vector<Outline> outlines = LoadOutlines();
    return outlines;
}

void BM_FullJar(benchmark::State& state) {
    const std::vector<Outline>& outlines = Outlines();
    if (outlines.empty()) {
        state.SkipWithError("no generated sticker outlines: build the content target first");
        return;
    }
    Setup setup = MakeSetup(1000u + static_cast<unsigned>(state.range(0)), outlines);
    const int after = kSettleLimitSteps + kSettledSteps;
    Result layer;
    Result raw;
    for (auto _ : state) {
        RawJar rawJar(setup.jarHeight);
        raw = Run(setup, outlines, rawJar, after);
        LayerJar layerJar(setup.jarHeight);
        Timer t;
        layer = Run(setup, outlines, layerJar, after);
        state.SetIterationTime(t.ElapsedMs() / 1000.0);
    }
    state.counters["layer_drop_ms"] = layer.dropMs;
    state.counters["box2d_drop_ms"] = raw.dropMs;
    state.counters["drop_ratio"] = layer.dropMs / raw.dropMs;
    state.counters["layer_settle_s"] = layer.settleSeconds;
    state.counters["box2d_settle_s"] = raw.settleSeconds;
    state.counters["layer_settling_ms"] = layer.settlingMs;
    state.counters["layer_settled_ms"] = layer.settledMs;
    state.counters["layer_after_ms"] = layer.afterMs;
    state.counters["box2d_after_ms"] = raw.afterMs;
    state.counters["after_ratio"] = layer.afterMs / raw.afterMs;
    state.counters["asleep_at_end"] = layer.asleepAtEnd;
    state.counters["box2d_slept_ms"] = raw.restingMs;
    state.counters["box2d_asleep_at_end"] = raw.asleepAtEnd;
}

BENCHMARK(BM_FullJar)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
