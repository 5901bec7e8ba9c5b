#pragma once

#include <string_view>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// Local A/B test application at start (a stand-in until the platform services' A/B tests
// are built): at the start pass it puts a new Game with the built-in presets into the Pool
// and raises "GamePlay.APPLY_AB_TEST" through the host. No test is assigned yet, so no
// dated step runs and the A/B version stays 0.
class ABTestController : public KyvBaseBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake,
                         public IEventStart {
  public:
    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view, const EventParam*) override {}
    void BehaviourAwake() override {}
    void BehaviourStart() override;

    void ApplyAbTest();
};

}  // namespace KYV
