/*
 * Checks that ResetProcessState() takes process-wide state back to that of a fresh start. The
 * first test fills the registries, caches, settings and random sources, calls the reset and then
 * reads them again. The second reaches the same function through the reload hook of TestController
 * and looks at the scene built afterwards. Filling comes first for a reason: a check on something
 * that was empty all along would pass without a reset.
 */
#include "game/core/process/ProcessState.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/base/BaseBehaviour.h"
#include "game/core/base/BaseMono.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/base/Singleton.h"
#include "game/core/config/BaseConfig.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/config/Settings.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/host/InternalEvent.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/templates/TestController.h"
#include "game/core/utils/RandomSeeding.h"
#include "game/core/utils/RandomUtils.h"
#include "game/core/utils/SeededRandom.h"
#include "game/core/waits/WaitFor.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace kyv {
namespace {

// The value tells where an object came from: 0 is newly made, 7 the instance kept by Pool, 9 the
// one from the factory.
struct Shared {
    int value = 0;
};
class Group : public eng::Component {};
class Probe : public KYV::KyvBaseBehaviour {};
class Solo : public ::Singleton<Solo> {};
class Flags : public IConfig {
  public:
    void Init() override {}
};
class Counter : public BaseModule {};

// The first draws of each random source the seeding reaches.
struct RandomDraws {
    std::vector<int> engine;
    std::vector<int> shared;
    std::vector<int> defaultMade;

    static RandomDraws Take() {
        RandomDraws draws;
        // Made anew on each call, so that it starts from the seeding in force at that moment. One
        // kept from an earlier call would just go on with its old sequence.
        SeededRandom made;
        for (int i = 0; i < 4; ++i) {
            draws.engine.push_back(eng::Random::RangeInclusive(0, 1 << 30));
            draws.shared.push_back(RandomUtils::Rng().Next(1 << 30));
            draws.defaultMade.push_back(made.Next(1 << 30));
        }
        return draws;
    }
};

class ResetProcessStateTest : public test::ProcessStateTest {
  protected:
    eng::Application app;
    eng::Scene& scene() { return app.scene(); }
};

TEST_F(ResetProcessStateTest, EveryRegistryStartsAfreshAfterwards) {
    // Fill every registry the way the running game does.
    int calls = 0;
    EventDispatcher::RegisterListener(nullptr, EventList::Energy::ON_REFILL_ENERGY,
                                      [&] { ++calls; });
    eng::GameObject& hostObject = scene().CreateGameObject("Host");
    hostObject.AddComponent<KYV::EventController>();
    // Asserted before the reset, so that the null expected afterwards is a real change.
    ASSERT_NE(KYV::EventController::Instance(), nullptr);
    Probe& probe = scene().CreateGameObject("Probe").AddComponent<Probe>();
    KYV::Controllers::Add<Probe>(&probe);
    Counter& counter = scene().CreateGameObject("Counter").AddComponent<Counter>();
    ModuleProvider::Register(typeid(Counter), &counter);
    auto source = std::make_shared<InMemoryModuleDataSource>();
    ModuleDataSource::Set(source);
    Pool::Get<Shared>()->value = 7;
    // Pool now has both a kept object with 7 and a factory giving 9. The two reads after the reset
    // expect 0, so the object and the factory must both be gone.
    Pool::SetCreate<Shared>([] { return std::make_shared<Shared>(Shared{9}); });
    Group& group = scene().CreateGameObject("Group").AddComponent<Group>();
    Pool::Set<Group>(&group);
    ConfigProvider::Add(typeid(Flags), std::make_shared<Flags>());
    ConfigProvider::SetAssets(std::make_shared<ConfigAssets>(std::filesystem::temp_directory_path(),
                                                             std::make_shared<ConfigTypes>()));
    eng::test::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder.Path() / "settings.json") << R"({"token": "abc"})";
    ASSERT_TRUE(Settings::Load(folder.Path() / "settings.json"));
    // Fills the search cache with this Group. Without that, the search at the end of the test
    // would find the new one even if the reset left the cache alone.
    ASSERT_EQ(KYV::BaseBehaviour::SingleFind<Group>(scene()), &group);
    Solo* solo = Solo::Instance(scene());
    ASSERT_NE(solo, nullptr);
    // Destroying the singleton's object raises the static quitting flag, which the reset then has
    // to lower.
    scene().DestroyImmediate(solo->gameObject());
    ASSERT_TRUE(Solo::applicationIsQuitting);
    KYV::InternalEvent::Context events;
    events.endpointHost = "http://events.test";
    events.appVersion = [] { return std::string("9.9"); };
    KYV::InternalEvent::SetContext(std::move(events));
    // Push gets a pointer to this list, so it has to be a named object that is alive during the
    // call.
    const std::vector<std::pair<std::string, std::any>> params = {{"level", 3}};
    KYV::InternalEvent::Push("level_up", &params);
    ::WaitFor::Seconds(0.5f);
    // Two separate classes share this name: the global ::WaitFor and the one found here from
    // inside kyv. Each has its own cache of durations, hence the paired checks.
    ASSERT_NE(WaitFor::Seconds(0.5f), nullptr);
    ASSERT_EQ(::WaitFor::CachedDurationCount(), 1u);
    ASSERT_EQ(WaitFor::CachedDurationCount(), 1u);
    // A seeded run: what every source draws first after the seeding.
    RandomSeeding::SeedAll(42);
    const RandomDraws seeded = RandomDraws::Take();
    // Take() has moved the sources on by four draws, so they are put back to the start of the
    // seed's sequence. If the reset then did nothing, the next Take() would repeat the seeded
    // draws and the checks would fail; without this line the sources would merely be further along
    // and a missing reset would go unnoticed.
    RandomSeeding::SeedAll(42);

    ResetProcessState();

    EventDispatcher::RaiseEvent(nullptr, EventList::Energy::ON_REFILL_ENERGY);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EventDispatcher::ListenerCount(), 0u);
    // The host object is still in the scene; what the reset drops is the static pointer to its
    // controller.
    EXPECT_EQ(KYV::EventController::Instance(), nullptr);
    EXPECT_EQ(KYV::Controllers::Get<Probe>(), nullptr);
    EXPECT_TRUE(ModuleProvider::GetAllModules().empty());
    // Current() returns a reference, so there is a source after the reset as well; it just must
    // not be the one set above.
    EXPECT_NE(&ModuleDataSource::Current(), source.get());
    EXPECT_EQ(Pool::Get<Shared>()->value, 0);
    EXPECT_EQ(Pool::GetCreate<Shared>()->value, 0);
    EXPECT_EQ(Pool::Get<Group>(), nullptr);
    EXPECT_EQ(ConfigProvider::Get(typeid(Flags)), nullptr);
    EXPECT_EQ(ConfigProvider::Assets(), nullptr);
    EXPECT_FALSE(Settings::Has("token"));
    EXPECT_FALSE(Solo::applicationIsQuitting);
    EXPECT_EQ(KYV::InternalEvent::Body().eventName, "");
    EXPECT_TRUE(KYV::InternalEvent::Body().eventParameters.empty());
    // The function from the old context is gone, yet appVersion must remain callable and give an
    // empty text.
    EXPECT_EQ(KYV::InternalEvent::Body().appVersion(), "");
    // With the host of the old context forgotten, only the path is left.
    EXPECT_EQ(KYV::InternalEvent::PreparePost().url, "/api/events");
    // Both counts are read before the next Seconds call, which puts an entry in the cache again.
    EXPECT_EQ(::WaitFor::CachedDurationCount(), 0u);
    EXPECT_EQ(WaitFor::CachedDurationCount(), 0u);
    EXPECT_EQ(::WaitFor::Seconds(0.5f).seconds(), 0.5);
    // No source goes on with the seed's sequence (a fresh process seeds from the clock and
    // the device; four equal draws of 2^30 by chance are out of reach).
    const RandomDraws fresh = RandomDraws::Take();
    EXPECT_NE(fresh.engine, seeded.engine);
    EXPECT_NE(fresh.shared, seeded.shared);
    EXPECT_NE(fresh.defaultMade, seeded.defaultMade);
    // The search cache forgot its miss-or-hit, so a new search finds the new object.
    scene().DestroyImmediate(group.gameObject());
    Group& again = scene().CreateGameObject("Again").AddComponent<Group>();
    EXPECT_EQ(KYV::BaseBehaviour::SingleFind<Group>(scene()), &again);
    // The module itself is still there: the reset forgets, it does not dispose.
    EXPECT_FALSE(counter.gameObject().IsDestroyed());
}

TEST_F(ResetProcessStateTest, TheDebugReloadRestartsFromAFreshProcessState) {
    int stale = 0;
    EventDispatcher::RegisterListener(nullptr, EventList::Energy::ON_REFILL_ENERGY,
                                      [&] { ++stale; });
    eng::GameObject& kept = scene().CreateGameObject("Kept");
    // An object marked this way outlives an ordinary scene load. The reload has to remove it too,
    // as the search for Kept further down expects.
    scene().DontDestroyOnLoad(kept);
    auto& test = scene().CreateGameObject("Test").AddComponent<KYV::TestController>();
    test.LocateController();
    int built = 0;
    test.firstScene = [&built](eng::Scene& s) {
        ++built;
        // The first scene finds no controller of the old one.
        EXPECT_EQ(KYV::Controllers::Get<KYV::TestController>(), nullptr);
        s.CreateGameObject("First");
    };
    // The controller gets the reset as a function to call, so this test covers the real one
    // together with the order in which the reload runs it: before firstScene.
    test.resetProcessState = &ResetProcessState;
    // The key reads as down whenever it is asked, so a built count of 1 also shows that the
    // following frame did not reload a second time.
    test.reloadKeyDown = [] { return true; };
    test.BehaviourUpdate(0.016f);
    app.RunFrame(0.016f);

    EXPECT_EQ(built, 1);
    EXPECT_NE(scene().Find("First"), nullptr);
    EXPECT_EQ(scene().Find("Kept"), nullptr);
    EXPECT_EQ(scene().Find("Test"), nullptr);
    // The listener from before the reload must be gone; it would otherwise raise stale.
    EventDispatcher::RaiseEvent(nullptr, EventList::Energy::ON_REFILL_ENERGY);
    EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace kyv
