#pragma once

#include <string_view>
#include <vector>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// The game controller of the controller layer. It registers itself and switches off
// multi-touch input at the wake-up pass. The levels that have analytics events of their own
// come from the services configuration's attribution table, which the platform services
// fill in at the start pass; in the running game the game module performs the level steps.
class GameController : public KyvBaseBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart {
  public:
    std::vector<int> m_ListLevelAttribution;
    std::vector<int> m_ListLevelFirstTimeAttribution;
    std::vector<int> ListEventInterAttribution;

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view, const EventParam*) override {}
    // Switches off multi-touch input.
    void BehaviourAwake() override;
    void BehaviourStart() override {}

    // Whether "play_level_{0}" is pushed for the level: the level is a multiple of 10 to
    // the power of its number of decimal digits minus 1 (1 to 9, 10, 20, ..., 90, 100,
    // 200, ...), or is listed.
    bool ShouldPushPlayLevelAttribution(int level) const;
    static bool IsRoundLevel(int level);
};

}  // namespace KYV
