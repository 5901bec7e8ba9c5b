// Event bus registrations end with the component that made them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/base/BaseMono.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/LifeEvents.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv {
namespace {

using Calls = std::vector<std::string>;
const char* const kLifeUpdated = EventList::Life::LIFE_UPDATED;

// Registers a closure that reaches into itself and a member callback on a real event name,
// and "forgets" to unregister either.
class Forgetful : public BaseMono {
  public:
    Calls* calls = nullptr;
    std::string tag = "forgetful";

    void OnLife(const int& value) { calls->push_back(tag + ":" + std::to_string(value)); }

  protected:
    void AddListeners() override {
        EventDispatcher::RegisterListener(this, kLifeUpdated,
                                          [this] { calls->push_back(tag + ":closure"); });
        EventDispatcher::RegisterListener<int>(this, kLifeUpdated, {this, &Forgetful::OnLife});
    }
};

// BaseMono is not the first base, so `this` and the BaseMono part have other addresses.
struct ISomething {
    virtual ~ISomething() = default;
    virtual void Something() {}
    int padding = 0;
};
class LaterBase : public ISomething, public BaseMono {
  public:
    Calls* calls = nullptr;

    // Registered from outside the wake-up steps, with the object never switched on.
    void Subscribe() {
        EventDispatcher::RegisterListener(this, kLifeUpdated,
                                          [this] { calls->push_back("later-base"); });
    }
};

class Controllerish : public KYV::KyvBaseBehaviour {
  public:
    Calls* calls = nullptr;
    void Subscribe() {
        EventDispatcher::RegisterListener(this, kLifeUpdated,
                                          [this] { calls->push_back("controller"); });
    }
};

// A plain engine component with no base that cleans up after it.
class PlainListener : public eng::Component {
  public:
    Calls* calls = nullptr;
    void OnLife() { calls->push_back("plain"); }
};

class ListenerOwnershipTest : public test::ProcessStateTest {
  protected:
    eng::Application app;
    eng::Scene& scene() { return app.scene(); }
    Calls calls;

    Forgetful& AddForgetful(const std::string& tag) {
        eng::GameObject& object = scene().CreateGameObject(tag);
        object.SetActive(false);  // the log must be in place before it wakes
        Forgetful& component = object.AddComponent<Forgetful>();
        component.calls = &calls;
        component.tag = tag;
        object.SetActive(true);
        return component;
    }
    void RaiseLife() { EventDispatcher::RaiseEvent<int>(nullptr, kLifeUpdated, 3); }
};

TEST_F(ListenerOwnershipTest, ADestroyedComponentsListenersAreGoneAndNeverCalled) {
    Forgetful& gone = AddForgetful("gone");
    AddForgetful("stays");
    RaiseLife();
    EXPECT_EQ(calls, (Calls{"gone:closure", "stays:closure", "gone:3", "stays:3"}));
    ASSERT_EQ(EventDispatcher::ListenerCount(), 4u);

    scene().Destroy(gone.gameObject());
    app.RunFrame(0.016f);
    calls.clear();
    RaiseLife();
    EXPECT_EQ(calls, (Calls{"stays:closure", "stays:3"}));
    EXPECT_EQ(EventDispatcher::ListenerCount(), 2u);
}

TEST_F(ListenerOwnershipTest, TheOwnerIsTheWholeComponentWhicheverBaseItWasTakenFrom) {
    // Never switched on, so neither wake-up nor OnDestroy runs: the registration still ends.
    eng::GameObject& object = scene().CreateGameObject("later");
    object.SetActive(false);
    LaterBase& component = object.AddComponent<LaterBase>();
    component.calls = &calls;
    component.Subscribe();
    ASSERT_NE(static_cast<const void*>(&component),
              static_cast<const void*>(static_cast<BaseMono*>(&component)));
    RaiseLife();
    EXPECT_EQ(calls, (Calls{"later-base"}));

    scene().DestroyImmediate(object);
    calls.clear();
    RaiseLife();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventDispatcher::ListenerCount(), 0u);
}

TEST_F(ListenerOwnershipTest, AControllerLayerComponentTakesItsRegistrationsAlong) {
    eng::GameObject& object = scene().CreateGameObject("controller");
    Controllerish& controller = object.AddComponent<Controllerish>();
    controller.calls = &calls;
    controller.Subscribe();
    scene().Destroy(object);
    app.RunFrame(0.016f);
    RaiseLife();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventDispatcher::ListenerCount(), 0u);
}

TEST_F(ListenerOwnershipTest, AMemberCallbackToAFreedComponentIsSkipped) {
    eng::GameObject& object = scene().CreateGameObject("plain");
    PlainListener& plain = object.AddComponent<PlainListener>();
    plain.calls = &calls;
    const EventDispatcher::Callback callback{&plain, &PlainListener::OnLife};
    // No owner given: only the callback's own watch on its target protects the bus.
    EventDispatcher::RegisterListener(nullptr, kLifeUpdated, callback);
    RaiseLife();
    EXPECT_EQ(calls, (Calls{"plain"}));

    scene().DestroyImmediate(object);
    EXPECT_FALSE(callback);
    callback();  // does nothing
    calls.clear();
    RaiseLife();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ListenerOwnershipTest, AComponentDestroyedDuringARaiseIsSkippedWithoutFailingIt) {
    // Registered before the components: destroys the second at once, in the first raise.
    Forgetful* victim = nullptr;
    EventDispatcher::RegisterListener(nullptr, kLifeUpdated, [&] {
        if (victim != nullptr) {
            scene().DestroyImmediate(victim->gameObject());
            victim = nullptr;
        }
    });
    AddForgetful("first");
    victim = &AddForgetful("second");
    AddForgetful("third");
    EXPECT_NO_THROW(RaiseLife());
    EXPECT_EQ(calls, (Calls{"first:closure", "third:closure", "first:3", "third:3"}));
    EXPECT_EQ(EventDispatcher::ListenerCount(), 5u);
}

}  // namespace
}  // namespace kyv
