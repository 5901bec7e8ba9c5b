#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "PhysicsTestScene.h"

namespace eng {
namespace {

using test::PhysicsScene;
using test::RegularPolygon;

constexpr float kStep = 0.02f;

// A jar of static boxes (floor top at y = 0, walls at x = ±3) with a pile of polygons of
// mixed sizes under a strong gravity, as the board uses.
struct Pile {
    PhysicsScene s;
    std::vector<Rigidbody2D*> bodies;

    explicit Pile(int count, unsigned seed = 3) {
        s.world.SetGravity({0.0f, -30.0f});
        s.StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
        s.StaticBox("left", {-3.5f, 6.0f}, {1.0f, 14.0f});
        s.StaticBox("right", {3.5f, 6.0f}, {1.0f, 14.0f});
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> size(0.3f, 0.6f);
        std::uniform_int_distribution<int> corners(5, 8);
        for (int i = 0; i < count; ++i) {
            Vec2 at{-2.2f + 1.1f * static_cast<float>(i % 5),
                    0.8f + 0.8f * static_cast<float>(i / 5)};
            bodies.push_back(s.DynamicPolygon("piece", at, RegularPolygon(corners(rng), size(rng)))
                                 .GetComponent<Rigidbody2D>());
            bodies.back()->SetDrag(0.2f);
            bodies.back()->SetAngularDrag(0.5f);
        }
    }

    int awake() const { return s.world.awakeBodyCount(); }
    // Steps until no body is awake; the number of steps taken, or -1 past `limit`.
    int StepUntilAsleep(int limit) {
        for (int steps = 0; steps < limit; ++steps) {
            if (awake() == 0) {
                return steps;
            }
            s.Step(1, kStep);
        }
        return awake() == 0 ? limit : -1;
    }
    // The body resting highest in the pile.
    Rigidbody2D* Top() const {
        return *std::max_element(bodies.begin(), bodies.end(), [](auto* a, auto* b) {
            return a->position().y < b->position().y;
        });
    }
};

TEST(Settle, APileOfDozensSleepsWithinAFewSecondsOfSimulatedTime) {
    // Deep enough that Box2D alone keeps it awake about twice as long.
    Pile pile(80);
    int steps = pile.StepUntilAsleep(320);  // 6.4 s
    ASSERT_GE(steps, 0) << pile.awake() << " bodies still awake after 6.4 s";
    for (Rigidbody2D* body : pile.bodies) {
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_GT(body->position().y, 0.0f);
        EXPECT_LT(std::abs(body->position().x), 3.0f);
    }
}

TEST(Settle, SleepingBodiesStayPut) {
    Pile pile(40);
    ASSERT_GE(pile.StepUntilAsleep(250), 0);
    std::vector<Vec2> before;
    std::vector<float> angles;
    for (Rigidbody2D* body : pile.bodies) {
        before.push_back(body->position());
        angles.push_back(body->rotation());
    }
    pile.s.Step(500, kStep);
    for (std::size_t i = 0; i < pile.bodies.size(); ++i) {
        EXPECT_EQ(pile.bodies[i]->position(), before[i]);
        EXPECT_EQ(pile.bodies[i]->rotation(), angles[i]);
        EXPECT_TRUE(pile.bodies[i]->IsSleeping());
    }
}

TEST(Settle, AnImpulseWakesTheWholeGroupAndItSettlesAgain) {
    Pile pile(40);
    ASSERT_GE(pile.StepUntilAsleep(250), 0);
    Rigidbody2D* kicked = pile.bodies.front();
    kicked->AddForce({0.0f, 4.0f}, ForceMode2D::Impulse);
    pile.s.Step(1, kStep);
    // The kicked body is at the bottom of the pile: everything above it touches it through
    // some chain of contacts and wakes with it.
    EXPECT_GT(pile.awake(), 20);
    EXPECT_GE(pile.StepUntilAsleep(250), 0);
}

TEST(Settle, ABodyDroppedOnASleepingPileWakesItAndItSettlesAgain) {
    Pile pile(40);
    ASSERT_GE(pile.StepUntilAsleep(250), 0);
    Vec2 top = pile.Top()->position();
    GameObject& stone = pile.s.DynamicBox("stone", {top.x, top.y + 2.0f}, {0.8f, 0.8f});
    stone.GetComponent<Rigidbody2D>()->SetMass(5.0f);
    int woken = 0;
    for (int i = 0; i < 40; ++i) {
        pile.s.Step(1, kStep);
        woken = std::max(woken, pile.awake() - 1);
    }
    EXPECT_GT(woken, 1) << "the landing woke none of the pile";
    EXPECT_GE(pile.StepUntilAsleep(250), 0);
    EXPECT_LT(stone.GetComponent<Rigidbody2D>()->position().y, top.y + 2.0f);
}

TEST(Settle, RemovingABodyLetsItsNeighboursFallIntoTheGap) {
    // A column of boxes: taking out the bottom one must drop the rest.
    PhysicsScene s;
    s.world.SetGravity({0.0f, -30.0f});
    s.StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
    std::vector<GameObject*> column;
    for (int i = 0; i < 4; ++i) {
        column.push_back(&s.DynamicBox("box", {0.0f, 0.5f + static_cast<float>(i)}, {1.0f, 1.0f}));
    }
    s.Step(100, kStep);
    ASSERT_EQ(s.world.awakeBodyCount(), 0);
    auto* top = column.back()->GetComponent<Rigidbody2D>();
    float before = top->position().y;
    s.scene.DestroyImmediate(*column.front());
    s.Step(60, kStep);
    EXPECT_LT(top->position().y, before - 0.9f);
    EXPECT_NEAR(top->position().y, 2.5f, 0.1f);
}

TEST(Settle, DisablingAColliderWakesWhatRestsOnIt) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, -30.0f});
    GameObject& shelf = s.StaticBox("shelf", {0.0f, -0.5f}, {8.0f, 1.0f});
    auto* box = s.DynamicBox("box", {0.0f, 0.5f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
    s.Step(60, kStep);
    ASSERT_TRUE(box->IsSleeping());
    shelf.GetComponent<BoxCollider2D>()->SetEnabled(false);
    s.Step(10, kStep);
    EXPECT_TRUE(box->IsAwake());
    EXPECT_LT(box->position().y, 0.0f);
}

TEST(Settle, APieceSwitchedToKinematicAndFlownAwayLetsWhatRestedOnItFall) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, -30.0f});
    s.StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
    auto* lower = s.DynamicBox("lower", {0.0f, 0.5f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
    auto* upper = s.DynamicBox("upper", {0.0f, 1.5f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
    s.Step(100, kStep);
    ASSERT_TRUE(upper->IsSleeping());
    lower->SetIsKinematic(true);
    for (int i = 1; i <= 20; ++i) {
        lower->MovePosition({0.3f * static_cast<float>(i), 0.5f});
        s.Step(1, kStep);
    }
    s.Step(30, kStep);
    EXPECT_NEAR(upper->position().y, 0.5f, 0.05f) << "left hanging where the piece was";
}

TEST(Settle, AKinematicFloorLiftingThePileWakesItAndCarriesIt) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, -30.0f});
    s.StaticBox("left", {-3.5f, 6.0f}, {1.0f, 14.0f});
    s.StaticBox("right", {3.5f, 6.0f}, {1.0f, 14.0f});
    GameObject& floorObject = s.DynamicBox("floor", {0.0f, -0.5f}, {6.0f, 1.0f});
    auto* floor = floorObject.GetComponent<Rigidbody2D>();
    floor->SetBodyType(RigidbodyType2D::Kinematic);
    std::vector<Rigidbody2D*> pile;
    for (int i = 0; i < 15; ++i) {
        pile.push_back(
            s.DynamicPolygon("piece",
                             {-2.0f + static_cast<float>(i % 5), 0.6f + static_cast<float>(i / 5)},
                             RegularPolygon(6, 0.45f))
                .GetComponent<Rigidbody2D>());
    }
    s.Step(200, kStep);
    ASSERT_EQ(s.world.awakeBodyCount(), 0);
    EXPECT_TRUE(floor->IsSleeping()) << "a resting floor would wake the pile again";
    std::vector<float> before;
    for (Rigidbody2D* body : pile) {
        before.push_back(body->position().y);
    }
    for (int i = 1; i <= 50; ++i) {
        floor->MovePosition({0.0f, -0.5f + 0.03f * static_cast<float>(i)});
        s.Step(1, kStep);
        EXPECT_GT(s.world.awakeBodyCount(), 0) << "asleep while the floor moves, step " << i;
    }
    for (std::size_t i = 0; i < pile.size(); ++i) {
        EXPECT_GT(pile[i]->position().y, before[i] + 1.2f) << "piece " << i << " left behind";
    }
    s.Step(100, kStep);
    EXPECT_EQ(s.world.awakeBodyCount(), 0) << "the lifted pile settles again";
}

TEST(Settle, ABodyAtRestStaysAwakeWhileAMovingBodyIsAboutToReachIt) {
    // Without gravity the resting box has rested long before the moving one arrives; it
    // must not be put to sleep while the other is already within reach but not touching,
    // or it is frozen only to be woken on impact.
    PhysicsScene s;
    s.world.SetGravity({0.0f, 0.0f});
    auto* resting = s.DynamicBox("resting", {0.0f, 0.0f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
    auto* moving = s.DynamicBox("moving", {-1.4f, 0.0f}, {1.0f, 1.0f}).GetComponent<Rigidbody2D>();
    moving->SetVelocity({1.0f, 0.0f});
    int steps = 0;
    int restedSteps = 0;
    while (moving->position().x < -1.0f - 0.01f && steps < 100) {
        s.Step(1, kStep);
        ++steps;
        restedSteps += steps * kStep > s.world.settleSettings().restTime ? 1 : 0;
        ASSERT_TRUE(resting->IsAwake()) << "asleep after " << steps << " steps";
    }
    EXPECT_LT(steps, 100);
    EXPECT_GT(restedSteps, 0);
    // The impact moves it: nothing froze it in place.
    s.Step(5, kStep);
    EXPECT_GT(resting->velocity().x, 0.1f);
}

TEST(Settle, SettingsDecideWhenAGroupMaySleep) {
    // One body not allowed to sleep keeps its whole group awake.
    {
        Pile pile(20);
        pile.bodies.front()->SetSleepingAllowed(false);
        pile.s.Step(250, kStep);
        EXPECT_GT(pile.awake(), 10);
    }
    // Without the rule a deep pile stays awake the way Box2D leaves it; a longer rest time
    // holds every group awake for at least that much longer.
    auto stepsToSleep = [](SettleSettings2D settings) {
        Pile pile(80);
        pile.s.world.SetSettleSettings(settings);
        return pile.StepUntilAsleep(320);
    };
    EXPECT_LT(stepsToSleep({.enabled = false}), 0);
    int quick = stepsToSleep({.restTime = 0.2f});
    int slow = stepsToSleep({.restTime = 0.8f});
    ASSERT_GE(quick, 0);
    EXPECT_TRUE(slow < 0 || slow >= quick + 29) << quick << " vs " << slow;
}

}  // namespace
}  // namespace eng
