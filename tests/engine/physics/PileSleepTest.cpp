/*
 * Tests when bodies fall asleep, what wakes them, and that sleep changes nothing else about them.
 * SleepingPile builds a settled heap of polygons once per test, and the tests then disturb it by a
 * landing stone or a removed piece and measure how far the effect spreads. Other tests use a few
 * boxes, often without gravity, so that momentum and drift can be worked out by hand.
 * ContactCounter records enters and exits to show that sleeping and waking do not break contacts
 * that are still in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/ContactHandlers.h"

namespace eng {
namespace {

using test::PhysicsScene;
using test::RegularPolygon;

// Fifty steps make one second; the step counts in these tests are chosen with this length in mind.
constexpr float kStep = 0.02f;

// A jar (floor top at y = 0, walls at x = ±3) with a pile of polygons under the board's
// strong gravity, stepped until every body sleeps.
struct SleepingPile {
    PhysicsScene s;
    std::vector<Rigidbody2D*> bodies;

    explicit SleepingPile(int count) {
        s.world.SetGravity({0.0f, -30.0f});
        s.StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
        s.StaticBox("left", {-3.5f, 6.0f}, {1.0f, 14.0f});
        s.StaticBox("right", {3.5f, 6.0f}, {1.0f, 14.0f});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> size(0.3f, 0.5f);
        // Fills rows of five from the bottom up. Columns are 1.1 apart and radii stay below 0.5,
        // so neighbours in a row do not touch. Forty pieces make eight rows, the highest at 0.8 +
        // 0.8 * 7 = 6.4.
        for (int i = 0; i < count; ++i) {
            Vec2 at{-2.2f + 1.1f * static_cast<float>(i % 5),
                    0.8f + 0.8f * static_cast<float>(i / 5)};
            auto* body = s.DynamicPolygon("piece", at, RegularPolygon(6, size(rng)))
                             .GetComponent<Rigidbody2D>();
            body->SetDrag(0.2f);
            body->SetAngularDrag(0.5f);
            bodies.push_back(body);
        }
        // Google Test's fatal assertions cannot be used in a constructor, so a pile that stays
        // awake is recorded as a failure and the test carries on.
        EXPECT_GE(StepUntilAsleep(400), 0) << "the pile never came to rest";
    }
    int awake() const { return s.world.awakeBodyCount(); }
    // Returns the number of steps taken, or -1 if something is still awake at the limit. The count
    // is checked before each step, so a pile already asleep gives 0, and once more after the last
    // step.
    int StepUntilAsleep(int limit) {
        for (int steps = 0; steps < limit; ++steps) {
            if (awake() == 0) {
                return steps;
            }
            s.Step(1, kStep);
        }
        return awake() == 0 ? limit : -1;
    }
    // Entries follow the order of bodies, so two snapshots can be compared by index as long as
    // that list is unchanged.
    std::vector<Vec2> Positions() const {
        std::vector<Vec2> out;
        for (const Rigidbody2D* body : bodies) {
            out.push_back(body->position());
        }
        return out;
    }
    // Compares the centres of the bodies, not their highest corners. The list must not be empty,
    // since the result of the search is dereferenced.
    Rigidbody2D* Top() const {
        return *std::max_element(bodies.begin(), bodies.end(), [](auto* a, auto* b) {
            return a->position().y < b->position().y;
        });
    }
};

TEST(PileSleep, APieceLandingOnASleepingPileWakesOnlyWhatItStrikes) {
    SleepingPile pile(40);
    const std::vector<Vec2> before = pile.Positions();
    Vec2 top = pile.Top()->position();
    auto* stone =
        pile.s.DynamicBox("stone", {top.x, top.y + 3.0f}, {0.6f, 0.6f}).GetComponent<Rigidbody2D>();
    int mostAwake = 0;
    int steps = 0;
    // At least five steps run whatever the stone's state; after that the loop ends when the stone
    // sleeps, or at the limit.
    for (; steps < 200 && (steps < 5 || stone->IsAwake()); ++steps) {
        pile.s.Step(1, kStep);
        // The stone counts as awake in the world too, so it is taken off to leave the number of
        // woken pieces.
        mostAwake = std::max(mostAwake, pile.awake() - (stone->IsAwake() ? 1 : 0));
    }
    EXPECT_LT(steps, 200) << "the stone never came to rest";
    // The stone starts 3 above the top piece, so a stop below half that height shows that it
    // really came down.
    EXPECT_LT(stone->position().y, top.y + 1.5f) << "it stopped in the air";
    // A group of touching bodies would all have woken with the landing.
    EXPECT_GT(mostAwake, 0) << "the landing woke nothing";
    // Ten of forty pieces is the upper bound for a local disturbance.
    EXPECT_LE(mostAwake, 10);
    // Pieces away from the landing never moved at all.
    int untouched = 0;
    for (std::size_t i = 0; i < pile.bodies.size(); ++i) {
        if (std::abs(before[i].x - top.x) > 2.0f) {
            // An exact comparison on purpose: a body that stayed asleep keeps its position to the
            // last bit, while one that was woken could shift slightly.
            EXPECT_EQ(pile.bodies[i]->position(), before[i]);
            ++untouched;
        }
    }
    EXPECT_GT(untouched, 5);
}

// A sleeping body is an ordinary body asleep: whatever runs into it, slowly or fast, wakes
// it, and the two share the blow as free bodies do (momentum kept, split between them).
TEST(PileSleep, ASleepingBodyHitByAnotherWakesAndSharesTheBlow) {
    for (float speed : {1.0f, 6.0f}) {
        SCOPED_TRACE(speed);
        PhysicsScene s;
        s.world.SetGravity({0.0f, 0.0f});
        auto* resting =
            s.DynamicBox("resting", {0.0f, 0.0f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
        // Without gravity and at rest, the box has to fall asleep within 0.3 seconds.
        s.Step(15, kStep);
        ASSERT_TRUE(resting->IsSleeping());
        // Arrives after about half a second, long after the resting box fell asleep.
        auto* moving = s.DynamicBox("moving", {-1.0f - 0.5f * speed, 0.0f}, {1.0f, 1.0f})
                           .GetComponent<Rigidbody2D>();
        moving->SetVelocity({speed, 0.0f});
        s.Step(40, kStep);
        EXPECT_GT(resting->position().x, 0.1f * speed) << "it did not move away";
        // Both boxes have the same mass, so conserved momentum means that their velocities add up
        // to the original speed.
        EXPECT_NEAR(resting->velocity().x + moving->velocity().x, speed, 0.1f * speed);
        // If the boxes moved on together, each would have half the speed; a resting box that
        // behaved as if it were much heavier would stay below this bound.
        EXPECT_GT(resting->velocity().x, 0.3f * speed);
        // Centres of touching boxes are 1 apart; the bound leaves 0.01 for overlap.
        EXPECT_LT(moving->position().x, resting->position().x - 0.99f) << "passed into it";
    }
}

TEST(PileSleep, RemovingAPieceUnderASleepingPileDropsWhatRestedOnItAndLeavesNothingHanging) {
    SleepingPile pile(40);
    // The lowest piece near the middle, and the piece resting right above it.
    auto lowest = std::min_element(pile.bodies.begin(), pile.bodies.end(), [](auto* a, auto* b) {
        // Adding 100 to the height of pieces more than one unit from the middle ranks them behind
        // every central piece, so a single search finds the lowest one near the middle.
        float ka = a->position().y + (std::abs(a->position().x) > 1.0f ? 100.0f : 0.0f);
        float kb = b->position().y + (std::abs(b->position().x) > 1.0f ? 100.0f : 0.0f);
        return ka < kb;
    });
    Rigidbody2D* removed = *lowest;
    Vec2 gap = removed->position();
    Rigidbody2D* above = nullptr;
    for (Rigidbody2D* body : pile.bodies) {
        Vec2 p = body->position();
        // Keeps the lowest of the pieces that lie above the gap and within half a unit to either
        // side.
        if (body != removed && std::abs(p.x - gap.x) < 0.5f && p.y > gap.y &&
            (above == nullptr || p.y < above->position().y)) {
            above = body;
        }
    }
    ASSERT_NE(above, nullptr);
    float aboveBefore = above->position().y;
    // Taken out of the list before its object is destroyed, so that later loops over bodies do not
    // touch a dead pointer. The iterator is invalid from here on.
    pile.bodies.erase(lowest);
    pile.s.scene.DestroyImmediate(removed->gameObject());
    ASSERT_GE(pile.StepUntilAsleep(400), 0);
    EXPECT_LT(above->position().y, aboveBefore - 0.2f) << "left hanging over the gap";
    // With every body woken and nothing put to sleep, nothing falls any further.
    const std::vector<Vec2> settled = pile.Positions();
    // Switching settling off lets a body that had been put to sleep without support fall freely.
    // Ten steps under gravity 30 would drop it by about 0.6, far beyond the 0.05 allowed.
    pile.s.world.SetSettleSettings({.enabled = false});
    pile.s.Step(10, kStep);
    for (std::size_t i = 0; i < pile.bodies.size(); ++i) {
        EXPECT_GT(pile.bodies[i]->position().y, settled[i].y - 0.05f) << "piece " << i;
    }
}

TEST(PileSleep, ASlowSteadyDriftIsNotRest) {
    struct Case {
        float speed;
        bool sleeps;
    };
    // The limit for sleep lies between 0.1 and 0.16. The two faster bodies must keep going: 100
    // steps are 2 seconds, so 0.16 has to cover 0.32.
    for (Case c : {Case{0.1f, true}, Case{0.16f, false}, Case{0.3f, false}}) {
        SCOPED_TRACE(c.speed);
        PhysicsScene s;
        s.world.SetGravity({0.0f, 0.0f});
        auto* body =
            s.DynamicBox("drifter", {0.0f, 0.0f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
        body->SetVelocity({c.speed, 0.0f});
        s.Step(100, kStep);
        EXPECT_EQ(body->IsSleeping(), c.sleeps);
        if (!c.sleeps) {
            EXPECT_NEAR(body->position().x, 2.0f * c.speed, 0.01f) << "stopped on its way";
        }
    }
}

TEST(PileSleep, ASleepingBodyKeepsItsTypeMassAndCentreAndWakesForAnythingDoneToIt) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, -30.0f});
    s.StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
    GameObject& object = s.Object("box", {0.0f, 0.5f});
    auto& body = object.AddComponent<Rigidbody2D>();
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize({2.0f, 1.0f});
    // The offset moves the centre of mass away from the object's origin, so losing it during sleep
    // would show in the comparison below.
    box.SetOffset({0.5f, 0.0f});
    box.SetDensity(3.0f);
    body.SetUseAutoMass(true);
    s.Step(5, kStep);
    // Mass and centre are read early, before the longer run after which the box has to be asleep,
    // and serve as the reference from there on.
    const float mass = body.mass();
    const Vec2 centre = body.worldCenterOfMass();
    s.Step(40, kStep);
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body.mass(), mass, 1e-4f);
    EXPECT_NEAR(centre.x, body.worldCenterOfMass().x, 1e-3f);
    EXPECT_EQ(body.velocity(), Vec2());

    // One way of disturbing the box. The lambdas capture nothing, which is what lets them convert
    // to a plain function pointer.
    struct Poke {
        const char* what;
        void (*apply)(Rigidbody2D&);
    };
    for (Poke poke : {
             Poke{"impulse",
                  [](Rigidbody2D& b) {
                      b.AddForce({0.0f, 5.0f}, ForceMode2D::Impulse);
                  }},
             Poke{"velocity",
                  [](Rigidbody2D& b) {
                      b.SetVelocity({0.0f, 3.0f});
                  }},
             Poke{"move", [](Rigidbody2D& b) { b.MovePosition(b.position() + Vec2(0.0f, 0.3f)); }},
             Poke{"wake", [](Rigidbody2D& b) { b.WakeUp(); }},
         }) {
        SCOPED_TRACE(poke.what);
        // Gives the box time to fall asleep again after the previous poke, so each poke starts
        // from a sleeping body.
        s.Step(60, kStep);
        ASSERT_TRUE(body.IsSleeping());
        poke.apply(body);
        // The box must still be awake after a full step, not just directly after the call.
        s.Step(1, kStep);
        EXPECT_TRUE(body.IsAwake());
        EXPECT_NEAR(body.mass(), mass, 1e-4f);
    }
}

// Counts the contact events it hears, per other object.
class ContactCounter : public Component,
                       public ITriggerEnter2DHandler,
                       public ITriggerExit2DHandler,
                       public ICollisionEnter2DHandler,
                       public ICollisionExit2DHandler {
  public:
    // Keyed by the name of the object carrying the other collider. Triggers and collisions share
    // the maps, so the names in a test must be distinct.
    std::map<std::string, int> enters;
    std::map<std::string, int> exits;
    void OnTriggerEnter2D(Collider2D& other) override { ++enters[other.gameObject().name()]; }
    void OnTriggerExit2D(Collider2D& other) override { ++exits[other.gameObject().name()]; }
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters[c.collider->gameObject().name()];
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++exits[c.collider->gameObject().name()];
    }
};

TEST(PileSleep, SleepingBodiesKeepTheirContactsTriggersAndQueries) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, -30.0f});
    s.StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
    s.StaticBox("field", {0.0f, 2.0f}, {8.0f, 4.0f}, true);
    // The lower box stands on the floor and the upper one on it, shifted by 0.1. Both lie inside
    // the field, which reaches from y = 0 to 4.
    GameObject& lower = s.DynamicBox("lower", {0.0f, 0.5f}, {1.0f, 1.0f});
    GameObject& upper = s.DynamicBox("upper", {0.1f, 1.5f}, {1.0f, 1.0f});
    auto& lowerLog = lower.AddComponent<ContactCounter>();
    auto& upperLog = upper.AddComponent<ContactCounter>();
    auto* upperBody = upper.GetComponent<Rigidbody2D>();
    s.Step(60, kStep);
    ASSERT_EQ(s.world.awakeBodyCount(), 0);
    const std::map<std::string, int> once{{"field", 1}, {"floor", 1}, {"upper", 1}};
    // Comparing whole maps also rules out enters from any further object and repeated enters from
    // these.
    EXPECT_EQ(lowerLog.enters, once);
    EXPECT_EQ(upperLog.enters, (std::map<std::string, int>{{"field", 1}, {"lower", 1}}));

    // Asleep for a while, woken by a hard blow from above and asleep again: the two never
    // left one another, the floor nor the field.
    s.Step(100, kStep);
    // The blow points down, so it wakes the pile while pressing the boxes together, and no contact
    // has a reason to end.
    upperBody->AddForce({0.0f, -20.0f}, ForceMode2D::Impulse);
    s.Step(100, kStep);
    ASSERT_EQ(s.world.awakeBodyCount(), 0);
    EXPECT_EQ(lowerLog.enters, once);
    EXPECT_TRUE(lowerLog.exits.empty());
    EXPECT_TRUE(upperLog.exits.empty());
    // The field covers this point as well, yet the sleeping box is the expected answer.
    EXPECT_EQ(s.world.OverlapPoint({0.1f, 1.5f}, ~0u), upper.GetComponent<BoxCollider2D>());
    std::vector<Collider2D*> near = s.world.OverlapCircleAll({0.0f, 1.0f}, 3.0f);
    // Counting rather than searching shows that a sleeping collider is listed exactly once.
    EXPECT_EQ(std::count(near.begin(), near.end(), lower.GetComponent<BoxCollider2D>()), 1);
    EXPECT_EQ(std::count(near.begin(), near.end(), upper.GetComponent<BoxCollider2D>()), 1);

    // The lower box's collider switched off: the upper box is told once, falls onto the
    // floor, and once carried out of the field leaves it once.
    lower.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The upper box has one unit to fall, which takes about 0.26 seconds under gravity 30, well
    // within the 0.6 seconds given.
    s.Step(30, kStep);
    EXPECT_EQ(upperLog.exits["lower"], 1);
    EXPECT_EQ(upperLog.enters["floor"], 1);
    EXPECT_NEAR(upperBody->position().y, 0.5f, 0.05f);
    // Uses count because reading with brackets would add an entry for the field.
    EXPECT_EQ(upperLog.exits.count("field"), 0u);
    // Well above the field's top at 4, and two steps of falling do not bring the box back, so the
    // enter count must stay at one.
    upperBody->SetPosition({0.0f, 10.0f});
    s.Step(2, kStep);
    EXPECT_EQ(upperLog.exits["field"], 1);
    EXPECT_EQ(upperLog.enters["field"], 1);
}

}  // namespace
}  // namespace eng
