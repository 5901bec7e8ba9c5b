/*
 * Checks how components look up and cache other components, how the three singleton bases settle
 * which instance survives, and how the template controllers register themselves and reload a
 * scene. Each test builds its objects in the scene of the fixture's own Application. Waking
 * happens inside AddComponent on an active object, so several results are checked without running
 * a frame. Where a test does call RunFrame, it wants the engine to finish pending work first, such
 * as removing a destroyed object.
 */
#include "game/core/base/BaseBehaviour.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "game/core/base/PersistentSingleton.h"
#include "game/core/base/RegulatorSingleton.h"
#include "game/core/base/Singleton.h"
#include "game/core/host/Controllers.h"
#include "game/core/registry/Pool.h"
#include "game/core/templates/EmptyController.h"
#include "game/core/templates/TestController.h"
#include "tests/support/ProcessStateTest.h"

namespace KYV {
namespace {

struct Marker : eng::Component {};
struct Owner : BaseBehaviour {};

class BaseBehaviourTest : public kyv::test::ProcessStateTest {
  protected:
    eng::Application app;
    eng::Scene& scene() { return app.scene(); }
};

TEST_F(BaseBehaviourTest, AMissIsCachedUntilCleared) {
    eng::GameObject& object = scene().CreateGameObject("owner");
    auto& owner = object.AddComponent<Owner>();
    EXPECT_EQ(owner.SingleGet<Marker>(), nullptr);
    auto& marker = object.AddComponent<Marker>();
    EXPECT_EQ(owner.SingleGet<Marker>(), nullptr);  // still the cached miss

    // The child hangs below owner's object, is inactive and has a Marker of its own, so the
    // lookups that follow have a wrong candidate to return.
    eng::GameObject& child = scene().CreateGameObject("child", &object.transform());
    child.SetActive(false);
    auto& childMarker = child.AddComponent<Marker>();
    Owner& second = scene().CreateGameObject("second").AddComponent<Owner>();
    // second has no marker on its object and no children, so a search that strayed outside its own
    // branch would show up here.
    EXPECT_EQ(second.SingleGetChild<Marker>(), nullptr);
    // The miss that SingleGet cached for the same type does not spoil this lookup, so the two keep
    // separate results. The search also takes in the owner's own object, whose marker wins over
    // the child's.
    EXPECT_EQ(owner.SingleGetChild<Marker>(), &marker);

    EXPECT_EQ(BaseBehaviour::SingleFind<Marker>(scene()), &marker);
    scene().DestroyImmediate(object);
    EXPECT_EQ(BaseBehaviour::SingleFind<Marker>(scene()), nullptr);  // found object gone
    (void)childMarker;
}

TEST_F(BaseBehaviourTest, MadeObjectsAreMadeOnceByName) {
    auto& owner = scene().CreateGameObject("owner").AddComponent<Owner>();
    int made = 0;
    // Every call returns a new number, so the values show which calls really ran: the unnamed
    // object gets 1 and "other" gets 2. Comparing the shared pointers checks identity, not the
    // numbers.
    std::function<std::shared_ptr<int>()> make = [&made] { return std::make_shared<int>(++made); };
    auto first = owner.SingleCreateIfNotExist<std::shared_ptr<int>>(make);
    auto again = owner.SingleCreateIfNotExist<std::shared_ptr<int>>(make);
    auto named = owner.SingleCreateIfNotExist<std::shared_ptr<int>>("other", make);
    EXPECT_EQ(first, again);
    EXPECT_EQ(*named, 2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(owner.GetSingleCreate<std::shared_ptr<int>>("other"), named);
    EXPECT_EQ(owner.GetSingleCreate<std::shared_ptr<int>>("missing"), nullptr);

    // Clearing by type without a name drops only the unnamed entry. The named one stays until
    // SingleClearCreateIfNotExist empties them all.
    owner.SingleClear<std::shared_ptr<int>>();
    EXPECT_EQ(owner.GetSingleCreate<std::shared_ptr<int>>(), nullptr);
    EXPECT_EQ(owner.GetSingleCreate<std::shared_ptr<int>>("other"), named);
    owner.SingleClearCreateIfNotExist();
    EXPECT_EQ(owner.GetSingleCreate<std::shared_ptr<int>>("other"), nullptr);
}

// --- singletons ------------------------------------------------------------------------

struct Keeper : kyv::PersistentSingleton<Keeper> {};
struct Newest : kyv::RegulatorSingleton<Newest> {};
struct Lonely : kyv::Singleton<Lonely> {};
struct Global : ::Singleton<Global> {};

TEST_F(BaseBehaviourTest, PersistentSingletonKeepsTheFirstInstance) {
    auto& first = scene().CreateGameObject("first").AddComponent<Keeper>();
    eng::GameObject& secondObject = scene().CreateGameObject("second");
    secondObject.AddComponent<Keeper>();
    EXPECT_EQ(Keeper::TryGetInstance(), &first);
    // The duplicate is marked destroyed while it is being added, but the search by name is only
    // expected to miss it after a frame has run.
    EXPECT_TRUE(secondObject.IsDestroyed());
    app.RunFrame(0.016f);
    EXPECT_EQ(scene().Find("second"), nullptr);
}

TEST_F(BaseBehaviourTest, RegulatorSingletonLetsTheLaterInstanceSurvive) {
    eng::GameObject& old = scene().CreateGameObject("old");
    old.AddComponent<Newest>();
    app.RunFrame(0.016f);
    auto& later = scene().CreateGameObject("later").AddComponent<Newest>();
    // The reverse of the persistent rule: adding the newcomer destroys the object of the instance
    // that was there before.
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_EQ(Newest::TryGetInstance(), &later);
}

TEST_F(BaseBehaviourTest, SingletonsMakeTheirOwnObjectWhenNoneExists) {
    Lonely& lonely = Lonely::Instance(scene());
    EXPECT_EQ(lonely.gameObject().name(), "Lonely Auto-Generated");
    EXPECT_EQ(&Lonely::Instance(scene()), &lonely);

    // This base returns a pointer where the kyv one returns a reference, because it may have no
    // instance to give. It also builds the object name from the full type name, namespaces
    // included.
    Global* global = Global::Instance(scene());
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->gameObject().name(), "(singleton) KYV::(anonymous namespace)::Global");
    scene().DestroyImmediate(global->gameObject());
    // Destroying the instance sets a static flag that outlives the object. From then on Instance
    // answers null and does not make a replacement.
    EXPECT_TRUE(Global::applicationIsQuitting);
    EXPECT_EQ(Global::Instance(scene()), nullptr);
}

// --- template controllers --------------------------------------------------------------

TEST_F(BaseBehaviourTest, TemplateControllersRegisterAndAnswerNone) {
    eng::LogCapture logs;
    auto& empty = scene().CreateGameObject("empty").AddComponent<EmptyController>();
    auto& group = scene().CreateGameObject("group").AddComponent<EmptyGroup>();
    empty.LocateController();
    group.LocateGroup();
    EXPECT_EQ(Controllers::Get<EmptyController>(), &empty);
    EXPECT_EQ(kyv::Pool::Get<EmptyGroup>(), &group);
    empty.OnEventRaise("NONE", nullptr);
    empty.OnEventRaise("OTHER", nullptr);
    // Two events were raised but only one message may appear, so one of the names must pass in
    // silence.
    EXPECT_EQ(logs.Count("event none"), 1);

    auto& test = scene().CreateGameObject("test").AddComponent<TestController>();
    int rebuilt = 0;
    test.firstScene = [&rebuilt](eng::Scene& s) {
        ++rebuilt;
        s.CreateGameObject("Rebuilt");
    };
    bool pressed = true;
    test.reloadKeyDown = [&pressed] { return pressed; };
    test.BehaviourUpdate(0.016f);
    // Released before the frame runs, so that an update inside the frame cannot ask for a second
    // reload and push rebuilt past 1.
    pressed = false;
    app.RunFrame(0.016f);
    EXPECT_TRUE(logs.Contains("Reload Scene"));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_NE(scene().Find("Rebuilt"), nullptr);
    // The reload drops what the old scene held, so the references to empty, group and test must
    // not be used from here on.
    EXPECT_EQ(scene().Find("empty"), nullptr);
}

}  // namespace
}  // namespace KYV
