#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/services/ServicesController.h"
#include "tests/game/persistence/PersistenceTestSupport.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace KYV::test {

// One event as a controller heard it: its name and, when it came with an argument, the
// sender it named.
struct HeardEvent {
    std::string name;
    bool hasParam = false;
    const ServicesController* sender = nullptr;
};

// A controller after the hub that records every event raised through the host, and may
// act on one (`onEvent`) or at its own wake-up (`onAwake`).
class EventProbe : public eng::Component,
                   public IController,
                   public IEventListener,
                   public IEventAwake {
  public:
    void LocateController() override { Controllers::Add<EventProbe>(this); }
    bool IsActive() override { return true; }
    void BehaviourAwake() override {
        if (onAwake) {
            onAwake();
        }
    }
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override {
        HeardEvent heard{std::string(gameEvent), param != nullptr, nullptr};
        if (param != nullptr) {
            if (auto* const* hub = std::any_cast<ServicesController*>(&param->sender)) {
                heard.sender = *hub;
            }
        }
        heard_.push_back(heard);
        if (onEvent) {
            onEvent(heard);
        }
    }
    std::vector<HeardEvent> Named(std::string_view name) const {
        std::vector<HeardEvent> named;
        for (const HeardEvent& heard : heard_) {
            if (heard.name == name) {
                named.push_back(heard);
            }
        }
        return named;
    }
    const std::vector<HeardEvent>& Heard() const { return heard_; }

    std::function<void()> onAwake;
    std::function<void(const HeardEvent&)> onEvent;

  private:
    std::vector<HeardEvent> heard_;
};

// A scene with the controller host, the services hub over a store in a fresh folder and an
// event probe after it, launched as the game launches. Relaunch() quits (the hub saves) and
// starts again over the same store, as a new process would.
class HubFixture : public kyv::test::ProcessStateTest {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

  protected:
    void TearDown() override {
        End();
        ProcessStateTest::TearDown();
    }

    // Builds the scene; the host wakes at once (the hub's wake-up and the start-up road) and
    // starts with the first frame.
    void Launch(std::string version = "1.2") {
        binding = std::make_shared<DataServiceBinding>(
            folder / "preferences.sqlite",
            []() -> std::optional<SecureStoreSettings> { return TestSecureSettings(); });
        app = std::make_unique<eng::Application>();
        eng::Scene& scene = app->scene();
        eng::GameObject& host = scene.CreateGameObject("Host");
        hub = &scene.CreateGameObject("Services", &host.transform())
                   .AddComponent<ServicesController>();
        hub->config = config;
        hub->SetDataBinding(binding);
        hub->SetApplicationVersion(std::move(version));
        if (beforeWake) {
            beforeWake(*hub);
        }
        probe = &scene.CreateGameObject("Probe", &host.transform()).AddComponent<EventProbe>();
        probe->onAwake = probeAwake;
        probe->onEvent = probeEvent;
        host.AddComponent<EventController>();
    }
    void End() {
        if (app) {
            app->Quit();
        }
        app.reset();
        binding.reset();
        hub = nullptr;
        probe = nullptr;
        ResetAll();
    }
    void Relaunch(std::string version = "1.2") {
        End();
        Launch(std::move(version));
    }
    void Frames(int count, float delta = kFrame) { app->RunFrames(count, delta); }
    // A second reader of the store file, as the next launch would open it.
    template <typename T>
    std::optional<T> StoredSecure(const std::string& key) {
        DataServices reader(folder / "preferences.sqlite", TestSecureSettings());
        return reader.DataSecure().ReadObject<T>(key).value;
    }
    int StoredPlainInt(const std::string& key) {
        DataServices reader(folder / "preferences.sqlite", TestSecureSettings());
        return reader.DataNormal().GetInt(key, -1);
    }

    eng::test::TempFolder folder{"mj-hub"};
    std::shared_ptr<ServicesConfig> config = std::make_shared<ServicesConfig>();
    std::function<void(ServicesController&)> beforeWake;
    std::function<void()> probeAwake;
    std::function<void(const HeardEvent&)> probeEvent;
    std::shared_ptr<DataServiceBinding> binding;
    std::unique_ptr<eng::Application> app;
    ServicesController* hub = nullptr;
    EventProbe* probe = nullptr;
};

}  // namespace KYV::test
