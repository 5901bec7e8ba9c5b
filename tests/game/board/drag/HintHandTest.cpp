/*
 * Checks the hint hand's two motions, the move from one point to another and the pressing on the
 * spot, by sampling its position and scale at chosen times. The hand is spawned from the object
 * pool in SetUp, as a hint would get it, and goes back there through Hide(). Start() zeroes the
 * test's own clock right after a motion is begun, and RunTo() then advances the application to a
 * time on that clock, so the times in one test are absolute and must rise.
 */
#include "game/ui/animation/HintHand.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/drag/DragPrefabs.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

class HintHandTest : public ProcessStateTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProcessStateTest::SetUp();
        pools = &app.scene().CreateGameObject("Pools").AddComponent<::Pools>();
        pools->Init(std::make_shared<PoolModuleConfig>());
        hand = pools->Spawn<HintHand>(DragPrefabs::HintHand());
        ASSERT_NE(hand, nullptr);
    }
    // Runs whole frames up to `seconds` after the last call to Start().
    void RunTo(float seconds) {
        // Half a frame of slack keeps rounding in the summed time from adding a frame. For 0.4 s,
        // 23 frames give 0.383 + 0.008, still below, and the 24th gives 0.408, which stops the
        // loop at 24 frames.
        while (elapsed_ + kFrame / 2.0f < seconds) {
            app.RunFrame(kFrame);
            elapsed_ += kFrame;
        }
    }
    void Start() { elapsed_ = 0.0f; }
    eng::Vec3 At() const { return hand->transform().position(); }
    float Scale() const { return hand->transform().localScale().x; }

    eng::Application app;
    ::Pools* pools = nullptr;
    HintHand* hand = nullptr;

  private:
    float elapsed_ = 0.0f;
};

TEST_F(HintHandTest, ADragHintMovesAtFiveUnitsASecondWithinItsBoundsThenShrinksAndRepeats) {
    struct Case {
        float distance;
        float seconds;
    };
    // At five units a second 2.5 units would take 0.5 s and is raised to 0.7, 5 units take 1.0 s,
    // and 10 units would take 2.0 s and is cut to 1.2.
    for (const Case c : {Case{2.5f, 0.7f}, Case{5.0f, 1.0f}, Case{10.0f, 1.2f}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " units");
        // The factors 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so 5 units
        // become an offset of (3, 4).
        const eng::Vec3 a{-4.0f, -3.0f, 0.0f};
        // A diagonal move, so that the distance is planar.
        const eng::Vec3 b = a + eng::Vec3{0.6f * c.distance, 0.8f * c.distance, 0.0f};
        EXPECT_NEAR(HintHand::MoveDuration(a, b), c.seconds, 1e-5f);
        // Shrunk beforehand, so that the scale of 1 below shows that a new move resets it.
        hand->transform().SetLocalScale({0.3f, 0.3f, 1.0f});
        hand->MoveAToB(a, b);
        Start();
        EXPECT_EQ(At(), a);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        RunTo(c.seconds - 0.1f);
        EXPECT_GT(std::hypot(b.x - At().x, b.y - At().y), 0.05f) << "still on the way";
        RunTo(c.seconds + 0.05f);
        EXPECT_NEAR(At().x, b.x, 1e-3f);
        EXPECT_NEAR(At().y, b.y, 1e-3f);
        RunTo(c.seconds + 0.25f);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "resting at the end";
        RunTo(c.seconds + 0.3f + 0.45f);
        EXPECT_NEAR(Scale(), 0.0f, 1e-4f) << "shrunk away";
        // Sampled 0.05 s into the expected second round, for 5 units at 2.45 s, when the hand must
        // have less than half the way behind it.
        RunTo(c.seconds + 1.4f + 0.05f);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "and again from the start";
        EXPECT_LT(std::hypot(At().x - a.x, At().y - a.y), 0.5f * c.distance);
    }
}

TEST_F(HintHandTest, APointingHintPressesAndReleasesEveryEightTenthsOfASecond) {
    // A motion starts at the tween pass after it was made: up to a frame late.
    const float near = 0.02f;
    // The offset the hand moves to when it presses. It must not be zero, or a hand that never
    // moves would pass the checks below.
    const eng::Vec3 pressed = hand->releasePointingTrans->localPosition();
    ASSERT_NE(pressed, eng::Vec3{});
    hand->MoveAToB({0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    // Lets the drag motion get under way, so that PointingAt() has a running motion to stop.
    app.RunFrame(kFrame);
    hand->PointingAt({2.0f, 1.0f, 0.0f});
    Start();
    EXPECT_EQ(At(), (eng::Vec3{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(hand->handTrans->localPosition(), eng::Vec3{});
    // One press and release takes 0.8 s: at the offset at 0.4, back at zero at 0.8, and at the
    // offset again at 1.2.
    RunTo(0.4f);
    EXPECT_NEAR(hand->handTrans->localPosition().x, pressed.x, near);
    EXPECT_NEAR(hand->handTrans->localPosition().y, pressed.y, near);
    RunTo(0.8f);
    EXPECT_NEAR(hand->handTrans->localPosition().x, 0.0f, near);
    RunTo(1.2f);
    EXPECT_NEAR(hand->handTrans->localPosition().y, pressed.y, near) << "endlessly";
    EXPECT_EQ(At(), (eng::Vec3{2.0f, 1.0f, 0.0f})) << "the drag motion was stopped";

    // Pointing where it stands, after the hand was moved by hand.
    hand->transform().SetPosition({-1.0f, -1.0f, 0.0f});
    hand->SetActivePointing();
    Start();
    RunTo(0.4f);
    EXPECT_EQ(At(), (eng::Vec3{-1.0f, -1.0f, 0.0f}));
    EXPECT_NEAR(hand->handTrans->localPosition().x, pressed.x, near);
}

TEST_F(HintHandTest, HidingStopsTheMotionAndReturnsTheHandToThePool) {
    hand->MoveAToB({0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    app.RunFrame(kFrame);
    hand->Hide();
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_EQ(pools->IdleCount(DragPrefabs::HintHand()), 1u);
    // The position is compared across one more frame, in which a motion still alive would carry
    // the hand on.
    const eng::Vec3 stopped = At();
    app.RunFrame(kFrame);
    EXPECT_EQ(At(), stopped);
    // The next hint gets the same hand back, standing still until told.
    EXPECT_EQ(pools->Spawn<HintHand>(DragPrefabs::HintHand()), hand);
}

}  // namespace
}  // namespace kyv::test
