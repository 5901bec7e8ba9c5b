#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/EventController.h"
#include "game/persistence/save/DataServiceBinding.h"
#include "game/services/ServicesController.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"
#include "tests/game/persistence/PersistenceTestSupport.h"
#include "tests/game/services/RecordingAnalyticsHub.h"
#include "tests/game/services/ScriptedAdsService.h"

namespace KYV::test {

// An analytics back-end that hands every event the hub pushes to a recording hub, so a
// test reads the hub's pushes (with the hub's common parameters) where it reads the game's.
class ForwardingBackEnd : public IAnalyticEvent {
  public:
    explicit ForwardingBackEnd(RecordingAnalyticsHub& recorder) : recorder_(recorder) {}
    void Init() override {}
    void Init(const AttributionEventConfig*) override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value,
                   const AnalyticParams* param) override {
        recorder_.PushEvent(eventName, "", value, param);
    }
    void SetUserProperty(const std::string& name, const std::string& property) override {
        recorder_.SetUserProperty(name, property);
    }
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}

  private:
    RecordingAnalyticsHub& recorder_;
};

// The services hub under a controller host in a test's scene, over a store in `folder`,
// with a scripted advertisement service bound at its advertisement step; the host wakes it
// at once, as the game does. With `recorder` the hub's pushes reach it too.
struct AdsHubScene {
    ServicesController* hub = nullptr;
    std::shared_ptr<ScriptedAdsService> ads;

    static AdsHubScene Add(eng::Scene& scene, const std::filesystem::path& folder,
                           RecordingAnalyticsHub* recorder = nullptr) {
        AdsHubScene made;
        eng::GameObject& host = scene.CreateGameObject("Host");
        made.hub = &scene.CreateGameObject("Services", &host.transform())
                        .AddComponent<ServicesController>();
        made.hub->config = std::make_shared<ServicesConfig>();
        made.hub->SetDataBinding(std::make_shared<DataServiceBinding>(
            folder / "preferences.sqlite",
            []() -> std::optional<SecureStoreSettings> { return TestSecureSettings(); }));
        made.ads = std::make_shared<ScriptedAdsService>(made.hub->MainThread());
        made.hub->SetAdvertisementService(made.ads);
        if (recorder != nullptr) {
            made.hub->AddAnalyticsBackEnd(std::make_shared<ForwardingBackEnd>(*recorder));
        }
        host.AddComponent<EventController>();
        return made;
    }
};

}  // namespace KYV::test
