/*
 * Checks the helpers that replace one component of a transform's position or angles, the turn
 * about z that advances by a limited step per call, and two helpers for local values. The fixture
 * hangs a child under a moved parent so that world and local values differ and a mix-up of the two
 * shows. The turn depends on the engine's global frame time, so a test sets that first and the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/transform/TransformHelper.h"
#include "game/core/transform/TransformUtils.h"
#include "tests/support/CaseNames.h"

namespace kyv {
namespace {

class TransformHelperTest : public ::testing::Test {
  protected:
    TransformHelperTest() {
        eng::Time::Reset();
        parent.transform().SetPosition({10.0f, 20.0f, 30.0f});
        parent.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
        child.transform().SetParent(&parent.transform(), false);
        // Set after the parent, so it is an offset from (10, 20, 30). The parent is neither turned
        // nor scaled, which puts the child at (11, 22, 33) in the world.
        child.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    }
    ~TransformHelperTest() override { eng::Time::Reset(); }

    // Writes the global time state directly, so a turn can be tested without running frames.
    void SetFrameTime(float seconds) { eng::Time::MutableState().deltaTime = seconds; }

    // Must stay above the two references, because their initialisers create the objects in it.
    eng::Scene scene;
    eng::GameObject& parent = scene.CreateGameObject("parent");
    eng::GameObject& child = scene.CreateGameObject("child");
};

TEST_F(TransformHelperTest, WorldSettersReplaceOneWorldComponent) {
    eng::Transform& t = child.transform();
    TransformHelper::SetX(t, 0.0f);
    EXPECT_EQ(t.position(), eng::Vec3(0.0f, 22.0f, 33.0f));
    TransformHelper::SetY(t, -1.0f);
    EXPECT_EQ(t.position(), eng::Vec3(0.0f, -1.0f, 33.0f));
    TransformHelper::SetZ(t, 5.0f);
    EXPECT_EQ(t.position(), eng::Vec3(0.0f, -1.0f, 5.0f));
    // The world setters work through the local position: (0, -1, 5) minus the parent's (10, 20,
    // 30).
    EXPECT_EQ(t.localPosition(), eng::Vec3(-10.0f, -21.0f, -25.0f));
}

TEST_F(TransformHelperTest, LocalSettersReplaceOneLocalComponent) {
    eng::Transform& t = child.transform();
    TransformHelper::SetLocalX(t, 7.0f);
    TransformHelper::SetLocalY(t, 8.0f);
    TransformHelper::SetLocalZ(t, 9.0f);
    EXPECT_EQ(t.localPosition(), eng::Vec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(t.position(), eng::Vec3(17.0f, 28.0f, 39.0f));
}

TEST_F(TransformHelperTest, RotateSettersReplaceOneWorldAngle) {
    // The child gets its world z angle of 30 from the parent alone. Setting x and y must leave it
    // in place, though it is not part of the child's own local angles at the start.
    parent.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    eng::Transform& t = child.transform();
    TransformHelper::SetRotateX(t, 10.0f);
    TransformHelper::SetRotateY(t, 20.0f);
    EXPECT_EQ(t.eulerAngles(), eng::Vec3(10.0f, 20.0f, 30.0f));
}

struct RotateCase {
    float startZ;
    float targetZ;
    float frameTime;
    // Compared as a plain number, so the sign counts. From 170 to -100 the short way is 90 degrees
    // across the half turn. One step of 30 leads to 200, which is read back as -160.
    float expectedZ;
};

class RotateTowardsTest : public TransformHelperTest,
                          public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTowardsTest, TurnsAtMost1500DegreesPerSecondTheShortWay) {
    const RotateCase c = GetParam();
    eng::Transform& t = parent.transform();
    t.SetEulerAngles({0.0f, 0.0f, c.startZ});
    SetFrameTime(c.frameTime);
    TransformHelper::SetRotateZ(t, c.targetZ);
    EXPECT_NEAR(t.eulerAngles().z, c.expectedZ, 1e-3f);
    EXPECT_NEAR(t.eulerAngles().x, 0.0f, 1e-4f);
    EXPECT_NEAR(t.eulerAngles().y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateTowardsTest,
                         ::testing::Values(
                             // 1500 x 0.02 = 30 degrees per frame.
                             RotateCase{0.0f, 90.0f, 0.02f, 30.0f},
                             RotateCase{0.0f, -90.0f, 0.02f, -30.0f},
                             // A step that reaches the target lands on it exactly.
                             RotateCase{60.0f, 90.0f, 0.02f, 90.0f},
                             // Across the half turn: 170 to -170 is 20 degrees away, not 340.
                             RotateCase{170.0f, -170.0f, 0.02f, -170.0f},
                             RotateCase{170.0f, -100.0f, 0.02f, -160.0f},
                             // Already there (a full turn apart): the target is set as given.
                             RotateCase{0.0f, 360.0f, 0.0f, 360.0f},
                             // Time stopped: nothing moves.
                             RotateCase{15.0f, 90.0f, 0.0f, 15.0f}),
                         [](const ::testing::TestParamInfo<RotateCase>& info) {
                             return "From" + eng::test::NamePart(info.param.startZ) + "To" +
                                    eng::test::NamePart(info.param.targetZ) + "In" +
                                    eng::test::NamePart(info.param.frameTime) + "Seconds";
                         });

// Unlike the x and y setters, the z setter turns the whole rotation towards (0, 0, target), so a
// tilt about x is worked off as well. At 1500 x 0.005 = 7.5 degrees a call, x goes 20, 12.5, 5, 0.
TEST_F(TransformHelperTest, RotateStepsTakeATiltedObjectBackToTheTarget) {
    eng::Transform& t = parent.transform();
    t.SetEulerAngles({20.0f, 0.0f, 0.0f});
    SetFrameTime(0.005f);  // 7.5 degrees per frame
    TransformHelper::SetRotateZ(t, 0.0f);
    EXPECT_NEAR(t.eulerAngles().x, 12.5f, 1e-3f);
    for (int i = 0; i < 2; ++i) {
        TransformHelper::SetRotateZ(t, 0.0f);
    }
    // The last step has only 5 degrees left and lands on the target itself, which is why an exact
    // comparison holds here.
    EXPECT_EQ(t.eulerAngles(), eng::Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(TransformHelperTest, ResetLocalAndAddLocalYEuler) {
    eng::Transform& t = child.transform();
    t.SetLocalEulerAngles({5.0f, 6.0f, 7.0f});
    t.SetLocalScale({2.0f, 3.0f, 4.0f});
    // Adds to the angle that is there, 6 + 30 = 36, and leaves x and z alone.
    TransformUtils::AddLocalYEuler(t, 30.0f);
    EXPECT_EQ(t.localEulerAngles(), eng::Vec3(5.0f, 36.0f, 7.0f));

    TransformUtils::ResetLocal(t);
    EXPECT_EQ(t.localPosition(), eng::Vec3());
    EXPECT_EQ(t.localEulerAngles(), eng::Vec3());
    EXPECT_EQ(t.localScale(), eng::Vec3::One());
    // With a zero local offset the child stands exactly where its parent does.
    EXPECT_EQ(t.position(), parent.transform().position());
}

}  // namespace
}  // namespace kyv
