// The component bases' short-cuts read the registries at every use.

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/base/BaseMono.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/config/BaseConfig.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/config/GameConfig.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/pools/Pools.h"
#include "game/core/registry/Pool.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

// Has no behaviour of its own; it serves as a type under which a controller can be registered.
class Hub : public eng::Component {};
class Tuning : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(Tuning, "_KYV.Tuning")
};

class ShortcutsTest : public test::ProcessStateTest {
  protected:
    eng::Application app;
    eng::Scene& scene() { return app.scene(); }
};

TEST_F(ShortcutsTest, BothBasesReachTheSameObjectsAndSeeReplacements) {
    // A lookup before registration gives null; the short-cut does not make a Pools component.
    EXPECT_EQ(BaseMono::Pools(), nullptr);
    ::Pools& pools = scene().CreateGameObject("Pools").AddComponent<::Pools>();
    ModuleProvider::Register(typeid(::Pools), &pools);
    EXPECT_EQ(BaseMono::Pools(), &pools);
    EXPECT_EQ(KYV::KyvBaseBehaviour::Module<::Pools>(), &pools);

    // No Game has been set so far, so this first read makes Pool create and keep one. Later reads,
    // through Pool or through the other base, must give that same object.
    std::shared_ptr<Game> game = BaseMono::Game();
    EXPECT_EQ(game, Pool::Get<Game>());
    EXPECT_EQ(KYV::KyvBaseBehaviour::Game(), game);
    auto replaced = std::make_shared<Game>();
    Pool::Set<Game>(replaced);
    // The new object shows up at once, while the local game still holds the earlier one through
    // its own shared pointer.
    EXPECT_EQ(BaseMono::Game(), replaced);

    auto config = std::make_shared<GameConfig>();
    Pool::Set<GameConfig>(config);
    EXPECT_EQ(KYV::KyvBaseBehaviour::Config(), config);

    Hub& hub = scene().CreateGameObject("Hub").AddComponent<Hub>();
    KYV::Controllers::Add<Hub>(&hub);
    EXPECT_EQ(BaseMono::Controller<Hub>(), &hub);
    // The test does not take Hub out of Controllers. The lookup itself must notice that the
    // component is destroyed and give null instead of the old pointer.
    scene().DestroyImmediate(hub.gameObject());
    EXPECT_EQ(KYV::KyvBaseBehaviour::Controller<Hub>(), nullptr);

    auto tuning = std::make_shared<Tuning>();
    // Stored under its exact type, the same key that Configuration<Tuning>() asks for.
    ConfigProvider::Add(typeid(Tuning), tuning);
    EXPECT_EQ(BaseMono::Configuration<Tuning>(), tuning);
}

}  // namespace
}  // namespace kyv
