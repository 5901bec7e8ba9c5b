#pragma once

#include <memory>
#include <string_view>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/IServicesHub.h"
#include "game/services/ServicesConfig.h"

namespace KYV {

// The services hub, so far as the boot needs it (a stand-in until the platform services
// are built): a controller of the controller layer with every hook the hub receives, active
// while its object is on, holding the services configuration. Its hooks do nothing yet;
// the hub's start-up road (analytics, consent form, attribution, advertisements) and its
// operations arrive with the platform services.
class ServicesController : public KyvBaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart,
                           public IEventUpdate,
                           public IEventPauseApp,
                           public IEventQuitApp,
                           public IServicesHub {
  public:
    std::shared_ptr<ServicesConfig> config;

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view, const EventParam*) override {}
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void BehaviourUpdate(float) override {}
    void BehaviourPauseApp(bool) override {}
    void BehaviourQuitApp() override {}

    const ServicesConfig* ServicesConfiguration() const override { return config.get(); }
};

}  // namespace KYV
