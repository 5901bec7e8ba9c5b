/*
 * Checks the type-keyed Pool for its two kinds of entry. A plain object is made on the first Get
 * and kept, whereas a scene component must be set by hand and drops out once it is destroyed.
 * GetCreate stands apart: it returns a new object from a factory, or a default one, and does not
 * touch what Get keeps.
 */
#include "game/core/registry/Pool.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

struct Flags {
    int value = 1;
};
struct Group : eng::Component {};
struct OtherGroup : Group {};

class PoolTest : public kyv::test::ProcessStateTest {
  protected:
    eng::LogCapture logs;
    eng::Scene scene;
};

TEST_F(PoolTest, GetMakesAndKeepsAPlainObjectAndReplacementLeavesHoldersTheirOwn) {
    std::shared_ptr<Flags> first = Pool::Get<Flags>();
    first->value = 5;
    EXPECT_EQ(Pool::Get<Flags>(), first);

    auto replacement = std::make_shared<Flags>();
    Pool::Set<Flags>(replacement);
    EXPECT_EQ(Pool::Get<Flags>(), replacement);
    EXPECT_EQ(first->value, 5);  // the earlier holder still has its object

    // A null is refused with an error and the earlier entry stays, so Set cannot be used to clear
    // one.
    Pool::Set<Flags>(std::shared_ptr<Flags>());
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "Cannot set null object to Pool"));
    EXPECT_EQ(Pool::Get<Flags>(), replacement);
}

TEST_F(PoolTest, ComponentsAreFoundByExactTypeUntilDestroyed) {
    EXPECT_EQ(Pool::Get<Group>(), nullptr);  // nothing is made for a scene component
    auto& derived = scene.CreateGameObject("g").AddComponent<OtherGroup>();
    Pool::Set(typeid(OtherGroup), &derived);
    EXPECT_EQ(Pool::Get<OtherGroup>(), &derived);
    // The object is also a Group, but it was stored under OtherGroup, and the lookup does not go
    // through base classes.
    EXPECT_EQ(Pool::Get<Group>(), nullptr);

    Pool::Set<OtherGroup>(static_cast<OtherGroup*>(nullptr));
    EXPECT_EQ(logs.Count("Cannot set null object to Pool"), 1);
    EXPECT_EQ(Pool::Get<OtherGroup>(), &derived);
    scene.DestroyImmediate(derived.gameObject());
    // The entry was not taken out by hand; a destroyed component reads as null.
    EXPECT_EQ(Pool::Get<OtherGroup>(), nullptr);
}

TEST_F(PoolTest, GetCreateUsesTheFactoryAndNeverRegisters) {
    EXPECT_EQ(Pool::GetCreate<Flags>()->value, 1);
    Pool::SetCreate<Flags>([] {
        auto made = std::make_shared<Flags>();
        made->value = 9;
        return made;
    });
    auto made = Pool::GetCreate<Flags>();
    EXPECT_EQ(made->value, 9);
    // Get makes its own Flags at this point, which shows that the factory's object was handed to
    // the caller without being kept.
    EXPECT_NE(Pool::Get<Flags>(), made);
    Pool::ClearAllCreate();
    // With the factory cleared, the default value 1 comes back in place of the factory's 9.
    EXPECT_EQ(Pool::GetCreate<Flags>()->value, 1);
}

}  // namespace
}  // namespace kyv
