/*
 * Exercises the confetti group: its registration in the pool, the routine that starts its particle
 * systems one after another, and stopping that routine midway. The fixture hangs three particle
 * systems under the group and then locates it, and the tests step time by hand and count how many
 * systems are playing. Recorded points give a second count, of the effects that were started,
 * which stays valid after the effects have been stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/registry/Pool.h"
#include "game/ui/legacy/ConfettiGroup.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

constexpr float kFrame = 0.05f;

class ConfettiGroupTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::GameObject& groupObject = app.scene().CreateGameObject("ConfettiGroup");
        group = &groupObject.AddComponent<KYV::ConfettiGroup>();
        for (int k = 0; k < 3; ++k) {
            eng::GameObject& child =
                app.scene().CreateGameObject("Confetti", &groupObject.transform());
            eng::ParticleSettings burst;
            burst.playOnAwake = false;  // only the group plays its confetti
            effects.push_back(&child.AddComponent<eng::ParticleSystem>(burst));
        }
        // Locating comes after the children are attached, so the three effects are already in
        // place when the group is set up.
        group->LocateGroup();
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient just under a whole number loses
        // no frame: 0.55 / 0.05 gives 11 frames.
        app.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }
    int Playing() const {
        int playing = 0;
        for (eng::ParticleSystem* effect : effects) {
            playing += effect->isPlaying() ? 1 : 0;
        }
        return playing;
    }

    eng::Application app;
    KYV::ConfettiGroup* group = nullptr;
    std::vector<eng::ParticleSystem*> effects;
};

TEST_F(ConfettiGroupTest, IsRegisteredAndShowingDoesNothing) {
    EXPECT_EQ(Pool::Get<KYV::ConfettiGroup>(), group);
    group->ShowConfetti();
    Seconds(1.0f);
    EXPECT_EQ(Playing(), 0);
    EXPECT_TRUE(group->RecordedPoints().empty());
}

TEST_F(ConfettiGroupTest, RoutinePlaysEachEffectInTurnInsideTheAreaAtDepthFive) {
    group->areaX = {-1.0f, 1.0f};
    group->areaY = {2.0f, 3.0f};
    group->StartConfettiRoutine();
    // The first effect starts within a single frame. The next two follow at steps of 10 frames, or
    // 0.5 s.
    app.RunFrame(kFrame);
    EXPECT_EQ(Playing(), 1);
    Seconds(0.5f);
    EXPECT_EQ(Playing(), 2);
    Seconds(0.5f);
    EXPECT_EQ(Playing(), 3);
    ASSERT_EQ(group->RecordedPoints().size(), 3u);
    for (eng::ParticleSystem* effect : effects) {
        const eng::Vec3 at = effect->transform().position();
        EXPECT_GE(at.x, -1.0f);
        EXPECT_LE(at.x, 1.0f);
        EXPECT_GE(at.y, 2.0f);
        EXPECT_LE(at.y, 3.0f);
        EXPECT_FLOAT_EQ(at.z, 5.0f);
    }
    for (const eng::Vec3& point : group->RecordedPoints()) {
        EXPECT_FLOAT_EQ(point.z, 5.0f);
    }
}

TEST_F(ConfettiGroupTest, StopEndsTheRoutineAndEveryEffect) {
    group->StartConfettiRoutine();
    // Eleven frames pass the second start at about 0.5 s but stay well short of the third at about
    // 1 s.
    Seconds(0.55f);
    EXPECT_EQ(Playing(), 2);
    group->StopConfetti();
    // The wait runs to about 2 s in total, past the moment when the third effect would have
    // started, so a routine that was still alive would show up here.
    Seconds(1.5f);
    EXPECT_EQ(Playing(), 0) << "stopped effects stay stopped and the third never starts";
    EXPECT_EQ(group->RecordedPoints().size(), 2u);
}

}  // namespace
}  // namespace kyv::test
