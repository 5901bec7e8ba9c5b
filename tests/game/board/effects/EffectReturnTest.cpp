/*
 * Checks that board effects return to their pool by themselves when their particles end, and that
 * the pool hands the same objects out again. The fixture loads the real effect templates into a
 * library, spawns from them at a chosen place and then only runs frames, so the return has to come
 * from the effect itself. Active and idle counts of the pool show where an effect is. The burn
 * effect differs from the one-shots, as it lives until its follow stops. The last cases cover a
 * parent that is switched off early and an effect made without the pool.
 */
#include "game/board/effects/EffectReturn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/Application.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/BoardEffectTemplates.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/core/modules/pools/Pools.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

class EffectReturnTest : public test::ProcessStateTest {
  protected:
    // Moves the templates into the library, which then owns them. Spawn and IdleCount are both
    // given the library's own prefab, so a count refers to the same template that was spawned.
    EffectReturnTest() {
        for (eng::Prefab& effect : BoardEffectTemplates()) {
            library.Add(std::move(effect));
        }
    }
    void SetUp() override {
        test::ProcessStateTest::SetUp();
        pools.Register();
    }
    const eng::Prefab& Template(const char* name) {
        const eng::Prefab* prefab = library.Find(name);
        EXPECT_NE(prefab, nullptr) << name;
        return *prefab;
    }
    // The place is set once Spawn has returned and before a frame runs, so a reused effect is
    // still at its old place when it comes out of the pool.
    eng::GameObject& Take(const char* name, eng::Vec3 at = {}) {
        eng::GameObject& object = pools.Spawn(Template(name));
        object.transform().SetPosition(at);
        return object;
    }
    // Long enough for every one-shot effect's particles to have ended.
    void RunTwoSeconds() { app.RunFrames(120); }

    // Must stay above the pools reference, because members are initialised in declaration order
    // and that initialiser creates an object in this scene.
    eng::Application app;
    ::Pools& pools = app.scene().CreateGameObject("Pools").AddComponent<::Pools>();
    eng::PrefabLibrary library;
};

// The burn effect is left out, since it keeps emitting while it follows a piece and would not end
// within two seconds.
const char* const kOneShots[] = {kMergeParticlePrefab, kSmokeParticlePrefab,
                                 kMergeItemParticlePrefab, kMergeFullParticlePrefab,
                                 kBubbleExplodePrefab};

TEST_F(EffectReturnTest, EveryOneShotEffectPlaysDrawsAndGoesBackWhenItsParticlesEnd) {
    for (const char* name : kOneShots) {
        SCOPED_TRACE(name);
        eng::GameObject& effect = Take(name, {1.0f, 2.0f, 0.0f});
        auto* system = effect.GetComponent<eng::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        auto* drawing = effect.GetComponent<eng::ParticleSystemRenderer>();
        ASSERT_NE(drawing, nullptr);
        EXPECT_NE(drawing->sprite(), nullptr);
        EXPECT_EQ(drawing->sortingOrder(), kBoardEffectOrder);
        app.RunFrame(1.0f / 60.0f);
        EXPECT_GT(system->particleCount(), 0);
        EXPECT_TRUE(drawing->HasParticles());
        EXPECT_EQ(pools.ActiveCount(), 1u);
        RunTwoSeconds();
        EXPECT_EQ(pools.ActiveCount(), 0u);
        EXPECT_FALSE(effect.activeSelf());
        // One and not more, because each name has its own idle list and is spawned once in this
        // test.
        EXPECT_EQ(pools.IdleCount(Template(name)), 1u);
    }
}

TEST_F(EffectReturnTest, ManyMergesReuseIdleEffectsInsteadOfPilingUp) {
    std::set<eng::GameObject*> made;
    // Forty rounds of six spawns ask for 240 effects, yet only six objects may ever be made.
    for (int round = 0; round < 40; ++round) {
        // Three merges at once, each with its push burst and its sparkle.
        for (int i = 0; i < 3; ++i) {
            made.insert(&Take(kMergeParticlePrefab, {static_cast<float>(i), 0.0f, 0.0f}));
            made.insert(&Take(kMergeItemParticlePrefab));
        }
        EXPECT_EQ(pools.ActiveCount(), 6u);
        // The shorter wait of 60 frames is the strict one: both effects must be back by then, or
        // the next round would have to create new objects.
        app.RunFrames(round % 2 == 0 ? 60 : 90);
        ASSERT_EQ(pools.ActiveCount(), 0u) << "round " << round;
    }
    // The set holds addresses, so an object that comes back from the pool adds nothing to it.
    EXPECT_EQ(made.size(), 6u);
    EXPECT_EQ(pools.IdleCount(Template(kMergeParticlePrefab)), 3u);
    EXPECT_EQ(pools.IdleCount(Template(kMergeItemParticlePrefab)), 3u);
}

TEST_F(EffectReturnTest, ReusedEffectReplaysAtItsNewPlace) {
    eng::GameObject& first = Take(kMergeParticlePrefab, {-3.0f, 0.0f, 0.0f});
    RunTwoSeconds();
    eng::GameObject& again = Take(kMergeParticlePrefab, {4.0f, 1.0f, 0.0f});
    EXPECT_EQ(&again, &first);
    app.RunFrame(1.0f / 60.0f);
    auto* system = again.GetComponent<eng::ParticleSystem>();
    ASSERT_GT(system->particleCount(), 0);
    for (const eng::Particle& p : system->particles()) {
        // The effect sits at x 4, so 2.5 leaves the burst a spread of 1.5. A particle left over
        // from the old place at x -3 would fail.
        EXPECT_GT(system->WorldPosition(p).x, 2.5f);
    }
}

TEST_F(EffectReturnTest, BurnFollowsItsPieceAndGoesBackOnceTheFollowStops) {
    eng::GameObject& piece = app.scene().CreateGameObject("piece");
    eng::GameObject& burn = Take(kBurnParticlePrefab);
    auto* follower = burn.GetComponent<FollowWorldSpaceObject>();
    ASSERT_NE(follower, nullptr);
    follower->StartFollow(piece.transform());
    // Moved after the follow began, so the burn reaches this place only by tracking the piece from
    // frame to frame.
    piece.transform().SetPosition({2.0f, -1.0f, 0.0f});
    RunTwoSeconds();
    // A burning piece keeps its effect as long as it burns.
    EXPECT_EQ(pools.ActiveCount(), 1u);
    EXPECT_EQ(burn.transform().position(), (eng::Vec3{2.0f, -1.0f, 0.0f}));
    EXPECT_GT(burn.GetComponent<eng::ParticleSystem>()->particleCount(), 0);

    follower->StopFollow();
    // Two frames are enough for the stop to be noticed. Emission ends first, and the effect goes
    // back only after the particles already out have died.
    app.RunFrames(2);
    EXPECT_FALSE(burn.GetComponent<eng::ParticleSystem>()->isEmitting());
    RunTwoSeconds();
    EXPECT_EQ(pools.ActiveCount(), 0u);
    EXPECT_EQ(pools.IdleCount(Template(kBurnParticlePrefab)), 1u);

    // The followed piece going away ends the follow too.
    eng::GameObject& other = app.scene().CreateGameObject("other");
    // The pool must return the same object, which also keeps the follower pointer from above valid
    // for the second follow.
    EXPECT_EQ(&Take(kBurnParticlePrefab), &burn);
    follower->StartFollow(other.transform());
    app.RunFrames(10);
    app.scene().Destroy(other);
    RunTwoSeconds();
    EXPECT_EQ(pools.ActiveCount(), 0u);
}

TEST_F(EffectReturnTest, SparkleOnAPieceThatGoesAwayFirstGoesBackAndDoesNotReplayOnThePiece) {
    eng::GameObject& piece = app.scene().CreateGameObject("piece");
    eng::GameObject& sparkle = Take(kMergeItemParticlePrefab);
    sparkle.transform().SetParent(&piece.transform());
    // Three frames leave the sparkle in mid-play, so its return is caused by the piece and not by
    // its particles ending.
    app.RunFrames(3);
    piece.SetActive(false);  // merged again at once: the piece went back to its pool
    app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(pools.ActiveCount(), 0u);
    // Still being a child would switch the sparkle on again together with the piece, so going back
    // must also detach it.
    EXPECT_NE(sparkle.transform().parent(), &piece.transform());
    EXPECT_FALSE(sparkle.activeSelf());
    piece.SetActive(true);
    EXPECT_EQ(piece.transform().childCount(), 0);
}

TEST_F(EffectReturnTest, WithoutAPoolAnEndedEffectIsDestroyed) {
    eng::GameObject& smoke = eng::Instantiate(app.scene(), Template(kSmokeParticlePrefab));
    // Watched through a weak reference, because the plain reference dangles once the effect has
    // destroyed itself.
    eng::WeakRef<eng::GameObject> alive(smoke);
    app.RunFrames(10);
    EXPECT_NE(alive.Get(), nullptr);
    RunTwoSeconds();
    EXPECT_EQ(alive.Get(), nullptr);
}

}  // namespace
}  // namespace kyv
