/*
 * Follows pooled objects through their life: Spawn hands out an idle instance or builds one,
 * DeSpawn parks it, and DestroyAll removes the parked ones. The fixture's prefab counts how often
 * its builder runs, so that number tells reuse from creation. Addresses show the order in which
 * the idle queue gives instances back, and parents show whether an instance sits in the active or
 * the wait container. Refused returns are read from the captured log.
 */
#include "game/core/modules/pools/Pools.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/PooledObjectId.h"
#include "game/core/modules/pools/PooledParticleCallback.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

class PoolsTest : public kyv::test::ProcessStateTest {
  protected:
    // Must be declared before pools, whose initializer already calls scene().
    eng::Application app;
    eng::Scene& scene() { return app.scene(); }
    ::Pools& pools = scene().CreateGameObject("Pools").AddComponent<::Pools>();
    int built = 0;
    // The count goes into the name, so the first instance is Piece1, the name expected in a log
    // message below.
    eng::Prefab piece{"Piece", [this](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
                          ++built;
                          return s.CreateGameObject("Piece" + std::to_string(built), parent);
                      }};
    eng::LogCapture logs;
};

TEST_F(PoolsTest, MakesContainersOnceWhenItWakes) {
    ASSERT_NE(pools.ActiveContainer(), nullptr);
    EXPECT_EQ(pools.ActiveContainer()->name(), "Active Pool Container");
    EXPECT_EQ(pools.WaitContainer()->name(), "Wait Pool Container");
    pools.Initialize();
    // Three objects are the Pools object and its two containers. A second Initialize() that made
    // containers again would give five.
    EXPECT_EQ(scene().AllObjects(true).size(), 3u);
}

TEST_F(PoolsTest, AnInstanceIsMadeOnlyWhenTheQueueIsEmptyAndReusedOldestFirst) {
    eng::GameObject& first = pools.Spawn(piece);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(first.activeSelf());
    ASSERT_NE(first.GetComponent<PooledObjectId>(), nullptr);
    // The id component ties an instance to its prefab by address, so two prefabs with the same
    // name would still differ.
    EXPECT_EQ(first.GetComponent<PooledObjectId>()->prefab, &piece);
    EXPECT_EQ(first.transform().parent(), &pools.ActiveContainer()->transform());

    eng::GameObject& second = pools.Spawn(piece);
    EXPECT_EQ(built, 2);
    EXPECT_NE(&first, &second);

    // Returned in the reverse of the order they were handed out, so the result tells a queue from
    // a stack: a queue gives second first, a stack would give first.
    pools.DeSpawn(second);
    pools.DeSpawn(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.transform().parent(), &pools.WaitContainer()->transform());
    EXPECT_EQ(pools.IdleCount(piece), 2u);
    EXPECT_EQ(&pools.Spawn(piece), &second);  // returned first, handed out first
    EXPECT_EQ(&pools.Spawn(piece), &first);
    EXPECT_EQ(built, 2);
}

TEST_F(PoolsTest, DeSpawnAllReturnsInHandOutOrder) {
    eng::GameObject& a = pools.Spawn(piece);
    eng::GameObject& b = pools.Spawn(piece);
    eng::GameObject& c = pools.Spawn(piece);
    pools.DeSpawnAll();
    EXPECT_EQ(pools.ActiveCount(), 0u);
    // The idle queue gives out its oldest entry first, so getting a, b, c back means that
    // DeSpawnAll returned them in that order.
    EXPECT_EQ(&pools.Spawn(piece), &a);
    EXPECT_EQ(&pools.Spawn(piece), &b);
    EXPECT_EQ(&pools.Spawn(piece), &c);
}

TEST_F(PoolsTest, ForeignTwiceReturnedAndDestroyedInstancesAreRefused) {
    eng::GameObject& stranger = scene().CreateGameObject("Stranger");
    pools.DeSpawn(stranger);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Stranger is not a pooled object !!!"));

    eng::GameObject& instance = pools.Spawn(piece);
    pools.DeSpawn(instance);
    pools.DeSpawn(instance);
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Piece1 is not in active pool !!!"));
    // The refused second return must not queue the object again; with two entries, two later Spawn
    // calls would hand the same instance to two users.
    EXPECT_EQ(pools.IdleCount(piece), 1u);

    eng::GameObject& again = pools.Spawn(piece);
    // With true the instance is destroyed instead of parked, so it does not come back to the idle
    // queue.
    pools.DeSpawn(again, true);
    EXPECT_TRUE(again.IsDestroyed());
    EXPECT_EQ(pools.IdleCount(piece), 0u);
}

TEST_F(PoolsTest, SpawnAfterDestroyAllMakesNewInstances) {
    eng::GameObject& instance = pools.Spawn(piece);
    eng::GameObject& kept = pools.Spawn(piece);
    pools.DeSpawn(instance);
    pools.DestroyAll();
    EXPECT_TRUE(instance.IsDestroyed());
    EXPECT_FALSE(kept.IsDestroyed());  // handed-out instances are untouched
    app.RunFrame(1.0f / 60);
    pools.Spawn(piece);
    // Two were built at the start and one now. If the queue had kept the destroyed instance, the
    // last Spawn would have taken that and the count would still be 2.
    EXPECT_EQ(built, 3);
}

TEST_F(PoolsTest, SpawnUnderAParentKeepsTheWorldPlacement) {
    eng::GameObject& parent = scene().CreateGameObject("Board");
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    eng::GameObject& instance = pools.Spawn(piece, &parent.transform());
    instance.transform().SetPosition({12.0f, 1.0f, 0.0f});
    pools.DeSpawn(instance);
    EXPECT_FLOAT_EQ(instance.transform().position().x, 12.0f);
    // The one idle instance is taken again, so the reference from above still names it. World x
    // stays 12 and the Board is at 10, which makes the local x 2.
    pools.Spawn(piece, &parent.transform());
    EXPECT_EQ(instance.transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(instance.transform().localPosition().x, 2.0f);
}

TEST_F(PoolsTest, ParticleCallbackReturnsItsObjectAFrameAfterTheEffectStops) {
    // Nothing in this test hands the pool to the callback, so the pool is registered first to be
    // found by lookup.
    pools.Register();
    eng::Prefab effect{"Effect", [](eng::Scene& s, eng::Transform* parent) -> eng::GameObject& {
                           eng::GameObject& object = s.CreateGameObject("Effect", parent);
                           object.AddComponent<PooledParticleCallback>();
                           return object;
                       }};
    eng::GameObject& instance = pools.Spawn(effect);
    int stopped = 0;
    instance.GetComponent<PooledParticleCallback>()->OnStop = [&stopped] { ++stopped; };
    // Called by hand in place of the particle system. The object has to stay active until the next
    // frame, by which time OnStop has run once and the object is idle.
    instance.GetComponent<PooledParticleCallback>()->OnParticleSystemStopped();
    EXPECT_TRUE(instance.activeSelf());
    app.RunFrame(1.0f / 60);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(instance.activeSelf());
    EXPECT_EQ(pools.IdleCount(effect), 1u);
}

}  // namespace
}  // namespace kyv
