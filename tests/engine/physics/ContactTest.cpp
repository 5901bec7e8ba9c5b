/*
 * Checks which contact events handlers receive, how often and in what order, including when a
 * handler destroys objects or steps the world itself. A ContactLog component on each object of
 * interest turns events into text lines in a vector owned by the test. The tests then count lines
 * or compare their positions, so the exact wording built by the log matters to the expectations.
 * Hooks on the log let a test act from inside an event, while the world is still delivering.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/ContactHandlers.h"
#include "tests/support/CaseNames.h"

namespace eng {
namespace {

using test::PhysicsScene;
using test::RegularPolygon;

// Writes every contact event it hears into a shared log as "<own name> <event> <other name>".
class ContactLog : public Component,
                   public ITriggerEnter2DHandler,
                   public ITriggerStay2DHandler,
                   public ITriggerExit2DHandler,
                   public ICollisionEnter2DHandler,
                   public ICollisionExit2DHandler {
  public:
    // The log is held by reference, so several listeners can write into one vector and the order
    // between them can be compared.
    explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
    // Optional hooks, skipped while empty. They let a test run its own code in the middle of event
    // delivery.
    std::function<void(Collider2D&)> onTriggerEnter;
    std::function<void(const Collision2D&)> onCollisionEnter;

    void OnTriggerEnter2D(Collider2D& other) override {
        // The entry is written before the hook runs, because the hook may destroy this component;
        // no member may be used after it returns.
        Write("trigger-enter", other);
        if (onTriggerEnter) {
            onTriggerEnter(other);
        }
    }
    void OnTriggerStay2D(Collider2D& other) override { Write("trigger-stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Write("trigger-exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // In a collision, collider is the other side and otherCollider is the listener's own.
        Write("collision-enter", *c.collider);
        // Our own collider: on this object, or on a child moving with this object's body.
        EXPECT_TRUE(&c.otherCollider->gameObject() == &gameObject() ||
                    c.otherCollider->attachedRigidbody() == GetComponent<Rigidbody2D>());
        // Kept so that a test can look at contact points and velocities after the step has ended.
        lastCollision = c;
        if (onCollisionEnter) {
            onCollisionEnter(c);
        }
    }
    void OnCollisionExit2D(const Collision2D& c) override { Write("collision-exit", *c.collider); }

    Collision2D lastCollision;

  private:
    void Write(const char* what, Collider2D& other) {
        // The second name is that of the object carrying the collider, not of the body it belongs
        // to. A ball whose circle sits on a child called "shape" is therefore logged by others as
        // "shape".
        log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    std::vector<std::string>& log_;
};

// Entries must match as a whole, so the listener, the event and the other name all take part in
// the count.
int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(Contacts, TriggerEnterFiresOncePerPairThenStaysThenExitsOnce) {
    PhysicsScene s;
    std::vector<std::string> log;
    GameObject& zone = s.StaticBox("zone", {0.0f, 0.0f}, {4.0f, 1.0f}, true);
    zone.SetTag("GameFieldValidate");
    zone.AddComponent<ContactLog>(log);
    // Twelve points: two Box2D shapes, one collider.
    GameObject& piece = s.DynamicPolygon("piece", {0.0f, 3.0f}, RegularPolygon(12, 0.5f));
    // Guards the premise: with a single shape, the once-per-pair counts below would show nothing
    // about merging the events of several shapes.
    ASSERT_EQ(piece.GetComponent<PolygonCollider2D>()->shapeCount(), 2);
    std::string seenTag;
    auto& pieceLog = piece.AddComponent<ContactLog>(log);
    pieceLog.onTriggerEnter = [&](Collider2D& other) { seenTag = other.gameObject().tag(); };

    // Three simulated seconds. The zone covers y from -0.5 to 0.5, and the piece starts at 3.
    s.Step(150);  // falls through the zone and out below it
    EXPECT_EQ(Count(log, "zone trigger-enter piece"), 1);
    EXPECT_EQ(Count(log, "piece trigger-enter zone"), 1);
    EXPECT_EQ(Count(log, "piece trigger-exit zone"), 1);
    EXPECT_EQ(Count(log, "zone trigger-exit piece"), 1);
    EXPECT_GT(Count(log, "piece trigger-stay zone"), 0);
    EXPECT_EQ(seenTag, "GameFieldValidate");
    // Enter comes before the stays, exit after them.
    auto first = [&](const std::string& e) { return std::find(log.begin(), log.end(), e); };
    // std::find gives the first match, so this compares the first stay with the first enter, and
    // the next line the first exit with the first stay.
    EXPECT_LT(first("piece trigger-enter zone"), first("piece trigger-stay zone"));
    EXPECT_LT(first("piece trigger-stay zone"), first("piece trigger-exit zone"));
    EXPECT_LT(piece.transform().position().y, -1.0f) << "a trigger stops nothing";
}

TEST(Contacts, DisablingAColliderInsideATriggerSendsTheExit) {
    PhysicsScene s;
    std::vector<std::string> log;
    s.StaticBox("zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true).AddComponent<ContactLog>(log);
    GameObject& piece = s.DynamicBox("piece", {0.0f, 0.0f}, {0.5f, 0.5f});
    // Without gravity the piece stays in the zone, so the exit below can come from nothing but the
    // disabled collider.
    piece.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    s.Step(2);
    EXPECT_EQ(Count(log, "zone trigger-enter piece"), 1);
    // The exit is looked for after one more step, and the zone must still be able to name the
    // collider that was switched off.
    piece.GetComponent<BoxCollider2D>()->SetEnabled(false);
    s.Step(1);
    EXPECT_EQ(Count(log, "zone trigger-exit piece"), 1);
}

// One way of destroying a piece during its trigger event: at once or deferred, from the zone's
// handler or from its own.
struct DestroyCase {
    const char* name;
    bool immediate;
    bool destroyOther;  // the zone destroys the piece, or the piece destroys itself
};

class DestroyInCallback : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyInCallback, ObjectsDestroyedInATriggerCallbackCauseNoCrash) {
    const DestroyCase& c = GetParam();
    PhysicsScene s;
    std::vector<std::string> log;
    auto& zone =
        s.StaticBox("zone", {0.0f, 0.0f}, {6.0f, 1.0f}, true).AddComponent<ContactLog>(log);
    std::vector<ContactLog*> pieceLogs;
    // The pieces start at x = -2 to 2, one unit apart with radius 0.4, so they fall without
    // touching each other, and all of them meet the zone, which spans -3 to 3.
    for (int i = 0; i < 5; ++i) {
        GameObject& piece = s.DynamicPolygon("piece", {-2.0f + static_cast<float>(i), 2.0f},
                                             RegularPolygon(10, 0.4f));
        pieceLogs.push_back(&piece.AddComponent<ContactLog>(log));
    }
    // The choice between the two kinds of destruction is copied in, while the hooks below refer to
    // this lambda, which must outlive the frames that run them.
    auto destroy = [&s, immediate = c.immediate](GameObject& o) {
        if (immediate) {
            s.scene.DestroyImmediate(o);
        } else {
            s.scene.Destroy(o);
        }
    };
    if (c.destroyOther) {
        zone.onTriggerEnter = [&](Collider2D& other) { destroy(other.gameObject()); };
    } else {
        for (ContactLog* l : pieceLogs) {
            l->onTriggerEnter = [l, &destroy](Collider2D&) { destroy(l->gameObject()); };
        }
    }
    // Whole application frames run here instead of bare world steps. The test does not flush
    // destroyed objects itself, so the deferred cases rely on the frame to do it. Sixty frames are
    // 1.2 seconds.
    for (int frame = 0; frame < 60; ++frame) {
        s.app.RunFrame(1.0f / 50.0f);
    }
    // A piece that frees itself at once may end the event before the zone hears it.
    if (c.immediate && !c.destroyOther) {
        // Each piece logs its own enter before freeing itself, so this side can be counted
        // whatever the zone hears.
        EXPECT_EQ(Count(log, "piece trigger-enter zone"), 5);
    } else {
        EXPECT_EQ(Count(log, "zone trigger-enter piece"), 5);
    }
    // No piece is left in the world; the one remaining collider is the zone's.
    EXPECT_EQ(s.world.bodyCount(), 0);
    EXPECT_EQ(s.world.colliderCount(), 1);
    EXPECT_EQ(s.scene.Find("piece"), nullptr);
}

// The four cases are all combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Ways, DestroyInCallback,
                         ::testing::Values(DestroyCase{"DeferredOther", false, true},
                                           DestroyCase{"ImmediateOther", true, true},
                                           DestroyCase{"DeferredSelf", false, false},
                                           DestroyCase{"ImmediateSelf", true, false}),
                         eng::test::NameMember{});

TEST(Contacts, CollisionEnterAndExitReachTheBodyObjectWithContactPoints) {
    PhysicsScene s;
    std::vector<std::string> log;
    s.StaticBox("ground", {0.0f, -0.5f}, {10.0f, 1.0f}).AddComponent<ContactLog>(log);
    // The collider sits on a child; the handler on the body's object hears it too.
    GameObject& ball = s.Object("ball", {0.0f, 2.0f});
    ball.AddComponent<Rigidbody2D>();
    auto& ballLog = ball.AddComponent<ContactLog>(log);
    GameObject& shape = s.scene.CreateGameObject("shape", &ball.transform());
    shape.AddComponent<CircleCollider2D>().SetRadius(0.5f);

    // The ball's underside starts at 1.5 and the ground's top is at 0. The run covers the fall and
    // some rest, and a count of one shows that resting sends no second enter.
    s.Step(60);
    EXPECT_EQ(Count(log, "ground collision-enter shape"), 1);
    EXPECT_EQ(Count(log, "ball collision-enter ground"), 1);
    // An assertion that stops the test, because the lines below read the first contact.
    ASSERT_FALSE(ballLog.lastCollision.contacts.empty());
    EXPECT_NEAR(ballLog.lastCollision.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(ballLog.lastCollision.contacts[0].normal.y, 0.9f) << "pushes the ball up";
    // The velocity is the other side's relative to the listener's own: a still ground minus a ball
    // moving down gives a positive y.
    EXPECT_GT(ballLog.lastCollision.relativeVelocity.y, 1.0f) << "the ground rises at the ball";

    // Lifting the ball straight off the ground ends the contact without a bounce or a push, and
    // one step must report it to both sides.
    ball.GetComponent<Rigidbody2D>()->SetPosition({0.0f, 5.0f});
    s.Step(1);
    EXPECT_EQ(Count(log, "ball collision-exit ground"), 1);
    EXPECT_EQ(Count(log, "ground collision-exit shape"), 1);
}

TEST(Contacts, LayersTheMatrixSeparatesDoNotTouch) {
    PhysicsScene s;
    s.world.IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the order of the two layers must not matter.
    EXPECT_TRUE(s.world.GetIgnoreLayerCollision(9, 8));
    // The layer is set after the collider was made, here and on the ghost, so existing colliders
    // have to take it over.
    s.StaticBox("ground", {0.0f, -0.5f}, {10.0f, 1.0f}).SetLayer(8);
    GameObject& ghost = s.DynamicBox("ghost", {-2.0f, 1.0f}, {1.0f, 1.0f});
    ghost.SetLayer(9);
    // Stays on its default layer as the control: it must land, which shows that the ground does
    // stop bodies of other layers.
    GameObject& solid = s.DynamicBox("solid", {2.0f, 1.0f}, {1.0f, 1.0f});
    s.Step(60);
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);

    // Moving an object to a separated layer at run time lets it fall through too.
    solid.SetLayer(9);
    // The box may have fallen asleep on the ground, and a sleeping body would not start to fall by
    // itself.
    solid.GetComponent<Rigidbody2D>()->WakeUp();
    s.Step(60);
    EXPECT_LT(solid.transform().position().y, -2.0f);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A listener that steps the world from inside its handler delivers that step's events
// then and there; every listener of the first event still hears it once, in order, and a
// pair that keeps beginning and ending is reported each time.
TEST(Contacts, AHandlerThatStepsTheWorldLeavesEveryListenerItsEvents) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, 0.0f});
    std::vector<std::string> log;
    GameObject& zone = s.StaticBox("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    // Two listeners on one object write identical lines, so an event that reaches both counts as
    // two.
    auto& first = zone.AddComponent<ContactLog>(log);
    zone.AddComponent<ContactLog>(log);
    GameObject& early = s.DynamicBox("early", {0.0f, 0.0f}, {0.5f, 0.5f});
    GameObject& late = s.DynamicBox("late", {0.0f, 5.0f}, {0.5f, 0.5f});
    bool stepped = false;
    first.onTriggerEnter = [&](Collider2D& other) {
        // The flag keeps the nested step from starting another one, and the check on the object
        // ignores the late box's own enter.
        if (&other.gameObject() == &early && !stepped) {
            stepped = true;
            // The late box is put into the zone from inside the handler, so the nested step has a
            // new pair to report.
            late.transform().SetPosition({0.3f, 0.0f, 0.0f});
            s.world.Simulate(0.02f);
        }
    };
    s.Step(1);
    EXPECT_EQ(Count(log, "zone trigger-enter early"), 2);
    EXPECT_EQ(Count(log, "zone trigger-enter late"), 2);
    const auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e); };
    // The first listener stepped: the late piece's enter came between the two listeners'
    // news of the early one.
    EXPECT_LT(at("zone trigger-enter late"),
              std::find(at("zone trigger-enter early") + 1, log.end(), "zone trigger-enter early"));

    log.clear();
    for (int round = 0; round < 20; ++round) {
        // Even rounds move the box out and odd rounds back in, which makes 10 exits and 10 enters
        // in 20 rounds. With two listeners each count is 20.
        early.transform().SetPosition({round % 2 == 0 ? 10.0f : 0.0f, 0.0f, 0.0f});
        s.Step(1);
    }
    EXPECT_EQ(Count(log, "zone trigger-exit early"), 20);
    EXPECT_EQ(Count(log, "zone trigger-enter early"), 20);
}

}  // namespace
}  // namespace eng
